// Bomb mode as the stack manager sees it: board stacks become targets, a hold on one (or a tap on a
// node) explodes the bomb there, and the stacks that then have room unfold.
#include "tests/game/move/MoveFixture.h"

namespace Stackfold::Testing {
namespace {

using Colors = std::vector<MatColor>;

class BombTest : public MoveFixture {
protected:
    // The merge count is set far above the handful of blocks in these levels, so the tests can
    // compare the colours that remain without a merge removing them.
    void SetUp() override {
        MoveFixture::SetUp();
        Build(R"({"MergeCount": 20})");
        // Like the boosters: clear what stands on the node, then leave bomb mode.
        boosters.onBomb = [this](GridNode* node) {
            // A bomb may land on an empty node, where there is no content to destroy.
            if (node->HasStack()) {
                Engine::Destroy(node->Content->gameObject());
                // Makes the node read as empty straight away. This has to happen before bomb mode
                // ends below, because that is when the stacks look for room.
                node->Content.Reset();
            }
            bus.Fire(Signals::BombMode(false));
        };
    }
};

TEST_F(BombTest, BombModeSwitchesTheBoardStacksColliders) {
    // The three cells are nodes (0, 0) to (2, 0): two stacks side by side and an empty node.
    LoadLevel(LevelJson(R"([["r11","1","0"]])"));
    EXPECT_FALSE(StackAt(1, 0)->collider->enabled());
    bus.Fire(Signals::BombMode(true));
    EXPECT_TRUE(stacks->IsBombMode());
    EXPECT_TRUE(StackAt(0, 0)->collider->enabled());
    EXPECT_TRUE(StackAt(1, 0)->collider->enabled());
    bus.Fire(Signals::BombMode(false));
    EXPECT_FALSE(StackAt(1, 0)->collider->enabled());
}

TEST_F(BombTest, HoldingABoardStackBombsItsNodeAndTheStackBehindUnfolds) {
    LoadLevel(LevelJson(R"([["r11","1","0"]])"));
    // Fills the dock, so the check at the end can show that the bomb left it alone.
    stacks->SpawnInputStack(true);
    bus.Fire(Signals::BombMode(true));
    // Subscribed after bomb mode was switched on, so it records just what the explosion and the
    // unfolding send.
    Recorder<Signals::LockInput> locks(bus);

    PressAt(StackAt(1, 0)->GetPosition() + glm::vec3(0, 0.1f, 0));
    ASSERT_EQ(boosters.bombs.size(), 1u);
    EXPECT_EQ(boosters.bombs[0], Node(1, 0));
    // The stack behind is already the current one before the release: the press itself sets off
    // the bomb and starts the unfolding.
    EXPECT_EQ(stacks->CurrentStack(), StackAt(0, 0));
    Release(OverNode(1, 0));
    FinishMove();

    EXPECT_EQ(ColorsAt(0, 0), (Colors{MatColor::Blue}));
    EXPECT_EQ(ColorsAt(1, 0), (Colors{MatColor::Blue}));
    // Unfolding after a bomb must not cost the player a move.
    EXPECT_EQ(levels.movesDone, 0);
    ASSERT_EQ(locks.seen.size(), 2u);
    EXPECT_FALSE(locks.seen.back().Locked);
    // The dock was not touched.
    for (int i = 0; i < 3; ++i) EXPECT_NE(DockStack(i), nullptr);
}

TEST_F(BombTest, HoldingADockStackInBombModeDoesNothing) {
    LoadLevel(LevelJson(R"([["r11","1","0"]])"));
    Stack* docked = PutInDock(0, {MatColor::Red, MatColor::Red}, UnfoldDirection::Right);
    bus.Fire(Signals::BombMode(true));
    PressAt(docked->GetPosition() + glm::vec3(0, 0.2f, 0));
    // The target node is empty, so an occupied node cannot be the reason why the drop fails.
    MoveTo(OverNode(2, 0));
    Release(OverNode(2, 0));
    // Leaves time for a late placement to show up before the checks.
    world.RunFor(0.5f);
    EXPECT_TRUE(boosters.bombs.empty());
    EXPECT_EQ(DockStack(0), docked);
    EXPECT_FALSE(Node(2, 0)->HasStack());
    EXPECT_EQ(levels.movesDone, 0);
}

TEST_F(BombTest, TappingANodeBombsItOnlyInBombMode) {
    LoadLevel(LevelJson(R"([["0","0","0"]])"));
    // The same tap outside bomb mode comes first as the control: it must reach no bomb.
    PressAt(Node(1, 0)->Position);
    Release(Node(1, 0)->Position);
    EXPECT_TRUE(boosters.bombs.empty());

    bus.Fire(Signals::BombMode(true));
    PressAt(Node(1, 0)->Position);
    Release(Node(1, 0)->Position);
    ASSERT_EQ(boosters.bombs.size(), 1u);
    EXPECT_EQ(boosters.bombs[0], Node(1, 0));
    // The board holds no stacks, so nothing can unfold and the manager must not stay busy.
    EXPECT_FALSE(stacks->IsPlacing());
}

TEST_F(BombTest, EveryStackThatGetsRoomUnfoldsOneAfterAnother) {
    LoadLevel(LevelJson(R"([["r11","1","0"],["r11","1","0"]])"));
    // This bomb clears the whole middle column.
    boosters.onBomb = [this](GridNode*) {
        for (int y = 0; y < 2; ++y) {
            Engine::Destroy(StackAt(1, y)->gameObject());
            Node(1, y)->Content.Reset();
        }
        // Fired once, after both rows are cleared, so both stacks get room at the same moment and
        // have to take turns.
        bus.Fire(Signals::BombMode(false));
    };
    Recorder<Signals::LockInput> locks(bus);
    bus.Fire(Signals::BombMode(true));
    bus.Fire(Signals::OnTapNotOnGridNode(Node(2, 0)));
    FinishMove();
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(ColorsAt(0, y), (Colors{MatColor::Blue})) << "row " << y;
        EXPECT_EQ(ColorsAt(1, y), (Colors{MatColor::Blue})) << "row " << y;
    }
    // A single unfolding stack gave two messages in the earlier test; a second stack adds one
    // more. The last must still unlock, or input would stay blocked.
    ASSERT_EQ(locks.seen.size(), 3u);
    EXPECT_FALSE(locks.seen.back().Locked);
}

}  // namespace
}  // namespace Stackfold::Testing
