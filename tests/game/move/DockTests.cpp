// The dock: its three slots, the random input stacks (colour bands, the colour filter), the
// tutorial's fixed stacks, when it refills, and how it follows the game state.
#include <algorithm>
#include <numeric>
#include <set>

#include "tests/game/move/MoveFixture.h"

namespace Stackfold::Testing {
namespace {

// Fills the dock through StackManager and checks what lands in its slots, when they refill and
// when they are cleared. Build takes the gameplay settings, LoadLevel the level as JSON, and
// SpawnInputStack(true) fills the slots, which DockStack then reads. `objectives`, `levels` and
// `bus` let a test set finished colours, end the level or announce a game state. As the stacks are
// random, tests either state rules that hold for each draw or gather the colours of many fills and
// compare the whole set.
class DockTest : public MoveFixture {
protected:
    std::set<MatColor> ColorsOf(const Stack* stack) const {
        std::set<MatColor> colors;
        for (const Block* block : stack->Blocks()) colors.insert(block->GetMatColor());
        return colors;
    }
    // The colour bands of a stack, bottom first: one entry per run of equal colours.
    std::vector<MatColor> BandsOf(const Stack* stack) const {
        // A colour that returns starts a new band: Blue, Blue, Red, Blue gives three bands, while
        // ColorsOf gives two colours. Equal sizes therefore mean that no colour comes back.
        std::vector<MatColor> bands;
        for (const Block* block : stack->Blocks())
            if (bands.empty() || bands.back() != block->GetMatColor()) bands.push_back(block->GetMatColor());
        return bands;
    }
    // `extra` goes in just before the closing brace, so unless it is empty it must begin with a
    // comma, as in `, "colorsInStack": 1`.
    static std::string FiveColorLevel(const std::string& extra) {
        return R"({"availableColors": ["Blue", "Green", "Red", "Yellow", "Purple"],
                   "Goals": [{"ColorIndex": 0, "ColorCount": 30}], "minMaxStackCount": [3, 6],
                   "LevelGrid": [["0","0","0"],["0","0","0"]])" +
               extra + "}";
    }
};

TEST_F(DockTest, ThreeSlotsStandUnderTheDockAroundTheSpawnOffset) {
    Build(R"({"StackSpawnOffset": [1, 0, -4]})");
    Dock* dock = stacks->GetDock();
    ASSERT_NE(dock, nullptr);
    ASSERT_EQ(stacks->StackHolders.size(), 3u);
    // The slots are 1.5 apart with the middle one on the offset's x of 1: 1 - 1.5 = -0.5, then 1,
    // then 2.5.
    const float xs[] = {-0.5f, 1.0f, 2.5f};
    for (int i = 0; i < 3; ++i) {
        StackHolder* holder = stacks->StackHolders[static_cast<size_t>(i)];
        EXPECT_EQ(holder->gameObject()->name(), "StackHolder_" + std::to_string(i));
        EXPECT_EQ(holder->transform()->parent(), dock->transform());
        const glm::vec3 p = holder->transform()->position();
        EXPECT_NEAR(p.x, xs[i], 1e-5f);
        EXPECT_NEAR(p.z, -4.0f, 1e-5f);
    }
}

TEST_F(DockTest, InputStacksArePickableStacksOfTheLevelInTheirSlots) {
    Build();
    LoadLevel(FiveColorLevel(""));
    stacks->SpawnInputStack(true);
    for (int i = 0; i < 3; ++i) {
        Stack* stack = DockStack(i);
        ASSERT_NE(stack, nullptr);
        EXPECT_TRUE(stack->IsInDock);
        EXPECT_EQ(stack->transform()->parent(), stacks->transform());
        EXPECT_TRUE(stack->collider->enabled());
        EXPECT_NEAR(stack->transform()->localScale().x, gameplay.ScaleInDock, 1e-6f);
        // The level's minMaxStackCount is [3, 6], and both ends are allowed.
        EXPECT_GE(stack->Count(), 3);
        EXPECT_LE(stack->Count(), 6);
        EXPECT_NE(stack->UnfoldDirection, UnfoldDirection::Static);
        EXPECT_EQ(stack->GetPosition(),
                  stacks->StackHolders[static_cast<size_t>(i)]->transform()->position());
    }
    // Filling the dock must not pick a stack up.
    EXPECT_EQ(stacks->CurrentStack(), nullptr);
}

TEST_F(DockTest, SplitToRandomRangesKnownCases) {
    // Three blocks in three bands leave one possible split, so no seed is needed.
    EXPECT_EQ(StackManager::SplitToRandomRanges(3, 3), (std::vector<int>{1, 1, 1}));
    for (int seed = 1; seed <= 20; ++seed) {
        Engine::Random::Seed(static_cast<std::uint32_t>(seed));
        const std::vector<int> split = StackManager::SplitToRandomRanges(4, 2);
        // Either order may come out, but the even split {2, 2} is not accepted.
        EXPECT_TRUE(split == (std::vector<int>{1, 3}) || split == (std::vector<int>{3, 1}))
            << "seed " << seed;
    }
}

TEST_F(DockTest, SplitToRandomRangesAlwaysAddsUpWithoutNegativeBands) {
    for (int count = 1; count <= 9; ++count) {
        for (int ranges = 2; ranges <= 3; ++ranges) {
            for (int seed = 1; seed <= 30; ++seed) {
                // Counts stay below 97, so each pair of seed and count gets its own number: seed 2
                // with count 5 gives 199. Two and three bands are tried with the same number.
                Engine::Random::Seed(static_cast<std::uint32_t>(seed * 97 + count));
                const std::vector<int> split = StackManager::SplitToRandomRanges(count, ranges);
                // Fewer bands than asked for are allowed.
                EXPECT_LE(split.size(), static_cast<size_t>(ranges));
                EXPECT_EQ(std::accumulate(split.begin(), split.end(), 0), count)
                    << count << " blocks in " << ranges << " bands";
                // A band of 0 is allowed; what must not happen is a negative one that the correct
                // sum would hide.
                EXPECT_TRUE(std::all_of(split.begin(), split.end(), [](int s) { return s >= 0; }));
            }
        }
    }
}

TEST_F(DockTest, OneColourPerStackWhenTheLevelAllowsOne) {
    Build();
    // A probability of 1 asks for more colours each time, so the limit of one colour is what keeps
    // the stacks plain.
    LoadLevel(FiveColorLevel(R"(, "colorsInStack": 1, "moreColorsInStackProbability": 1)"));
    for (int fill = 0; fill < 15; ++fill) {
        stacks->SpawnInputStack(true);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(ColorsOf(DockStack(i)).size(), 1u);
    }
}

TEST_F(DockTest, MultiColourStacksAreBandsOfDistinctColours) {
    Build();
    // The probability of 1 pushes towards several colours, so that the band rules below have real
    // work to do.
    LoadLevel(FiveColorLevel(R"(, "colorsInStack": 3, "moreColorsInStackProbability": 1)"));
    for (int fill = 0; fill < 15; ++fill) {
        stacks->SpawnInputStack(true);
        for (int i = 0; i < 3; ++i) {
            const Stack* stack = DockStack(i);
            const std::vector<MatColor> bands = BandsOf(stack);
            EXPECT_GE(stack->Count(), 3);
            EXPECT_LE(stack->Count(), 6);
            // An upper limit, not an exact count: a draw may end up with fewer bands than the
            // level allows.
            EXPECT_LE(bands.size(), 3u);
            // Each colour forms one band: no colour comes back after another one.
            EXPECT_EQ(ColorsOf(stack).size(), bands.size());
        }
    }
}

TEST_F(DockTest, ASingleColourStackAfterAMultiColourOneTakesOneOfItsColours) {
    Build();
    // At 0.5 both plain and mixed stacks turn up, which gives the pairs this test needs.
    LoadLevel(FiveColorLevel(R"(, "colorsInStack": 2, "moreColorsInStackProbability": 0.5)"));
    int checked = 0;
    for (int seed = 1; seed <= 80; ++seed) {
        Engine::Random::Seed(static_cast<std::uint32_t>(seed));
        stacks->SpawnInputStack(true);
        const std::set<MatColor> first = ColorsOf(DockStack(0));
        const std::set<MatColor> second = ColorsOf(DockStack(1));
        // The rule is about a two-colour stack in slot 0 followed by a plain one in slot 1; other
        // draws say nothing about it.
        if (first.size() != 2 || second.size() != 1) continue;
        ++checked;
        EXPECT_TRUE(first.count(*second.begin())) << "seed " << seed;
    }
    // Without this the test would pass even if no seed gave a fitting pair.
    EXPECT_GE(checked, 5);
}

TEST_F(DockTest, ColourFilterDropsColoursNoGoalWantsAndNoStackShows) {
    Build(R"({"SkipColorsThatAreNotOnBoard": true})");
    // Red is on the board only under a blue top, so no stack shows it.
    LoadLevel(LevelJson(R"([["31","0","0"],["0","0","0"]])"));
    // Blue is the one colour with an open goal, so Red could get in just by being on the board.
    objectives.doneColors = {MatColor::Red, MatColor::Green};
    std::set<MatColor> offered;
    // 20 fills of three slots are 60 stacks, enough for a colour that slips through the filter to
    // show up.
    for (int fill = 0; fill < 20; ++fill) {
        stacks->SpawnInputStack(true);
        for (int i = 0; i < 3; ++i) offered.merge(ColorsOf(DockStack(i)));
    }
    EXPECT_EQ(offered, (std::set<MatColor>{MatColor::Blue}));
}

TEST_F(DockTest, ColourFilterKeepsAColourThatABoardStackShowsOnTop) {
    Build(R"({"SkipColorsThatAreNotOnBoard": true})");
    // Digits run from the bottom up, so "13" is Blue with Red on top. Red's goal is done, but it
    // shows and stays on offer; Green is done and not on the board, so it drops out.
    LoadLevel(LevelJson(R"([["13","0","0"],["0","0","0"]])"));
    objectives.doneColors = {MatColor::Red, MatColor::Green};
    std::set<MatColor> offered;
    for (int fill = 0; fill < 20; ++fill) {
        stacks->SpawnInputStack(true);
        for (int i = 0; i < 3; ++i) offered.merge(ColorsOf(DockStack(i)));
    }
    EXPECT_EQ(offered, (std::set<MatColor>{MatColor::Blue, MatColor::Red}));
}

TEST_F(DockTest, ColourFilterOffersEveryColourAgainWhenItWouldLeaveNone) {
    Build(R"({"SkipColorsThatAreNotOnBoard": true})");
    LoadLevel(LevelJson(R"([["0","0","0"],["0","0","0"]])"));
    // With no open goal and an empty board the filter would remove all three colours, and the dock
    // could not be filled. It then offers the full list again.
    objectives.doneColors = {MatColor::Blue, MatColor::Green, MatColor::Red};
    std::set<MatColor> offered;
    for (int fill = 0; fill < 20; ++fill) {
        stacks->SpawnInputStack(true);
        for (int i = 0; i < 3; ++i) offered.merge(ColorsOf(DockStack(i)));
    }
    EXPECT_EQ(offered.size(), 3u);
}

TEST_F(DockTest, ColourFilterIsOffOnAnAnyColourLevel) {
    Build(R"({"SkipColorsThatAreNotOnBoard": true})");
    LoadLevel(
        R"({"availableColors": ["Blue", "Green", "Red"], "Goals": [{"ColorIndex": -1, "ColorCount": 30}],
                  "LevelGrid": [["0","0","0"],["0","0","0"]]})");
    // On a level with a fixed-colour goal these would be filtered out, as the board is empty. The
    // goal's ColorIndex of -1 takes any colour, so they stay on offer.
    objectives.doneColors = {MatColor::Green, MatColor::Red};
    std::set<MatColor> offered;
    for (int fill = 0; fill < 20; ++fill) {
        stacks->SpawnInputStack(true);
        for (int i = 0; i < 3; ++i) offered.merge(ColorsOf(DockStack(i)));
    }
    EXPECT_EQ(offered.size(), 3u);
}

TEST_F(DockTest, RefillsOnlyWhenEverySlotIsEmptyUnlessForced) {
    Build();
    LoadLevel(LevelJson(R"([["0","0","0"],["0","0","0"]])"));
    stacks->SpawnInputStack(true);
    // A Ref turns false once its object is destroyed, which lets the test follow a stack after it
    // has left its slot.
    Engine::Ref<Stack> kept = DockStack(2);
    Engine::Ref<Stack> first = DockStack(0);
    stacks->StackHolders[0]->DestroyStack();
    stacks->StackHolders[1]->DestroyStack();

    // Slot 2 is still full, so the unforced call must leave the two empty slots alone.
    stacks->SpawnInputStack(false);
    EXPECT_EQ(DockStack(0), nullptr);
    EXPECT_EQ(DockStack(2), kept.Get());

    // Forced, so slot 2 gets a new stack although its old one was never used.
    stacks->SpawnInputStack(true);
    EXPECT_NE(DockStack(0), nullptr);
    EXPECT_NE(DockStack(2), kept.Get());
    // The replaced stack shrinks away and is gone after its 0.25 s.
    EXPECT_TRUE(kept);
    world.RunFor(0.3f);
    EXPECT_FALSE(kept);
    EXPECT_FALSE(first);

    stacks->StackHolders[2]->DestroyStack();
    stacks->StackHolders[1]->DestroyStack();
    stacks->StackHolders[0]->DestroyStack();
    // With the last slot emptied as well, the unforced call now fills all three.
    stacks->SpawnInputStack(false);
    for (int i = 0; i < 3; ++i) EXPECT_NE(DockStack(i), nullptr);
}

TEST_F(DockTest, NoRefillOnceTheLevelIsDone) {
    Build();
    LoadLevel(LevelJson(R"([["0","0","0"],["0","0","0"]])"));
    stacks->SpawnInputStack(true);
    levels.done = true;
    // The dock was full before this call. Once the level is done, even a forced call clears the
    // slots and puts nothing new in them.
    stacks->SpawnInputStack(true);
    EXPECT_TRUE(stacks->IsDockEmpty());
    stacks->SpawnTutorialInputStack();
    EXPECT_TRUE(stacks->IsDockEmpty());
}

TEST_F(DockTest, TutorialDockHoldsFiveFourAndThreeBlueBlocks) {
    Build();
    LoadLevel(LevelJson(R"([["0","0","0"],["0","0","0"]])"));
    stacks->SpawnTutorialInputStack();
    // One row per slot from left to right. Colour and order are fixed, so no seed is needed.
    const struct {
        int count;
        UnfoldDirection direction;
    } expected[] = {{5, UnfoldDirection::Right}, {4, UnfoldDirection::Right}, {3, UnfoldDirection::Left}};
    for (int i = 0; i < 3; ++i) {
        const Stack* stack = DockStack(i);
        ASSERT_NE(stack, nullptr);
        EXPECT_EQ(stack->Count(), expected[i].count);
        EXPECT_EQ(stack->UnfoldDirection, expected[i].direction);
        EXPECT_EQ(ColorsOf(stack), (std::set<MatColor>{MatColor::Blue}));
        EXPECT_TRUE(stack->IsInDock);
        EXPECT_TRUE(stack->collider->enabled());
        EXPECT_NEAR(stack->transform()->localScale().x, gameplay.ScaleInDock, 1e-6f);
    }
}

TEST_F(DockTest, FollowsTheGameState) {
    Build();
    LoadLevel(LevelJson(R"([["0","0","0"],["0","0","0"]])"));
    stacks->SpawnInputStack(true);
    Engine::Transform* tray = stacks->GetDock()->dockTR;
    ASSERT_NE(tray, nullptr);

    // The new state comes first and the old one second: this is the change from PreGameplay to
    // Gameplay.
    bus.Fire(Signals::PreGameStateChange(GameState::Gameplay, GameState::PreGameplay));
    world.RunFor(0.5f);
    EXPECT_NEAR(tray->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(DockStack(0)->transform()->localScale().x, gameplay.ScaleInDock, 1e-4f);

    // Going back to PreGameplay must leave the tray at full size and the stacks in place.
    bus.Fire(Signals::PreGameStateChange(GameState::PreGameplay, GameState::Gameplay));
    world.RunFor(0.5f);
    EXPECT_NEAR(tray->localScale().x, 1.0f, 1e-4f);
    EXPECT_FALSE(stacks->IsDockEmpty());

    // A win shrinks the tray to nothing and destroys the stacks. The half second lets both finish,
    // and the last check looks through the whole world so that no stack is left outside its slot.
    bus.Fire(Signals::PreGameStateChange(GameState::GameOverWin, GameState::Gameplay));
    world.RunFor(0.5f);
    EXPECT_NEAR(tray->localScale().x, 0.0f, 1e-4f);
    EXPECT_TRUE(stacks->IsDockEmpty());
    EXPECT_EQ(world.FindObjectsOfType<Stack>().size(), 0u);
}

TEST_F(DockTest, DisposeClearsTheLevelButKeepsTheDock) {
    Build();
    // A layout with a box holding a stack, a plain stack and an empty box, so that Dispose has
    // each kind to clear.
    LoadLevel(LevelJson(R"([["b2u1","12","0"],["0","b3","0"]])"));
    stacks->SpawnInputStack(true);
    stacks->Dispose();
    // Gives the destroyed objects a frame to leave the world before they are counted.
    world.Step();
    EXPECT_EQ(world.FindObjectsOfType<Stack>().size(), 0u);
    EXPECT_EQ(world.FindObjectsOfType<Box>().size(), 0u);
    EXPECT_TRUE(stacks->IsDockEmpty());
    // The dock and its three holders belong to the manager and not to the level, so they must
    // remain for the next one.
    EXPECT_NE(stacks->GetDock(), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<StackHolder>().size(), 3u);
}

TEST_F(DockTest, LayoutCellsPutStacksAndBoxesOnTheirNodes) {
    Build();
    // The three filled cells are "r112", a stack of Blue, Blue, Green that unfolds to the right;
    // "b3", an empty box of power 3; and "b2u3", a box of power 2 around a Red stack that unfolds
    // upwards.
    LoadLevel(LevelJson(R"([["r112","b3","b2u3"],["0","0","0"]])"));
    // The first stored row is the top of the board (y = 1).
    EXPECT_EQ(ColorsAt(0, 1), (std::vector<MatColor>{MatColor::Blue, MatColor::Blue, MatColor::Green}));
    EXPECT_EQ(StackAt(0, 1)->UnfoldDirection, UnfoldDirection::Right);
    EXPECT_FALSE(StackAt(0, 1)->IsInDock);
    // A box does not count as a stack, so a node with an empty box reports just the box.
    EXPECT_FALSE(Node(1, 1)->HasStack());
    ASSERT_TRUE(Node(1, 1)->HasBox());
    EXPECT_EQ(Node(1, 1)->Box->BoxPower, 3);
    ASSERT_TRUE(Node(2, 1)->HasBox());
    EXPECT_EQ(Node(2, 1)->Box->BoxPower, 2);
    // The stack in the box is registered on the same node as the box, so both can be reached from
    // there.
    EXPECT_EQ(ColorsAt(2, 1), (std::vector<MatColor>{MatColor::Red}));
    EXPECT_EQ(StackAt(2, 1)->UnfoldDirection, UnfoldDirection::Up);
    EXPECT_NEAR(StackAt(2, 1)->transform()->localScale().x, Stack::InBoxScale, 1e-6f);
    // Stack and box are siblings under the manager. The stack is not a child of its box, so its
    // small scale is its own and does not come from the box.
    EXPECT_EQ(StackAt(2, 1)->transform()->parent(), stacks->transform());
    EXPECT_EQ(Node(2, 1)->Box->transform()->parent(), stacks->transform());
}

}  // namespace
}  // namespace Stackfold::Testing
