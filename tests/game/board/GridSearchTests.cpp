// Where an unfolding stack's blocks go in each mode, in which order, and which groups merge.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/board/GridSearch.h"
#include "tests/game/board/BoardFixture.h"

namespace Stackfold::Testing {
namespace {

// Checks two searches over boards built from text: where the blocks of an unfolding stack go, and
// which stacks merge. The fill functions are static and return an optional list of from/to pairs,
// whose order is compared as well as their content. The merge search runs on the component, which
// reads the settings and the grid it was given in the constructor. Tests change MergeCount or
// rebuild the board and simply ask again.
class GridSearchTest : public BoardTest {
protected:
    // The base fixture is constructed first, so gameplay and grid already exist here. They are
    // handed over once, before a board is built, so Build() has to refill this same grid object.
    GridSearchTest() {
        search = world.CreateGameObject("GridSearch")->AddComponent<GridSearch>();
        search->DependencyInjection(&gameplay, grid);
    }

    // Looks the nodes up on the current board, so call it after Build() and not across a rebuild.
    NodePair P(int fromX, int fromY, int toX, int toY) const { return {Node(fromX, fromY), Node(toX, toY)}; }

    static std::vector<GridNode*> Targets(const NodePairs& pairs) {
        std::vector<GridNode*> targets;
        for (const NodePair& pair : pairs) targets.push_back(pair.to);
        return targets;
    }

    // Belongs to its GameObject in the world; the fixture does not delete it.
    GridSearch* search = nullptr;
};

// Kept by hand: a new mode is left out of the shared checks until it is added here.
constexpr UnfoldMode AllModes[] = {UnfoldMode::Random,
                                   UnfoldMode::Closest,
                                   UnfoldMode::OneDirection,
                                   UnfoldMode::OneDirectionAndFall,
                                   UnfoldMode::OneDirectionAndStack,
                                   UnfoldMode::OneDirectionAndStackAndFall};

TEST_F(GridSearchTest, EveryModeGivesNoneWithoutAStartAndNothingForAOneBlockStack) {
    Build({"0 0 0", "0 0 0"});
    for (UnfoldMode mode : AllModes) {
        SCOPED_TRACE(ToString(mode));
        // Two different answers: no start gives an empty optional, while nothing to hand out gives
        // a list with no pairs. Callers may dereference the second but not the first.
        EXPECT_FALSE(GridSearch::GetNodesToFill(mode, nullptr, 3, UnfoldDirection::Right).has_value());
        const UnfoldPairs none = GridSearch::GetNodesToFill(mode, Node(0, 0), 0, UnfoldDirection::Right);
        ASSERT_TRUE(none.has_value());
        EXPECT_TRUE(none->empty());
    }
    // A value outside the enum gives no list either, even with a valid start and count.
    EXPECT_FALSE(GridSearch::GetNodesToFill(static_cast<UnfoldMode>(17), Node(0, 0), 3, UnfoldDirection::Up));
}

TEST_F(GridSearchTest, LineOverFreeNodesPutsTheBlockBackWhenTheNextNodeHoldsAStack) {
    Build({"0 0 0", "0 1 0"});
    // A pair from the start to itself stands for the block returning to its own node.
    const NodePairs back{P(0, 0, 0, 0)};
    EXPECT_EQ(*GridSearch::GetOneDirectionNodesAndStack(Node(0, 0), 3, UnfoldDirection::Right), back);
    EXPECT_EQ(*GridSearch::GetOneDirectionNodesStackAndFall(Node(0, 0), 3, UnfoldDirection::Right), back);
    // Pointing out of the board gives the same single pair; the line to the edge gives nothing.
    EXPECT_EQ(*GridSearch::GetOneDirectionNodesStackAndFall(Node(0, 0), 3, UnfoldDirection::Left), back);
    EXPECT_TRUE(GridSearch::GetOneDirectionNodesAndFall(Node(0, 0), 3, UnfoldDirection::Left)->empty());
}

TEST_F(GridSearchTest, ABoxStopsOnlyTheLineThatCountsBoxesAsObstacles) {
    Build({"0 0 b1 0 0"});
    // Four blocks are asked for but the box at x = 2 ends the line after one step. Since one step
    // was possible, there is no pair back to the start.
    EXPECT_EQ(*GridSearch::GetOneDirectionNodesStackAndFall(Node(0, 0), 4, UnfoldDirection::Right),
              (NodePairs{P(0, 0, 1, 0)}));
    EXPECT_EQ(*GridSearch::GetOneDirectionNodesAndStack(Node(0, 0), 4, UnfoldDirection::Right),
              (NodePairs{P(0, 0, 1, 0), P(1, 0, 2, 0), P(2, 0, 3, 0), P(3, 0, 4, 0)}));
    // A box holding a stack stops both.
    Build({"0 0 b1r1 0"});
    EXPECT_EQ(*GridSearch::GetOneDirectionNodesAndStack(Node(0, 0), 4, UnfoldDirection::Right),
              (NodePairs{P(0, 0, 1, 0)}));
}

TEST_F(GridSearchTest, LineToTheEdgeIgnoresContentsAndStopsAtTheEdgeOrAHole) {
    // The stack at x = 1 does not stop this line, but the hole at x = 3 does, so x = 4 is out of
    // reach.
    Build({"0 1 0 . 0"});
    // Two steps to the hole; four blocks asked: two pairs, the rest will fall off.
    EXPECT_EQ(*GridSearch::GetOneDirectionNodesAndFall(Node(0, 0), 4, UnfoldDirection::Right),
              (NodePairs{P(0, 0, 1, 0), P(1, 0, 2, 0)}));
    // With fewer blocks than steps the count ends the line, not the edge.
    EXPECT_EQ(*GridSearch::GetOneDirectionNodesAndFall(Node(0, 0), 1, UnfoldDirection::Right),
              (NodePairs{P(0, 0, 1, 0)}));
}

TEST_F(GridSearchTest, LineOverFreeNodesRunsDownwardsAndUpwardsToo) {
    Build({"0", "0", "0", "1"});
    // The last string is y = 0, so the stack is at the bottom: going up ends at the edge and going
    // down ends above the stack, each with two of the five pairs asked for.
    EXPECT_EQ(*GridSearch::GetOneDirectionNodesAndStack(Node(0, 1), 5, UnfoldDirection::Up),
              (NodePairs{P(0, 1, 0, 2), P(0, 2, 0, 3)}));
    EXPECT_EQ(*GridSearch::GetOneDirectionNodesAndStack(Node(0, 3), 5, UnfoldDirection::Down),
              (NodePairs{P(0, 3, 0, 2), P(0, 2, 0, 1)}));
}

TEST_F(GridSearchTest, LineThenNearestCutsALongLineEvenOverStacks) {
    Build({"0 1 0 0 0"});
    // The line could run four nodes to the edge, but two blocks use two steps, and the first lands
    // on the stack at x = 1.
    EXPECT_EQ(*GridSearch::GetOneDirectionNodesToFill(Node(0, 0), 2, UnfoldDirection::Right),
              (NodePairs{P(0, 0, 1, 0), P(1, 0, 2, 0)}));
}

TEST_F(GridSearchTest, LineThenNearestSpreadsFromTheLinesEndEachStepFromThePreviousTarget) {
    Build({"0 0 0", "0 2 0"});
    // Up to the edge, then along the top row and down; the stack at (1, 0) is never reached.
    EXPECT_EQ(*GridSearch::GetOneDirectionNodesToFill(Node(0, 0), 4, UnfoldDirection::Up),
              (NodePairs{P(0, 0, 0, 1), P(0, 1, 1, 1), P(1, 1, 2, 1), P(2, 1, 2, 0)}));
    // Asked for more than the board offers: what there is.
    EXPECT_EQ(GridSearch::GetOneDirectionNodesToFill(Node(0, 0), 9, UnfoldDirection::Up)->size(), 4u);
}

// Where several candidates wait, the nearest to the previous target wins: not the nearest to the
// line's end, nor to the start node.
struct NearestCase {
    // Becomes the suffix of the test's name, so GoogleTest needs it unique and without spaces or
    // punctuation.
    const char* name;
    std::vector<std::string> rows;
    glm::ivec2 start;
    // Blocks to place. Both cases offer enough nodes, so it equals the number of targets.
    int count;
    // Targets alone are enough, because each pair starts where the one before it ended.
    std::vector<glm::ivec2> targets;
};

class LineThenNearest : public GridSearchTest, public ::testing::WithParamInterface<NearestCase> {};

// First case: the line takes (1, 1) and (1, 2). From there (0, 2) and (2, 2) are equally near and
// the left one wins; then (0, 1) and (0, 0) are each one step from the previous target. Second
// case: up is off the board, so the search begins at the start and again goes left first.
INSTANTIATE_TEST_SUITE_P(
    Boards, LineThenNearest,
    ::testing::Values(
        // From the line's end (1, 2), (2, 2) would come third.
        NearestCase{"NotFromTheLinesEnd",
                    {"0 0 0", "0 0 0", "0 0 0"},
                    {1, 0},
                    5,
                    {{1, 1}, {1, 2}, {0, 2}, {0, 1}, {0, 0}}},
        // No line on the top row; from the start (2, 1), (3, 1) would come second.
        NearestCase{
            "NotFromTheStart", {"0 0 0 0 0", "0 0 0 0 0"}, {2, 1}, 4, {{1, 1}, {0, 1}, {0, 0}, {1, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(LineThenNearest, EachStepIsMeasuredFromThePreviousTarget) {
    const NearestCase& c = GetParam();
    Build(c.rows);
    const NodePairs pairs =
        *GridSearch::GetOneDirectionNodesToFill(Node(c.start.x, c.start.y), c.count, UnfoldDirection::Up);
    NodePairs expected;
    GridNode* from = Node(c.start.x, c.start.y);
    // Rebuilds the chain of pairs: the first leaves the start node, each later one leaves the
    // previous target.
    for (const glm::ivec2& to : c.targets) {
        expected.push_back({from, Node(to.x, to.y)});
        from = Node(to.x, to.y);
    }
    EXPECT_EQ(pairs, expected);
}

TEST_F(GridSearchTest, LineThenNearestTakesANeighbourWithAStackWhenNoFreeOneIsLeft) {
    Build({"0 1", "0 0"});
    // The line ends at (0, 1), whose neighbours are the start and the stack at (1, 1). The block
    // goes onto the stack and the next one continues from there to the free (1, 0).
    EXPECT_EQ(*GridSearch::GetOneDirectionNodesToFill(Node(0, 0), 3, UnfoldDirection::Up),
              (NodePairs{P(0, 0, 0, 1), P(0, 1, 1, 1), P(1, 1, 1, 0)}));
}

TEST_F(GridSearchTest, NearestSpreadFromTheCentreTakesTheNeighboursInOrderThenTheCorners) {
    Build({"0 0 0", "0 0 0", "0 0 0"});
    const NodePairs pairs = *GridSearch::GetClosestNodesToFill(Node(1, 1), 8);

    EXPECT_EQ(Targets(pairs), (std::vector<GridNode*>{Node(0, 1), Node(2, 1), Node(1, 0), Node(1, 2),
                                                      Node(0, 0), Node(0, 2), Node(2, 0), Node(2, 2)}));
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(pairs[k].from, Node(1, 1));
    // A corner's block comes from one of its neighbours reached before it.
    for (size_t k = 4; k < pairs.size(); ++k) {
        // A corner has two neighbours that could have passed the block on, for (0, 0) these are
        // (0, 1) and (1, 0). The test accepts either.
        const auto& neighbors = pairs[k].to->Neighbors;
        EXPECT_NE(std::find(neighbors.begin(), neighbors.end(), pairs[k].from), neighbors.end());
        EXPECT_NE(pairs[k].from, Node(1, 1));
    }
}

TEST_F(GridSearchTest, SpreadingSkipsStacksButLandsOnAnEmptyBox) {
    Build({"b1 0 1 0"});
    // Both functions are static with the same signature, so they are plain function pointers and
    // can share one list.
    for (auto fill : {&GridSearch::GetClosestNodesToFill, &GridSearch::GetRandomNodesToFill}) {
        const NodePairs pairs = *fill(Node(1, 0), 3);
        // One pair for three blocks: the stack at x = 2 is skipped and also shuts off the free
        // node behind it.
        EXPECT_EQ(pairs, (NodePairs{P(1, 0, 0, 0)}));
    }
}

TEST_F(GridSearchTest, RandomSpreadGrowsOneConnectedAreaOfFreeNodes) {
    Build({"0 0 0 0", "0 1 . 0", "0 0 0 2", "0 0 . 0"});
    // Sixteen cells less two holes and two stacks give 12 free nodes, so each run below must
    // return 10 pairs.
    int freeNodes = 0;
    for (GridNode* node : grid->Nodes())
        if (node->IsEnabled && !node->HasStack()) ++freeNodes;

    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        // Fixing the seed makes each run repeatable, so the seed in a failure message is enough to
        // replay it.
        Engine::Random::Seed(seed);
        GridNode* start = Node(0, 0);
        const NodePairs pairs = *GridSearch::GetRandomNodesToFill(start, 20);
        // Every free node is reached once, but for the start and (3, 0), which the hole and the stack
        // above it cut off.
        ASSERT_EQ(static_cast<int>(pairs.size()), freeNodes - 2) << "seed " << seed;
        // Holds the start from the beginning, so a pair leading back to it counts as reached
        // twice.
        std::vector<GridNode*> visited{start};
        for (const NodePair& pair : pairs) {
            EXPECT_FALSE(pair.to->HasStack());
            EXPECT_NE(pair.to, Node(3, 0));
            EXPECT_EQ(std::count(visited.begin(), visited.end(), pair.to), 0) << "reached twice";
            // The source must already be visited and, below, be a neighbour of the target;
            // together these keep the area connected.
            EXPECT_NE(std::find(visited.begin(), visited.end(), pair.from), visited.end());
            const auto& neighbors = pair.to->Neighbors;
            EXPECT_NE(std::find(neighbors.begin(), neighbors.end(), pair.from), neighbors.end());
            // Added after the checks, since the target would otherwise find itself in the list.
            visited.push_back(pair.to);
        }
    }
}

TEST_F(GridSearchTest, RandomSpreadPicksAnyOfItsCandidates) {
    Build({"0 0 0", "0 0 0", "0 0 0"});
    // From the centre the first block may go to any of the four neighbours, and the second to any
    // free node next to the two reached by then: over the seeds, each one is picked.
    std::set<GridNode*> firstTargets, secondTargets;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        Engine::Random::Seed(seed);
        const NodePairs pairs = *GridSearch::GetRandomNodesToFill(Node(1, 1), 2);
        ASSERT_EQ(pairs.size(), 2u);
        firstTargets.insert(pairs[0].to);
        secondTargets.insert(pairs[1].to);
    }
    EXPECT_EQ(firstTargets, (std::set<GridNode*>{Node(0, 1), Node(2, 1), Node(1, 0), Node(1, 2)}));
    // Every node but the centre can come second: the other neighbours, and the corners.
    EXPECT_EQ(secondTargets.size(), 8u);
}

// ---------------------------------------------------------------- merge groups

TEST_F(GridSearchTest, AGroupMergesFromMergeCountConnectedStacksOfOneTopColour) {
    ASSERT_EQ(gameplay.MergeCount, 8);
    Build({"1 1 1 1", "1 1 1 0"});
    EXPECT_TRUE(search->GetNodesToMerge().empty()) << "seven are not enough";

    // Cells list blocks from the bottom up, so "21" is green with blue on top and joins the seven
    // blue stacks.
    Build({"1 1 1 1", "1 1 1 21"});
    EXPECT_EQ(search->GetNodesToMerge().size(), 8u) << "the eighth shows the colour on top";
}

TEST_F(GridSearchTest, GroupsComeInSeedOrderEachInTheOrderTheWalkReachedIt) {
    // The component was given a pointer to these settings, so the new value applies without
    // injecting again.
    gameplay.MergeCount = 3;
    Build({"2 2 . 1", "2 3 1 1"});
    // Seeds in enumeration order: (0,0) is green and reaches (0,1), then (1,1); (1,0) is red alone;
    // (2,0) is blue and reaches (3,0), then (3,1).
    EXPECT_EQ(search->GetNodesToMerge(), (std::vector<GridNode*>{Node(0, 0), Node(0, 1), Node(1, 1),
                                                                 Node(2, 0), Node(3, 0), Node(3, 1)}));
}

TEST_F(GridSearchTest, TheWalkIsDepthFirstInNeighbourOrder) {
    std::vector<GridNode*> group;
    Build({"1 1", "1 1"});
    GridSearch::BFS(Node(0, 0), MatColor::Blue, group);
    // The walk goes right to (1, 0) and follows it up to (1, 1) before coming back to (0, 1). A
    // level-by-level walk would list (0, 1) ahead of (1, 1).
    EXPECT_EQ(group, (std::vector<GridNode*>{Node(0, 0), Node(1, 0), Node(1, 1), Node(0, 1)}));
}

TEST_F(GridSearchTest, AStackInABoxNeitherMergesNorConnects) {
    gameplay.MergeCount = 3;
    // Two blue stacks on each side stay below three. If the boxed blue one linked them, there
    // would be five, as on the second board.
    Build({"1 1 b1u1 1 1"});
    EXPECT_TRUE(search->GetNodesToMerge().empty());
    Build({"1 1 1 1 1"});
    EXPECT_EQ(search->GetNodesToMerge().size(), 5u);
}

TEST_F(GridSearchTest, HolesBreakGroupsAndOnlyTheTopColourCounts) {
    gameplay.MergeCount = 3;
    Build({"1 1 . 1"});
    EXPECT_TRUE(search->GetNodesToMerge().empty());
    // Green, red and nothing lie under the blue tops, and the three still form one group.
    Build({"21 31 1"});
    EXPECT_EQ(search->GetNodesToMerge().size(), 3u);
}

TEST_F(GridSearchTest, EmptyStacksNeverFormAGroup) {
    gameplay.MergeCount = 2;
    Build({"1 1 0"});
    // Each stack has a single block, so this leaves two empty stacks side by side. They would
    // reach the MergeCount of 2 if having no colour counted as a match.
    for (GridNode* node : grid->NodesWithStacks()) node->Content->Pop();
    EXPECT_TRUE(search->GetNodesToMerge().empty());
}

}  // namespace
}  // namespace Stackfold::Testing
