// The board: builds the grid of nodes from a level layout, owns the nodes, wires their neighbours
// and answers the board queries of placement, merging, boosters and the level lifecycle (which
// nodes hold stacks, is the board full, which free node lies under a point, what a bomb reaches).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "configuration/vocabulary/MatColor.h"
#include "engine/core/Component.h"

namespace Engine {
class SignalBus;
}

namespace Stackfold {

class TemplateRegistry;

class AssetsConfiguration;
class GameplayConfiguration;
class GridNode;
class IStackSpawner;
class LevelSO;
class Stack;

class GridManager : public Engine::Component {
public:
    GridManager();
    ~GridManager() override;

    void DependencyInjection(GameplayConfiguration* gameplayConfiguration,
                             AssetsConfiguration* assetsConfiguration, Engine::SignalBus* signalBus,
                             IStackSpawner* stackManager, TemplateRegistry* templateRegistry);

    // Builds the board of a level: nodes, tiles, the layout's stacks and boxes, neighbours. An
    // invalid layout cell throws LayoutCellError naming the level and the cell before anything is built.
    void CreateGrid(const LevelSO& level);
    // Destroys the tiles and drops the nodes (stacks and boxes belong to the stack manager).
    void Dispose();

    int Width() const { return width; }
    int Height() const { return height; }
    // Node (x, y), holes included; std::out_of_range outside the grid.
    GridNode* operator()(int x, int y) const;
    GridNode* operator[](glm::ivec2 index) const { return (*this)(index.x, index.y); }

    // Every node, holes included, column by column (x outer, y inner).
    std::vector<GridNode*> Nodes() const;
    // Nodes holding a stack of at least one block, and of at least two.
    std::vector<GridNode*> NodesWithStacks() const;
    std::vector<GridNode*> NodesWithHeightStacks() const;

    // Playable nodes holding a stack over all playable nodes (NaN on a board without any).
    float FillPercentage() const;
    // No playable node holds a stack or a box.
    bool IsEmpty() const;
    // No playable node is free; the level is lost when the board is full.
    bool IsFull() const;
    // The first free node whose square contains pos (height ignored); none on a border between nodes.
    GridNode* GetFreeNode(const glm::vec3& pos) const;
    // The playable node whose square contains pos, free or not.
    GridNode* GetPlayableNode(const glm::vec3& pos) const;
    static bool IsInNode(const GridNode& node, const glm::vec3& pos);
    bool IsInGrid(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    bool IsInGrid(glm::ivec2 index) const { return IsInGrid(index.x, index.y); }

    // The node itself, then the nodes to its left up to a hole or the edge, then those to its right.
    std::vector<GridNode*> GetRow(int x, int y) const;
    std::vector<GridNode*> GetRow(glm::ivec2 index) const { return GetRow(index.x, index.y); }
    // The node itself, then downwards, then upwards, each up to a hole or the edge.
    std::vector<GridNode*> GetColumn(int x, int y) const;
    std::vector<GridNode*> GetColumn(glm::ivec2 index) const { return GetColumn(index.x, index.y); }

    // The distinct top colours of the board's stacks, in order of first appearance.
    std::vector<MatColor> GetColorsOnGrid() const;
    // Board stacks become pickable in bomb mode and stop being so outside it.
    void SetStacksCollider(bool bombMode) const;
    // The node the stack stands on (also while it has no blocks), or none.
    GridNode* GetGridNodeWithStack(const Stack* stack) const;
    // The nodes of the 3 x 3 square around the node that hold a stack or a box (x outer, y inner).
    std::vector<GridNode*> GetNodesInBombRadius(const GridNode* myGridNode) const;

    // World centre of node (x, y) on a board of the current size.
    glm::vec3 NodePosition(int x, int y) const;

private:
    void CreateRandomGrid(const LevelSO& level);
    void FillNodeNeighbors();
    void TryAddNeighbor(GridNode& node, int x, int z);
    GridNode* NodeAt(int x, int y) const;

    GameplayConfiguration* gameplayConfiguration = nullptr;
    AssetsConfiguration* assetsConfiguration = nullptr;
    TemplateRegistry* templateRegistry = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    IStackSpawner* stackManager = nullptr;

    // Column by column: node (x, y) at x * height + y.
    std::vector<std::unique_ptr<GridNode>> grid;
    int width = 0;
    int height = 0;
};

}  // namespace Stackfold
