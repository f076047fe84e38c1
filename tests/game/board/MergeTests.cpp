// Merging: what a merge step takes from the board, the message it sends, how the emptied stacks go,
// the boxes it hits, the merge loop of a move with its combo praise, and the unfolds it chains.
#include "engine/render/scene/TextLabel.h"
#include "game/visuals/MergeVFX.h"
#include "tests/game/move/MoveFixture.h"

namespace Stackfold::Testing {
namespace {

using Colors = std::vector<MatColor>;
const MatColor B = MatColor::Blue;
const MatColor G = MatColor::Green;

class MergeTest : public MoveFixture {};

struct TakeCase {
    const char* name;
    bool mergeAllInStack;
    Colors x0, x1, x2;  // what stays on x = 0, 1, 2 of the row "1222", "122", "12"
};
void PrintTo(const TakeCase& c, std::ostream* os) {
    *os << c.name;
}

class MergeTakeTest : public MergeTest, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(MergeTakeTest, AGroupGivesUpItsTopColour) {
    const TakeCase& c = GetParam();
    Build(std::string(R"({"MergeAllInStack": )") + (c.mergeAllInStack ? "true" : "false") + "}");
    LoadLevel(LevelJson(R"([["1222","122","12"]])"));
    Recorder<Signals::MergeStart> merges(bus);

    ASSERT_TRUE(merge->TryMerge());
    // The board changes at once; the shrinking blocks are no longer part of any stack.
    EXPECT_EQ(ColorsAt(0, 0), c.x0);
    EXPECT_EQ(ColorsAt(1, 0), c.x1);
    EXPECT_EQ(ColorsAt(2, 0), c.x2);
    ASSERT_EQ(merges.seen.size(), 1u);
    EXPECT_EQ(merges.seen[0].NodeColor, G);
    EXPECT_EQ(merges.seen[0].NodeCount, 3);
    EXPECT_EQ(merges.seen[0].MergePos, grid->NodePosition(1, 0));

    world.RunFor(0.5f);
    size_t onBoard = 0;
    for (int x = 0; x < 3; ++x) onBoard += static_cast<size_t>(CountAt(x, 0));
    EXPECT_EQ(world.FindObjectsOfType<Block>().size(), onBoard);
}

INSTANTIATE_TEST_SUITE_P(Takes, MergeTakeTest,
                         ::testing::Values(TakeCase{"TopBlockOnly", false, {B, G, G}, {B, G}, {B}},
                                           TakeCase{"WholeTopLayer", true, {B}, {B}, {B}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MergeTest, NothingToMergeChangesNothing) {
    Build();
    LoadLevel(LevelJson(R"([["12","2","0"]])"));
    Recorder<Signals::MergeStart> merges(bus);
    EXPECT_FALSE(merge->TryMerge());
    EXPECT_FALSE(merge->BreakBoxes());
    EXPECT_TRUE(merges.seen.empty());
    EXPECT_EQ(ColorsAt(0, 0), (Colors{B, G}));
}

TEST_F(MergeTest, TwoGroupsInOneStepAreAnnouncedTogetherWithTheFirstGroupsColour) {
    Build();
    // Bottom row red (seeded first, column by column), top row green.
    LoadLevel(LevelJson(R"([["2","2","2"],["3","3","3"]])"));
    Recorder<Signals::MergeStart> merges(bus);
    ASSERT_TRUE(merge->TryMerge());
    ASSERT_EQ(merges.seen.size(), 1u);
    EXPECT_EQ(merges.seen[0].NodeColor, MatColor::Red);
    EXPECT_EQ(merges.seen[0].NodeCount, 6);
    // Two stacks are nearest the centre; the first of the list wins.
    EXPECT_EQ(merges.seen[0].MergePos, grid->NodePosition(1, 0));
    for (int x = 0; x < 3; ++x) {
        EXPECT_FALSE(Node(x, 0)->HasStack());
        EXPECT_FALSE(Node(x, 1)->HasStack());
    }
}

TEST_F(MergeTest, EmptiedStacksLeaveTheBoardAtOnceAndGoOneAfterAnother) {
    Build(R"({"MergeCount": 8, "DestroyStacksDelay": 0.03})");
    LoadLevel(LevelJson(R"([["1","1","1","1"],["1","1","1","1"]])"));
    std::vector<Engine::Ref<Stack>> doomed;
    for (GridNode* node : grid->NodesWithStacks()) doomed.emplace_back(node->Content.Get());
    ASSERT_EQ(doomed.size(), 8u);

    ASSERT_TRUE(merge->TryMerge());
    EXPECT_TRUE(grid->NodesWithStacks().empty());
    EXPECT_TRUE(std::all_of(doomed.begin(), doomed.end(), [](const auto& s) { return s.Alive(); }));

    world.RunFor(0.1f);
    const auto alive = std::count_if(doomed.begin(), doomed.end(), [](const auto& s) { return s.Alive(); });
    EXPECT_GT(alive, 0);
    EXPECT_LT(alive, 8);

    world.RunFor(0.2f);
    EXPECT_TRUE(std::none_of(doomed.begin(), doomed.end(), [](const auto& s) { return s.Alive(); }));
    EXPECT_EQ(world.FindObjectsOfType<MergeVFX>().size(), 8u);
}

struct BoxCase {
    const char* name;
    const char* rows;
    glm::ivec2 box;
    bool destroyed;
    int powerLeft;
    int layersShown;
};
void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class BoxHitTest : public MergeTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxHitTest, BoxesNextToMergedNodesTakeOneHitPerNeighbour) {
    const BoxCase& c = GetParam();
    Build();
    LoadLevel(LevelJson(c.rows));
    Engine::Ref<Box> box(Node(c.box.x, c.box.y)->Box.Get());
    Recorder<Signals::BoxBreakStart> breaks(bus);

    ASSERT_TRUE(merge->TryMerge());
    EXPECT_TRUE(merge->BreakBoxes());
    // The hits are spent: a second call hits nothing.
    EXPECT_FALSE(merge->BreakBoxes());

    EXPECT_EQ(Node(c.box.x, c.box.y)->HasBox(), !c.destroyed);
    if (c.destroyed) {
        ASSERT_EQ(breaks.seen.size(), 1u);
        EXPECT_EQ(breaks.seen[0].BoxPos, Node(c.box.x, c.box.y)->Visual->transform()->position());
        world.RunFor(Box::DestroyDelay + 0.1f);
        EXPECT_FALSE(box);
    } else {
        EXPECT_TRUE(breaks.seen.empty());
        EXPECT_EQ(box->BoxPower, c.powerLeft);
        int shown = 0;
        for (Engine::Transform* layer : box->BoardVisuals) shown += layer->gameObject()->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.layersShown);
        // The number on the crate says the hits left and lies on the highest layer standing.
        ASSERT_NE(box->powerText, nullptr);
        EXPECT_EQ(box->powerText->text, std::to_string(c.powerLeft));
        const float top = box->powerText->transform()->localPosition().y;
        for (Engine::Transform* layer : box->BoardVisuals)
            if (layer->gameObject()->activeSelf()) {
                EXPECT_GT(top, layer->localPosition().y);
            }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxHitTest,
    ::testing::Values(
        // The box touches two merged nodes: two hits break a power-2 box in one merge.
        BoxCase{"PowerTwoBetweenTwoMergedNodes", R"([["1","1"],["1","b2"]])", {1, 0}, true, 0, 0},
        // One merged neighbour: a power-3 box loses one layer and stays.
        BoxCase{"PowerThreeNextToOneMergedNode", R"([["1","1","1"],["0","b3","0"]])", {1, 0}, false, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MergeTest, AStackInABrokenBoxGrowsBack) {
    Build();
    LoadLevel(LevelJson(R"([["1","1","1"],["0","b12","0"]])"));
    Stack* inside = StackAt(1, 0);
    ASSERT_NEAR(inside->transform()->localScale().x, Stack::InBoxScale, 1e-6f);
    ASSERT_TRUE(merge->TryMerge());
    ASSERT_TRUE(merge->BreakBoxes());
    EXPECT_FALSE(Node(1, 0)->HasBox());
    world.RunFor(0.4f);
    EXPECT_NEAR(inside->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(StackAt(1, 0), inside);
}

// Merges during a move: the loop runs until the board is quiet, counts the combo and leaves the
// outcome to the goals only while a collection is still flying to one.
struct ComboCase {
    const char* name;
    const char* topRow;
    bool collectionFlying;  // a goal counts the merge: its effect is on its way when the move ends
    bool thenAMoveWithoutMerge;
    int merges;     // of the last move
    int winChecks;  // made by the last move's end
};
void PrintTo(const ComboCase& c, std::ostream* os) {
    *os << c.name;
}

class MoveMergeTest : public MergeTest, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(MoveMergeTest, DroppingABlueBlockStartsTheCascade) {
    const ComboCase& c = GetParam();
    Build();
    LoadLevel(LevelJson(std::string("[") + c.topRow + R"(,["0","0","0"]])"));
    PutInDock(0, {B}, UnfoldDirection::Up);
    PutInDock(1, {MatColor::Red}, UnfoldDirection::Up);
    objectives.effectsInFlight = c.collectionFlying;
    Recorder<Signals::MergeStart> merges(bus);
    Recorder<Signals::ShowCombo> combos(bus);

    DropOnNode(0, 0, 0);
    FinishMove();
    if (c.thenAMoveWithoutMerge) {
        objectives.effectsInFlight = false;
        merges.seen.clear();
        combos.seen.clear();
        levels.winChecks = 0;
        DropOnNode(1, 2, 0);
        FinishMove();
    }

    EXPECT_EQ(static_cast<int>(merges.seen.size()), c.merges);
    EXPECT_EQ(stacks->ComboCount(), c.merges);
    if (c.merges > 1) {
        ASSERT_EQ(combos.seen.size(), 1u);
        EXPECT_EQ(combos.seen[0].NumberOfMerges, c.merges);
    } else {
        EXPECT_TRUE(combos.seen.empty());
    }
    EXPECT_EQ(levels.winChecks, c.winChecks);
}

INSTANTIATE_TEST_SUITE_P(
    Cascades, MoveMergeTest,
    ::testing::Values(ComboCase{"NoMerge", R"(["2","0","3"])", false, false, 0, 1},
                      ComboCase{"OneMerge", R"(["1","1","0"])", true, false, 1, 0},
                      // No goal counts the colour: nothing flies, so the move's end decides.
                      ComboCase{"OneMergeNoGoalCounts", R"(["1","1","0"])", false, false, 1, 1},
                      ComboCase{"TwoMerges", R"(["21","21","21"])", true, false, 2, 0},
                      ComboCase{"ThreeMerges", R"(["321","321","321"])", true, false, 3, 0},
                      // The combo of an earlier move is not this move's: no praise, and decided now.
                      ComboCase{"MergedEarlierNotOnTheLastMove", R"(["21","21","21"])", true, true, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MergeTest, AStackWithRoomAfterAMergeUnfoldsInTheSameMove) {
    Build();
    // The green tops merge when a green block joins them; the blue pair on the left then has room.
    LoadLevel(LevelJson(R"([["r112","2","0"]])"));
    PutInDock(0, {G}, UnfoldDirection::Up);
    Recorder<Signals::LockInput> locks(bus);
    Recorder<Signals::PutGroupNodeToGrid> puts(bus);

    DropOnNode(0, 2, 0);
    FinishMove();

    EXPECT_EQ(ColorsAt(0, 0), (Colors{B}));
    EXPECT_EQ(ColorsAt(1, 0), (Colors{B}));
    EXPECT_FALSE(Node(2, 0)->HasStack());
    EXPECT_EQ(puts.seen.size(), 2u);
    // Each routine locks; only the end of the whole move unlocks.
    ASSERT_EQ(locks.seen.size(), 3u);
    EXPECT_TRUE(locks.seen[0].Locked);
    EXPECT_TRUE(locks.seen[1].Locked);
    EXPECT_FALSE(locks.seen[2].Locked);
    EXPECT_EQ(levels.movesDone, 1);
}

// A dropped block that completes a group hits the boxes beside it within the same move.
struct MoveBoxCase {
    const char* name;
    const char* box;
    bool destroyed;
    int powerLeft;
};

class MoveHitsBoxes : public MergeTest, public ::testing::WithParamInterface<MoveBoxCase> {};

INSTANTIATE_TEST_SUITE_P(Boxes, MoveHitsBoxes,
                         ::testing::Values(MoveBoxCase{"LastHitBreaksIt", "b1", true, 0},
                                           MoveBoxCase{"StrongerBoxLosesOneHit", "b2", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(MoveHitsBoxes, ADropThatMergesHitsTheBoxNextToTheGroup) {
    const MoveBoxCase& c = GetParam();
    Build();
    // Two blue stacks on the top row with the box beside them; the dropped blue block joins them.
    LoadLevel(LevelJson(std::string(R"([["1","1",")") + c.box + R"("],["0","0","0"]])"));
    PutInDock(0, {B}, UnfoldDirection::Up);
    Recorder<Signals::BoxBreakStart> breaks(bus);

    DropOnNode(0, 0, 0);
    FinishMove();

    EXPECT_EQ(Node(2, 1)->HasBox(), !c.destroyed);
    EXPECT_EQ(breaks.seen.size(), c.destroyed ? 1u : 0u);
    if (!c.destroyed) {
        EXPECT_EQ(Node(2, 1)->Box->BoxPower, c.powerLeft);
    }
}

// After a merge the chain unfolds the stacks that now have room, but never one shut in a box (the
// box takes its hit and stays) nor a single block, which has nothing to spread.
struct ChainCase {
    const char* name;
    const char* first;  // the cell at (0, 0), facing right towards the greens
    int blocksLeft;
};

class ChainRefusal : public MergeTest, public ::testing::WithParamInterface<ChainCase> {};

INSTANTIATE_TEST_SUITE_P(Stacks, ChainRefusal,
                         ::testing::Values(ChainCase{"InsideABox", "b3r11", 2},
                                           ChainCase{"OneBlock", "r1", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ChainRefusal, TheStackStaysWhereItIs) {
    Build();
    LoadLevel(LevelJson(std::string(R"([[")") + GetParam().first + R"(","2","2","0"]])"));
    Stack* waiting = StackAt(0, 0);
    PutInDock(0, {G}, UnfoldDirection::Up);
    Recorder<Signals::MergeStart> merges(bus);
    Recorder<Signals::PutGroupNodeToGrid> puts(bus);

    DropOnNode(0, 3, 0);
    FinishMove();

    ASSERT_EQ(merges.seen.size(), 1u) << "the three greens merged";
    EXPECT_FALSE(Node(1, 0)->HasStack()) << "the room stays empty";
    EXPECT_EQ(StackAt(0, 0), waiting);
    EXPECT_EQ(CountAt(0, 0), GetParam().blocksLeft);
    EXPECT_EQ(puts.seen.size(), 1u) << "only the drop itself was placed";
}

}  // namespace
}  // namespace Stackfold::Testing
