// Dropping an input stack through the real pointer path: where it lands, how it unfolds in both
// placing variants, where the leftovers go, when it goes back to the dock, and the input lock.
#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "tests/game/move/MoveFixture.h"

namespace Stackfold::Testing {
namespace {

using Colors = std::vector<MatColor>;
const Colors FourGreen{MatColor::Green, MatColor::Green, MatColor::Green, MatColor::Green};

class PlacementTest : public MoveFixture {
protected:
    // No merges unless a test asks for them.
    void BuildVariant(bool flip, const std::string& more = "") {
        Build(std::string(R"({"MergeCount": 20, "FlipAnimation": )") + (flip ? "true" : "false") + more +
              "}");
    }
    int FallenBlocks() const { return static_cast<int>(world.FindObjectsOfType<Engine::Rigidbody>().size()); }
    // Every block of the stack is its child, resting at its place in the pile.
    void ExpectAtRest(const Stack* stack) const {
        for (int i = 0; i < stack->Count(); ++i) {
            const Block* block = stack->Blocks()[static_cast<size_t>(i)];
            EXPECT_EQ(block->transform()->parent(), stack->transform());
            const glm::vec3 expected = stack->GetPosition() + glm::vec3(0, gameplay.GrowThresholds.y * i, 0);
            EXPECT_NEAR(glm::length(block->GetPosition() - expected), 0.0f, 1e-3f) << "block " << i;
        }
    }
};

struct DropCase {
    const char* name;
    const char* row;  // one row of the board, x = 0 ... 3
    int dropX;
    std::vector<int> counts;  // blocks on x = 0 ... 3 after the move
    int fallen;
    int pileX;  // the node that received leftovers and now points right, or -1
};
void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class DropCaseTest : public PlacementTest,
                     public ::testing::WithParamInterface<std::tuple<DropCase, bool>> {};

TEST_P(DropCaseTest, FourBlocksDroppedFacingRight) {
    const auto& [drop, flip] = GetParam();
    BuildVariant(flip);
    LoadLevel(LevelJson(std::string("[") + drop.row + "]"));
    PutInDock(0, FourGreen, UnfoldDirection::Right);

    DropOnNode(0, drop.dropX, 0);
    FinishMove();

    for (int x = 0; x < 4; ++x) EXPECT_EQ(CountAt(x, 0), drop.counts[static_cast<size_t>(x)]) << "node " << x;
    EXPECT_EQ(FallenBlocks(), drop.fallen);
    EXPECT_EQ(levels.movesDone, 1);
    // Every case leaves blocks over; only the flip signals it with a failure pulse.
    const auto& pulses = Engine::Haptics::RecordedPulses();
    EXPECT_EQ(std::count(pulses.begin(), pulses.end(), Engine::HapticPulse::Failure), flip ? 1 : 0);
    for (int x = 0; x < 4; ++x) {
        Stack* stack = StackAt(x, 0);
        if (!stack) continue;
        ExpectAtRest(stack);
        EXPECT_FALSE(stack->IsInDock);
    }
    // Only the stack that took leftovers carries a direction (and its arrow) afterwards.
    if (drop.pileX != drop.dropX) {
        EXPECT_EQ(StackAt(drop.dropX, 0)->UnfoldDirection, UnfoldDirection::Static);
    }
    if (drop.pileX >= 0) {
        EXPECT_EQ(StackAt(drop.pileX, 0)->UnfoldDirection, UnfoldDirection::Right);
        EXPECT_TRUE(StackAt(drop.pileX, 0)->ArrowTR->gameObject()->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DropCaseTest,
    ::testing::Combine(
        ::testing::Values(
            // Two free nodes up to the edge: two blocks flip there, the one left over falls off.
            DropCase{"TwoFreeNodesToTheEdge", R"(["0","0","0","0"])", 1, {0, 1, 1, 1}, 1, -1},
            // A stack stops the line after one node: that node takes the two leftovers.
            DropCase{"LineStoppedByAStack", R"(["0","0","0","2"])", 1, {0, 1, 3, 1}, 0, 2},
            // The neighbour ahead is taken: the block goes back and the rest piles onto the start.
            DropCase{"NeighbourTaken", R"(["0","0","2","0"])", 1, {0, 4, 1, 0}, 0, 1},
            // A box ahead stops the line like a stack does.
            DropCase{"NeighbourIsABox", R"(["0","0","b2","0"])", 1, {0, 4, 0, 0}, 0, 1},
            // Next to the edge, facing out: everything but one block falls off.
            DropCase{"FacingOutOfTheBoard", R"(["0","0","0","0"])", 3, {0, 0, 0, 1}, 3, -1}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_Flip" : "_Slide");
    });

// A whole move through the pointer in each unfold mode: four green blocks facing right dropped on
// (1, 0) of an open 4 x 2 board. Counts are listed x = 0 ... 3, bottom row then top row.
struct ModeCase {
    const char* name;
    const char* mode;
    std::vector<int> bottom, top;
    int fallen;
};

class MoveInEveryMode : public PlacementTest, public ::testing::WithParamInterface<ModeCase> {};

INSTANTIATE_TEST_SUITE_P(
    Modes, MoveInEveryMode,
    ::testing::Values(
        // The shipped mode: the line over free nodes ends at the edge; the last node takes the rest.
        ModeCase{"LineOverFreeNodes", "OneDirectionAndStack", {0, 1, 1, 2}, {0, 0, 0, 0}, 0},
        ModeCase{"LineThenFall", "OneDirectionAndStackAndFall", {0, 1, 1, 1}, {0, 0, 0, 0}, 1},
        ModeCase{"LineToTheEdge", "OneDirectionAndFall", {0, 1, 1, 1}, {0, 0, 0, 0}, 1},
        // The line to the edge, then on to the nearest node from there.
        ModeCase{"LineThenNearest", "OneDirection", {0, 1, 1, 1}, {0, 0, 0, 1}, 0},
        // The three neighbours of the drop node, left, right and up.
        ModeCase{"Nearest", "Closest", {1, 1, 1, 0}, {0, 1, 0, 0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(MoveInEveryMode, TheBlocksLandWhereTheModeSends) {
    const ModeCase& c = GetParam();
    BuildVariant(true, std::string(R"(, "UnfoldMode": ")") + c.mode + R"(")");
    LoadLevel(LevelJson(R"([["0","0","0","0"],["0","0","0","0"]])"));
    PutInDock(0, FourGreen, UnfoldDirection::Right);

    DropOnNode(0, 1, 0);
    FinishMove();

    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(CountAt(x, 0), c.bottom[static_cast<size_t>(x)]) << "bottom " << x;
        EXPECT_EQ(CountAt(x, 1), c.top[static_cast<size_t>(x)]) << "top " << x;
    }
    EXPECT_EQ(FallenBlocks(), c.fallen);
    EXPECT_EQ(levels.movesDone, 1);
    for (GridNode* node : grid->Nodes())
        if (Stack* stack = node->Content.Get()) ExpectAtRest(stack);
}

// The random mode spreads over one connected area of free nodes around the drop, one block each.
TEST_F(PlacementTest, AMoveInTheRandomModeFillsAConnectedAreaAroundTheDrop) {
    BuildVariant(true, R"(, "UnfoldMode": "Random")");
    LoadLevel(LevelJson(R"([["0","0","0","0"],["0","0","0","0"]])"));
    PutInDock(0, FourGreen, UnfoldDirection::Right);

    DropOnNode(0, 1, 0);
    FinishMove();

    std::vector<GridNode*> filled;
    for (GridNode* node : grid->Nodes()) {
        if (!node->HasStack()) continue;
        EXPECT_EQ(node->Content->Count(), 1);
        filled.push_back(node);
    }
    ASSERT_EQ(filled.size(), 4u);
    EXPECT_TRUE(Node(1, 0)->HasStack());
    // Every filled node but the drop node touches another filled node.
    for (GridNode* node : filled) {
        const bool touches = std::any_of(node->Neighbors.begin(), node->Neighbors.end(), [&](GridNode* n) {
            return std::find(filled.begin(), filled.end(), n) != filled.end();
        });
        EXPECT_TRUE(touches) << node->X << ", " << node->Y;
    }
    EXPECT_EQ(FallenBlocks(), 0);
    EXPECT_EQ(levels.movesDone, 1);
}

TEST_F(PlacementTest, FlipSendsTheTopBlockFirst) {
    BuildVariant(true);
    LoadLevel(LevelJson(R"([["0","0","0","0"]])"));
    PutInDock(0, {MatColor::Blue, MatColor::Green, MatColor::Red, MatColor::Yellow}, UnfoldDirection::Right);
    DropOnNode(0, 0, 0);
    FinishMove();
    EXPECT_EQ(ColorsAt(0, 0), Colors{MatColor::Blue});
    EXPECT_EQ(ColorsAt(1, 0), Colors{MatColor::Yellow});
    EXPECT_EQ(ColorsAt(2, 0), Colors{MatColor::Red});
    EXPECT_EQ(ColorsAt(3, 0), Colors{MatColor::Green});
}

TEST_F(PlacementTest, SlideCarriesTheStackForwardLeavingItsBottomBlocks) {
    BuildVariant(false);
    LoadLevel(LevelJson(R"([["0","0","0","0"]])"));
    PutInDock(0, {MatColor::Blue, MatColor::Green, MatColor::Red, MatColor::Yellow}, UnfoldDirection::Right);
    DropOnNode(0, 0, 0);
    FinishMove();
    EXPECT_EQ(ColorsAt(0, 0), Colors{MatColor::Blue});
    EXPECT_EQ(ColorsAt(1, 0), Colors{MatColor::Green});
    EXPECT_EQ(ColorsAt(2, 0), Colors{MatColor::Red});
    EXPECT_EQ(ColorsAt(3, 0), Colors{MatColor::Yellow});
    for (int x = 0; x < 4; ++x) ExpectAtRest(StackAt(x, 0));
}

TEST_F(PlacementTest, FallingBlocksAreGoneAfterTheirTumble) {
    BuildVariant(true);
    LoadLevel(LevelJson(R"([["0","0","0","0"]])"));
    PutInDock(0, FourGreen, UnfoldDirection::Right);
    DropOnNode(0, 3, 0);
    FinishMove();
    ASSERT_EQ(FallenBlocks(), 3);
    world.RunFor(Block::FallLifetime + 0.5f);
    EXPECT_EQ(FallenBlocks(), 0);
    // What is left: the block on the board and the refilled dock's blocks.
    size_t inDock = 0;
    for (int i = 0; i < 3; ++i) inDock += DockStack(i) ? static_cast<size_t>(DockStack(i)->Count()) : 0u;
    EXPECT_EQ(world.FindObjectsOfType<Block>().size(), 1u + inDock);
}

// The drop points that are no free node: the stack flies back and the move is not spent. Refused
// by a taken node, it first shakes where it was let go.
struct ReturnCase {
    const char* name;
    glm::vec3 offsetFromNode10;  // added to the drag-plane point over node (1, 0)
    bool shakesFirst;
};
void PrintTo(const ReturnCase& c, std::ostream* os) {
    *os << c.name;
}

class ReturnCaseTest : public PlacementTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnCaseTest, StackFliesBackToItsSlot) {
    BuildVariant(true);
    // x = 0 holds a stack, x = 2 is a hole.
    LoadLevel(LevelJson(R"([["1","0","","0"]])"));
    Stack* stack = PutInDock(1, FourGreen, UnfoldDirection::Right);
    const glm::vec3 slot = stacks->StackHolders[1]->transform()->position();

    DragDockStackTo(1, OverNode(1, 0) + GetParam().offsetFromNode10);
    // The first 0.13 s: a refused stack only moves sideways, the others head home at once.
    world.Step();
    const glm::vec3 first = stack->GetPosition();
    float left = 0.0f, right = 0.0f, away = 0.0f;
    for (int frame = 0; frame < 7; ++frame) {
        world.Step();
        const glm::vec3 offset = stack->GetPosition() - first;
        left = std::min(left, offset.x);
        right = std::max(right, offset.x);
        away = std::max(away, glm::length(glm::vec2(offset.y, offset.z)));
    }
    if (GetParam().shakesFirst) {
        EXPECT_GT(right - left, StackManager::RefusalShakeWidth);
        EXPECT_LT(away, 1e-3f) << "it left before shaking";
    } else {
        EXPECT_GT(away, 0.1f) << "it did not head home at once";
    }
    world.RunFor(0.7f);

    EXPECT_EQ(levels.movesDone, 0);
    EXPECT_EQ(DockStack(1), stack);
    EXPECT_NEAR(glm::length(stack->GetPosition() - slot), 0.0f, 1e-3f);
    EXPECT_NEAR(stack->transform()->localScale().x, gameplay.ScaleInDock, 1e-4f);
    EXPECT_EQ(stacks->CurrentStack(), nullptr);
    EXPECT_FALSE(Node(1, 0)->HasStack());
    // It can be picked again at once.
    DropOnNode(1, 1, 0);
    FinishMove();
    EXPECT_EQ(levels.movesDone, 1);
}

INSTANTIATE_TEST_SUITE_P(Returns, ReturnCaseTest,
                         ::testing::Values(ReturnCase{"OnAStack", {-1, 0, 0}, true},
                                           ReturnCase{"OnAHole", {1, 0, 0}, false},
                                           ReturnCase{"OffTheBoard", {0, 0, 2}, false},
                                           ReturnCase{"FarOutside", {6, 0, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pointer taken away in the middle of a drag over a free node (the window loses focus, the app
// goes to the background, the touch is cancelled): the drag ends like a drop off the board.
struct InterruptionCase {
    const char* name;
    Engine::PlatformEvent event;
};
void PrintTo(const InterruptionCase& c, std::ostream* os) {
    *os << c.name;
}

class InterruptedDragTest : public PlacementTest, public ::testing::WithParamInterface<InterruptionCase> {};

TEST_P(InterruptedDragTest, SendsTheStackHomeAndSpendsNoMove) {
    BuildVariant(true);
    LoadLevel(LevelJson(R"([["0","0","0","0"]])"));
    Stack* stack = PutInDock(0, FourGreen, UnfoldDirection::Right);
    const glm::vec3 slot = stacks->StackHolders[0]->transform()->position();
    Recorder<Signals::OnHoldCanceled> ends(bus);

    PressAt(stack->GetPosition() + glm::vec3(0, 0.2f, 0));
    MoveTo(OverNode(1, 0));
    ASSERT_TRUE(stacks->IsStackMoving());
    Engine::Input::Feed(GetParam().event);
    world.RunFor(0.7f);

    ASSERT_EQ(ends.seen.size(), 1u);
    EXPECT_FALSE(ends.seen[0].Released);
    EXPECT_EQ(levels.movesDone, 0);
    EXPECT_FALSE(stacks->IsPlacing());
    EXPECT_FALSE(Node(1, 0)->HasStack());
    EXPECT_EQ(DockStack(0), stack);
    EXPECT_NEAR(glm::length(stack->GetPosition() - slot), 0.0f, 1e-3f);
    // The button's release that arrives once focus is back places nothing.
    Release(OverNode(1, 0));
    world.RunFor(0.3f);
    EXPECT_EQ(levels.movesDone, 0);
    EXPECT_FALSE(Node(1, 0)->HasStack());
    // And the stack can be picked and dropped again.
    DropOnNode(0, 1, 0);
    FinishMove();
    EXPECT_EQ(levels.movesDone, 1);
    EXPECT_TRUE(Node(1, 0)->HasStack());
}

INSTANTIATE_TEST_SUITE_P(
    Interruptions, InterruptedDragTest,
    ::testing::Values(InterruptionCase{"FocusLost",
                                       Engine::AppPausedEvent{Engine::PauseReason::FocusChanged}},
                      InterruptionCase{"Minimized", Engine::AppPausedEvent{Engine::PauseReason::Minimized}},
                      InterruptionCase{"Background", Engine::AppPausedEvent{Engine::PauseReason::Background}},
                      InterruptionCase{"TouchCancelled",
                                       Engine::PointerEvent{Engine::PointerPhase::Cancel, glm::vec2(0.0f)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlacementTest, ReleaseExactlyOnANodeBorderReturnsTheStack) {
    BuildVariant(true);
    LoadLevel(LevelJson(R"([["0","0","0","0"]])"));
    Stack* stack = PutInDock(0, FourGreen, UnfoldDirection::Right);
    // The pointer path cannot hit a border exactly, so the drag messages come straight from the bus.
    bus.Fire(Signals::OnHoldPerformed(stack));
    bus.Fire(Signals::OnHold(grid->NodePosition(1, 0) + glm::vec3(0.5f, 1, 0)));
    world.RunFor(0.3f);
    bus.Fire(Signals::OnHoldCanceled{});
    world.RunFor(0.7f);
    EXPECT_EQ(levels.movesDone, 0);
    EXPECT_EQ(DockStack(0), stack);
    EXPECT_FALSE(stacks->IsPlacing());
}

TEST_F(PlacementTest, PickingScalesTheStackUpAndItFollowsThePointer) {
    BuildVariant(true);
    LoadLevel(LevelJson(R"([["0","0","0","0"]])"));
    Stack* stack = PutInDock(0, FourGreen, UnfoldDirection::Right);
    PressAt(stack->GetPosition() + glm::vec3(0, 0.2f, 0));
    EXPECT_EQ(stacks->CurrentStack(), stack);
    EXPECT_EQ(stacks->CurrentStackHolder(), stacks->StackHolders[0]);
    EXPECT_EQ(Engine::Haptics::LastPulse(), Engine::HapticPulse::Medium);
    MoveTo(OverNode(2, 0));
    EXPECT_NEAR(stack->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(glm::length(stack->GetPosition() - OverNode(2, 0)), 0.0f, 0.02f);
    Release(OverNode(2, 0));
    FinishMove();
}

TEST_F(PlacementTest, OnlyDockStacksCanBeDragged) {
    BuildVariant(true);
    LoadLevel(LevelJson(R"([["r11","0","0","0"]])"));
    // Even with its collider on, a board stack is not the player's to move.
    StackAt(0, 0)->ToggleCollider(true);
    PressAt(StackAt(0, 0)->GetPosition() + glm::vec3(0, 0.2f, 0));
    EXPECT_EQ(stacks->CurrentStack(), nullptr);
    Release(OverNode(2, 0));
    world.RunFor(0.5f);
    EXPECT_EQ(CountAt(0, 0), 2);
    EXPECT_EQ(levels.movesDone, 0);
}

TEST_F(PlacementTest, NoTargetInFallModeDropsTheLeftoversPastTheStartNode) {
    Build(R"({"MergeCount": 20, "UnfoldMode": "OneDirectionAndFall"})");
    LoadLevel(LevelJson(R"([["0","0","0","0"]])"));
    PutInDock(0, FourGreen, UnfoldDirection::Right);
    Recorder<Signals::LockInput> locks(bus);
    DropOnNode(0, 3, 0);
    FinishMove();
    EXPECT_EQ(CountAt(3, 0), 1);
    EXPECT_EQ(FallenBlocks(), 3);
    EXPECT_EQ(levels.movesDone, 1);
    ASSERT_FALSE(locks.seen.empty());
    EXPECT_FALSE(locks.seen.back().Locked);
}

TEST_F(PlacementTest, NoTargetInASpreadingModePilesBackOntoTheStart) {
    Build(R"({"MergeCount": 20, "UnfoldMode": "Closest"})");
    LoadLevel(LevelJson(R"([["2","0","2","0"]])"));
    PutInDock(0, FourGreen, UnfoldDirection::Down);
    Recorder<Signals::LockInput> locks(bus);
    DropOnNode(0, 1, 0);
    FinishMove();
    EXPECT_EQ(CountAt(1, 0), 4);
    EXPECT_EQ(StackAt(1, 0)->UnfoldDirection, UnfoldDirection::Down);
    EXPECT_EQ(FallenBlocks(), 0);
    EXPECT_EQ(levels.movesDone, 1);
    ExpectAtRest(StackAt(1, 0));
    ASSERT_FALSE(locks.seen.empty());
    EXPECT_FALSE(locks.seen.back().Locked);
}

TEST_F(PlacementTest, AOneBlockStackSimplyStaysOnItsNode) {
    BuildVariant(true);
    LoadLevel(LevelJson(R"([["0","0","0","0"]])"));
    PutInDock(0, {MatColor::Red}, UnfoldDirection::Right);
    DropOnNode(0, 2, 0);
    FinishMove();
    EXPECT_EQ(ColorsAt(2, 0), Colors{MatColor::Red});
    EXPECT_EQ(StackAt(2, 0)->UnfoldDirection, UnfoldDirection::Static);
    EXPECT_EQ(FallenBlocks(), 0);
}

TEST_F(PlacementTest, TheMoveLocksInputUntilItEnds) {
    BuildVariant(true);
    LoadLevel(LevelJson(R"([["0","0","0","0"]])"));
    PutInDock(0, FourGreen, UnfoldDirection::Right);
    Stack* other = PutInDock(1, FourGreen, UnfoldDirection::Right);
    Recorder<Signals::LockInput> locks(bus);
    Recorder<Signals::PutGroupNodeToGrid> puts(bus);
    Recorder<Signals::OnHoldPerformed> holds(bus);

    DropOnNode(0, 0, 0);
    ASSERT_TRUE(stacks->IsPlacing());
    ASSERT_EQ(locks.seen.size(), 1u);
    EXPECT_EQ(locks.seen[0], Signals::LockInput(true, InputType::All, 0));
    EXPECT_EQ(puts.seen.size(), 1u);
    // A press during the move reaches nobody.
    PressAt(other->GetPosition() + glm::vec3(0, 0.2f, 0));
    Release(other->GetPosition());
    EXPECT_EQ(holds.seen.size(), 1u);

    FinishMove();
    ASSERT_EQ(locks.seen.size(), 2u);
    EXPECT_EQ(locks.seen[1], Signals::LockInput(false, InputType::All, 0));
    EXPECT_TRUE(input->Input()->Hold().enabled());
    DropOnNode(1, 1, 0);
    EXPECT_EQ(holds.seen.size(), 2u);
    FinishMove();
}

TEST_F(PlacementTest, AMoveWithoutMergesAsksForTheOutcomeAndRefillsAnEmptyDock) {
    BuildVariant(true);
    LoadLevel(LevelJson(R"([["0","0","0","0"],["0","0","0","0"],["0","0","0","0"]])"));
    PutInDock(0, {MatColor::Red}, UnfoldDirection::Right);
    PutInDock(1, {MatColor::Green}, UnfoldDirection::Right);
    PutInDock(2, {MatColor::Blue}, UnfoldDirection::Right);
    Recorder<Signals::ShowCombo> combos(bus);

    DropOnNode(0, 0, 0);
    FinishMove();
    EXPECT_EQ(levels.winChecks, 1);
    EXPECT_EQ(DockStack(0), nullptr);
    EXPECT_NE(DockStack(1), nullptr);

    DropOnNode(1, 1, 1);
    FinishMove();
    DropOnNode(2, 2, 2);
    FinishMove();
    EXPECT_EQ(levels.winChecks, 3);
    EXPECT_TRUE(combos.seen.empty());
    for (int i = 0; i < 3; ++i) EXPECT_NE(DockStack(i), nullptr) << "slot " << i;
}

TEST_F(PlacementTest, ADropAsTheLevelEndsPlacesNothing) {
    BuildVariant(true);
    LoadLevel(LevelJson(R"([["0","0","0","0"]])"));
    Stack* stack = PutInDock(0, FourGreen, UnfoldDirection::Right);
    PressAt(stack->GetPosition() + glm::vec3(0, 0.2f, 0));
    MoveTo(OverNode(1, 0));
    // The level is won while the stack is in the air: the lock cancels the hold.
    levels.done = true;
    bus.Fire(Signals::LockInput(true, InputType::All, 0));
    world.RunFor(0.7f);
    EXPECT_EQ(levels.movesDone, 0);
    EXPECT_FALSE(Node(1, 0)->HasStack());
    EXPECT_FALSE(stacks->IsPlacing());
}

TEST_F(PlacementTest, AForcedRefillDuringAMoveLeavesThePlacedStackOnTheBoard) {
    BuildVariant(true);
    LoadLevel(LevelJson(R"([["0","0","0","0"]])"));
    Stack* stack = PutInDock(0, FourGreen, UnfoldDirection::Right);
    Engine::Ref<Stack> placed(stack);
    DropOnNode(0, 0, 0);
    ASSERT_TRUE(stacks->IsPlacing());
    stacks->SpawnInputStack(true);
    FinishMove();
    EXPECT_TRUE(placed);
    EXPECT_EQ(StackAt(0, 0), stack);
    EXPECT_EQ(CountAt(0, 0) + CountAt(1, 0) + CountAt(2, 0) + CountAt(3, 0), 4);
}

}  // namespace
}  // namespace Stackfold::Testing
