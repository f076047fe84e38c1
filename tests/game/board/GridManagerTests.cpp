// The board built from a layout: node positions, neighbours around holes, the occupancy queries,
// the free node under a point, the bomb's reach and teardown.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/board/LayoutCell.h"
#include "game/board/NodeVisual.h"
#include "tests/game/board/BoardFixture.h"

namespace Stackfold::Testing {
namespace {

// Builds small boards from rows of cell text and checks what the grid then reports about them.
// Rows are written top first, so the last string is y = 0, and x counts columns from the left.
// Build() has to run before Node() or a query, and a second Build() in one test replaces the
// board. Several tests then pop, destroy or dispose things and ask again, to see that the answers
// follow the board's present state.
class GridManagerTest : public BoardTest {};

TEST_F(GridManagerTest, NodesAreOneUnitApartCentredOnTheOffset) {
    gameplay.GridOffset = glm::vec3(10, 2, -4);
    Build({"0 0 0", "0 0 0"});

    ASSERT_EQ(grid->Width(), 3);
    ASSERT_EQ(grid->Height(), 2);
    // The grid centre sits on the offset: x = 10 + 0 - (3 - 1) / 2 = 9 and z = -4 + 0 - (2 - 1) /
    // 2 = -4.5. The node's y index runs along world z, while world y is just the offset's height.
    EXPECT_EQ(Node(0, 0)->Position, glm::vec3(9, 2, -4.5f));
    EXPECT_EQ(Node(1, 0)->Position, glm::vec3(10, 2, -4.5f));
    EXPECT_EQ(Node(2, 1)->Position, glm::vec3(11, 2, -3.5f));
    EXPECT_EQ(Node(2, 1)->Index(), glm::ivec2(2, 1));
    // Every query walks column by column.
    std::vector<glm::ivec2> order;
    for (GridNode* node : grid->Nodes()) order.push_back(node->Index());
    EXPECT_EQ(order, (std::vector<glm::ivec2>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}));
}

TEST_F(GridManagerTest, NeighboursAreListedLeftRightDownUp) {
    Build({"0 0 0", "0 0 0"});

    // Missing sides are skipped rather than stored as null, so a position in the list does not
    // tell the direction; the corner has just right and up.
    EXPECT_EQ(Node(0, 0)->Neighbors, (std::vector<GridNode*>{Node(1, 0), Node(0, 1)}));
    EXPECT_EQ(Node(1, 0)->Neighbors, (std::vector<GridNode*>{Node(0, 0), Node(2, 0), Node(1, 1)}));
    EXPECT_EQ(Node(1, 1)->Neighbors, (std::vector<GridNode*>{Node(0, 1), Node(2, 1), Node(1, 0)}));
    EXPECT_EQ(Node(2, 1)->Neighbors.size(), 2u);
}

TEST_F(GridManagerTest, AHoleSeparatesItsNeighboursAndHasNoTile) {
    Build({"0 . 0", "0 0 0"});
    GridNode* hole = Node(1, 1);

    EXPECT_FALSE(hole->IsEnabled);
    EXPECT_FALSE(hole->Visual);
    for (GridNode* node : grid->Nodes())
        for (GridNode* neighbor : node->Neighbors)
            EXPECT_NE(neighbor, hole) << "a hole is nobody's neighbour";
    // The right-hand node is the hole and left and up are off the board, which leaves the node
    // below.
    EXPECT_EQ(Node(0, 1)->Neighbors, (std::vector<GridNode*>{Node(0, 0)}));
    EXPECT_EQ(Node(0, 1)->GetNeighbourInDirection(UnfoldDirection::Right), nullptr);
    EXPECT_EQ(Node(1, 0)->GetNeighbourInDirection(UnfoldDirection::Up), nullptr);
    EXPECT_EQ(Node(1, 0)->GetNeighbourInDirection(UnfoldDirection::Left), Node(0, 0));
    EXPECT_EQ(Node(1, 0)->GetNeighbourInDirection(UnfoldDirection::Right), Node(2, 0));
    EXPECT_EQ(Node(0, 0)->GetNeighbourInDirection(UnfoldDirection::Up), Node(0, 1));
    EXPECT_EQ(Node(0, 1)->GetNeighbourInDirection(UnfoldDirection::Down), Node(0, 0));
    EXPECT_EQ(Node(0, 0)->GetNeighbourInDirection(UnfoldDirection::Static), nullptr);
}

TEST_F(GridManagerTest, TilesAndNodesLinkBothWays) {
    Build({"0 .", "0 0"});
    // Counted so that the checks in the loop cannot pass by never running: four cells less one
    // hole leave three tiles.
    int tiles = 0;
    for (GridNode* node : grid->Nodes()) {
        if (!node->IsEnabled) continue;
        ASSERT_TRUE(node->Visual);
        EXPECT_EQ(node->Visual->MyGridNode, node);
        EXPECT_EQ(node->Visual->transform()->position(), node->Position);
        EXPECT_EQ(node->Visual->transform()->parent(), grid->transform());
        ++tiles;
    }
    EXPECT_EQ(tiles, 3);
}

TEST_F(GridManagerTest, ABoxAloneMakesTheBoardNeitherEmptyNorFilled) {
    Build({"0 b2", "0 0"});

    EXPECT_FALSE(grid->IsEmpty());
    EXPECT_FALSE(grid->IsFull());
    // The fill counts stacks, not boxes: 0 of 4 nodes here, although the box already makes its
    // node unavailable.
    EXPECT_FLOAT_EQ(grid->FillPercentage(), 0.0f);
    EXPECT_FALSE(Node(1, 1)->IsFree());
    EXPECT_EQ(grid->GetFreeNode(Node(1, 1)->Position), nullptr);
}

TEST_F(GridManagerTest, OccupancyQueriesCountStacksOfEnoughBlocks) {
    Build({"1 12 .", "0 b1 3"});
    // Nodes: (0,1) one block, (1,1) two blocks, (1,0) a box, (2,0) one block, (0,0) free.
    EXPECT_EQ(grid->NodesWithStacks(), (std::vector<GridNode*>{Node(0, 1), Node(1, 1), Node(2, 0)}));
    EXPECT_EQ(grid->NodesWithHeightStacks(), (std::vector<GridNode*>{Node(1, 1)}));
    // Three stacks over five playable nodes; the hole is not part of the divisor, and the box's
    // node is in it without adding to the count.
    EXPECT_FLOAT_EQ(grid->FillPercentage(), 3.0f / 5.0f);
    EXPECT_FALSE(grid->IsFull());
    // Blue lies in two stacks but is listed once.
    EXPECT_EQ(grid->GetColorsOnGrid(),
              (std::vector<MatColor>{MatColor::Blue, MatColor::Green, MatColor::Red}));

    // The test does not clear Content itself, so the query must cope with a stack that was
    // destroyed behind the grid's back.
    Engine::DestroyImmediate(Node(0, 1)->Content->gameObject());
    EXPECT_EQ(grid->NodesWithStacks().front(), Node(1, 1)) << "a destroyed stack no longer counts";
}

TEST_F(GridManagerTest, TheBoardIsFullWhenNoPlayableNodeIsFree) {
    // The hole is ignored and the box counts as taken, so two stacks and one box fill this board.
    Build({"1 .", "b3 2"});
    EXPECT_TRUE(grid->IsFull());
    EXPECT_FALSE(grid->IsEmpty());

    Build({". .", "0 ."});
    EXPECT_TRUE(grid->IsEmpty());
    EXPECT_FALSE(grid->IsFull());
}

TEST_F(GridManagerTest, GetFreeNodeFindsTheSquareUnderAPointButNotItsBorder) {
    Build({"0 1", "0 0"});
    const glm::vec3 centre = Node(0, 0)->Position;

    EXPECT_EQ(grid->GetFreeNode(centre + glm::vec3(0.3f, 5.0f, -0.4f)), Node(0, 0)) << "height is ignored";
    // A node's square reaches less than 0.5 from its centre on x and z. The border itself belongs
    // to neither side, so a point there never has two candidate nodes.
    EXPECT_EQ(grid->GetFreeNode(centre + glm::vec3(0.5f, 0, 0)), nullptr) << "exactly between two nodes";
    EXPECT_EQ(grid->GetFreeNode(centre + glm::vec3(0, 0, 0.5f)), nullptr);
    EXPECT_EQ(grid->GetFreeNode(Node(1, 0)->Position + glm::vec3(0.45f, 0, 0)), Node(1, 0));
    EXPECT_EQ(grid->GetFreeNode(Node(1, 1)->Position), nullptr) << "the node holds a stack";
    EXPECT_EQ(grid->GetFreeNode(centre + glm::vec3(-0.6f, 0, 0)), nullptr) << "off the board";
}

TEST_F(GridManagerTest, BombRadiusIsTheOccupiedPartOfTheSquareInsideTheGrid) {
    // The box at (0, 1) holds no stack but still counts as occupied, so it must appear in both
    // results. The node asked about is part of its own square.
    Build({"1 0 2", "b1 1 0", "1 1 1"});

    // Corner (0, 0): only four nodes of the square lie inside the grid.
    EXPECT_EQ(grid->GetNodesInBombRadius(Node(0, 0)),
              (std::vector<GridNode*>{Node(0, 0), Node(0, 1), Node(1, 0), Node(1, 1)}));
    // Centre: x outer, y inner; the empty (1,2) and (2,1) are left out, the box is in.
    EXPECT_EQ(grid->GetNodesInBombRadius(Node(1, 1)),
              (std::vector<GridNode*>{Node(0, 0), Node(0, 1), Node(0, 2), Node(1, 0), Node(1, 1), Node(2, 0),
                                      Node(2, 2)}));
}

TEST_F(GridManagerTest, GetGridNodeWithStackFindsAlsoAnEmptyStack) {
    Build({"0 12", "0 1"});
    Stack* stack = Node(1, 1)->Content.Get();
    EXPECT_EQ(grid->GetGridNodeWithStack(stack), Node(1, 1));

    // Leaves the stack with no blocks but still on its node, so the lookup has to go by the
    // stack's identity and not by its block count.
    stack->PopAllButOne();
    stack->Pop();
    EXPECT_EQ(grid->GetGridNodeWithStack(stack), Node(1, 1));
    EXPECT_EQ(grid->GetGridNodeWithStack(MakeStack({MatColor::Red})), nullptr);
    // Free nodes hold no stack, so a bare comparison with null would match the first of them; null
    // has to give null.
    EXPECT_EQ(grid->GetGridNodeWithStack(nullptr), nullptr);
}

TEST_F(GridManagerTest, RowsAndColumnsRunFromTheNodeToTheFirstHole) {
    Build({"0 0 0 0", "0 0 0 0", "0 . 0 0", "0 0 0 0"});

    // The node itself comes first, then the walk towards lower indices, then the one towards
    // higher. Here the hole at (1, 1) ends the lower walk at once, so (0, 1) is missing although
    // it is playable.
    EXPECT_EQ(grid->GetRow(2, 1), (std::vector<GridNode*>{Node(2, 1), Node(3, 1)}));
    EXPECT_EQ(grid->GetRow(2, 0), (std::vector<GridNode*>{Node(2, 0), Node(1, 0), Node(0, 0), Node(3, 0)}));
    EXPECT_EQ(grid->GetColumn(1, 2), (std::vector<GridNode*>{Node(1, 2), Node(1, 3)}));
    EXPECT_EQ(grid->GetColumn({0, 1}),
              (std::vector<GridNode*>{Node(0, 1), Node(0, 0), Node(0, 2), Node(0, 3)}));
    // Valid x runs from 0 to 3 on this board, so 4 is the first one past the end. Access throws,
    // while IsInGrid answers false.
    EXPECT_THROW(grid->GetRow(4, 0), std::out_of_range);
    EXPECT_THROW((*grid)(0, -1), std::out_of_range);
    EXPECT_TRUE(grid->IsInGrid(3, 3));
    EXPECT_FALSE(grid->IsInGrid({4, 0}));
}

TEST_F(GridManagerTest, SetStacksColliderSwitchesEveryBoardStack) {
    Build({"1 0", "12 2"});
    // Both values are set in turn, so the test does not depend on the state the colliders start
    // in.
    grid->SetStacksCollider(true);
    for (GridNode* node : grid->NodesWithStacks()) EXPECT_TRUE(node->Content->collider->enabled());
    grid->SetStacksCollider(false);
    for (GridNode* node : grid->NodesWithStacks()) EXPECT_FALSE(node->Content->collider->enabled());
}

TEST_F(GridManagerTest, DisposeRemovesTheTilesAndCutsTheirLinks) {
    Build({"0 0", "0 1"});
    // Both references are taken before Dispose(), because afterwards the grid has no nodes to
    // reach them through.
    Engine::Ref<NodeVisual> tile = Node(0, 0)->Visual;
    Engine::Ref<Stack> stack = Node(1, 0)->Content;

    grid->Dispose();
    EXPECT_EQ(tile->MyGridNode, nullptr) << "a tile waiting for destruction points at no node";
    EXPECT_EQ(grid->Width(), 0);
    EXPECT_TRUE(grid->Nodes().empty());
    // Destruction is carried out during the step. Until then the tile is still alive, which is why
    // its link must already be cut.
    world.Step();
    EXPECT_FALSE(tile);
    EXPECT_TRUE(stack) << "stacks belong to the stack manager";
}

TEST_F(GridManagerTest, AnInvalidCellNamesItselfAndBuildsNothing) {
    const std::vector<std::vector<std::string>> layouts{{"0 0", "b 0"}, {"0 r10", "0 0"}, {"0 bu4", "0 0"}};
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout[0] + " / " + layout[1]);
        // Taken anew for each layout and compared right after the throw, so objects made for the
        // good cells around the bad one would show up.
        const size_t objectsBefore = world.ObjectCount();
        try {
            Build(layout);
            ADD_FAILURE() << "the layout was accepted";
        } catch (const LayoutCellError& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find("Cell ["), std::string::npos) << text;
            EXPECT_TRUE(text.find("\"b\"") != std::string::npos ||
                        text.find("\"r10\"") != std::string::npos ||
                        text.find("\"bu4\"") != std::string::npos)
                << text;
        }
        EXPECT_EQ(world.ObjectCount(), objectsBefore);
    }
}

}  // namespace
}  // namespace Stackfold::Testing
