// The move's state: every way out of a move (finished, sent back, dock replaced under the finger,
// level torn down mid-placement) leaves nothing in hand, and the next pick starts a fresh drag.
#include <functional>

#include "tests/game/move/MoveFixture.h"

namespace Stackfold::Testing {
namespace {

using Colors = std::vector<MatColor>;
// Unfolding right from node 0 fills nodes 0 to 2 of the five, which leaves node 4 free for the
// second drag.
const Colors ThreeGreen{MatColor::Green, MatColor::Green, MatColor::Green};

// WayOut takes the fixture by reference and the fixture takes WayOut as its parameter, so one of
// them has to be declared ahead.
class MoveStateTest;

// One way to end a move. It starts with three full dock slots and nothing held, and must leave
// slot 2 filled and the input unlocked for the drag that follows. The name becomes part of the
// test name, so it may hold only letters, digits and underscores.
struct WayOut {
    const char* name;
    std::function<void(MoveStateTest&)> play;
};
// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const WayOut& c, std::ostream* os) {
    *os << c.name;
}

// The helpers are public because the ways out are lambdas outside the class, which cannot reach
// the protected members of MoveFixture.
class MoveStateTest : public MoveFixture, public ::testing::WithParamInterface<WayOut> {
public:
    void SetUp() override {
        MoveFixture::SetUp();
        // With the base MergeCount of 3, three greens coming together could merge; 20 rules that
        // out.
        Build(R"({"MergeCount": 20})");
        LoadLevel(LevelJson(R"([["0","0","0","0","0"]])"));
        for (int slot = 0; slot < 3; ++slot) PutInDock(slot, ThreeGreen, UnfoldDirection::Right);
    }

    // The slot must hold a stack, as the pointer is used unchecked.
    void Hold(int slot) { PressAt(DockStack(slot)->GetPosition() + glm::vec3(0, 0.2f, 0)); }
    // Release runs a single step, so a valid drop is still being placed when this returns.
    void LetGo(const glm::vec3& where) {
        MoveTo(where);
        Release(where);
    }
    glm::vec3 Over(int x) const { return OverNode(x, 0); }
    void Finish() { FinishMove(); }
    void Run(float seconds) { world.RunFor(seconds); }
    StackManager& Stacks() const { return *stacks; }
    // The same message that a move fires when it ends.
    void Unlock() { bus.Fire(Signals::LockInput(false, InputType::All, 0)); }

    void ExpectIdle() const {
        EXPECT_EQ(stacks->CurrentMoveState(), MoveState::Idle);
        EXPECT_EQ(stacks->CurrentStack(), nullptr);
        EXPECT_EQ(stacks->CurrentStackHolder(), nullptr);
    }
};

TEST_P(MoveStateTest, LeavesNothingInHandAndTheNextPickStartsAFreshDrag) {
    GetParam().play(*this);
    ExpectIdle();

    // Looked up after the way out has played, because a reshuffle or a refill puts a new stack in
    // the slot.
    Stack* next = DockStack(2);
    ASSERT_NE(next, nullptr);
    Hold(2);
    EXPECT_EQ(stacks->CurrentMoveState(), MoveState::Dragging);
    EXPECT_EQ(stacks->CurrentStack(), next);
    EXPECT_EQ(stacks->CurrentStackHolder(), stacks->StackHolders[2]);
    // Facing right at the edge, one block stays on node 4 and the other two fall, so this move
    // also has to run through to its end.
    LetGo(Over(4));
    EXPECT_EQ(stacks->CurrentMoveState(), MoveState::Placing);
    FinishMove();
    ExpectIdle();
}

INSTANTIATE_TEST_SUITE_P(Move, MoveStateTest,
                         ::testing::Values(WayOut{"DropPlayedToTheEnd",
                                                  [](MoveStateTest& t) {
                                                      t.Hold(0);
                                                      t.LetGo(t.Over(0));
                                                      t.Finish();
                                                  }},
                                           WayOut{"DropOffTheBoardSendsItBack",
                                                  [](MoveStateTest& t) {
                                                      t.Hold(0);
                                                      // Three units left of node 0 is outside the board.
                                                      // No placing starts, so the flight back is waited
                                                      // out by time.
                                                      t.LetGo(t.Over(0) + glm::vec3(-3, 0, 0));
                                                      t.Run(0.6f);
                                                  }},
                                           WayOut{"DockReplacedUnderTheFinger",
                                                  [](MoveStateTest& t) {
                                                      t.Hold(0);
                                                      // The finger is still down here. The release that
                                                      // follows comes over a free node, yet must not start
                                                      // a move with the stack that was replaced.
                                                      t.Stacks().Reshuffle();
                                                      t.LetGo(t.Over(0));
                                                      t.Run(0.1f);
                                                  }},
                                           WayOut{"LevelTornDownWhilePlacing",
                                                  [](MoveStateTest& t) {
                                                      t.Hold(0);
                                                      t.LetGo(t.Over(0));
                                                      // Makes sure that Dispose really interrupts a
                                                      // placement; after a finished move this case would
                                                      // prove nothing about it.
                                                      ASSERT_EQ(t.Stacks().CurrentMoveState(),
                                                                MoveState::Placing);
                                                      t.Stacks().Dispose();
                                                      // The next level's dock, and its start lets go of the
                                                      // input.
                                                      t.Stacks().SpawnInputStack(true);
                                                      // The drop locked all input when it began. While
                                                      // that lock holds, a press reaches nobody and the
                                                      // next pick would fail.
                                                      t.Unlock();
                                                      t.Run(0.1f);
                                                  }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Stackfold::Testing
