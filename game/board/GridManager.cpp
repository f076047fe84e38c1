// Building the board from a level layout, and the board queries.
#include "game/board/GridManager.h"

#include <algorithm>
#include <stdexcept>

#include "configuration/AssetsConfiguration.h"
#include "configuration/GameplayConfiguration.h"
#include "configuration/LevelSO.h"
#include "engine/core/World.h"
#include "game/board/GridNode.h"
#include "game/board/IStackSpawner.h"
#include "game/board/LayoutCell.h"
#include "game/board/NodeVisual.h"
#include "game/board/Stack.h"
#include "game/templates/TemplateRegistry.h"

namespace Stackfold {

// Constructor and destructor are defined here, where GridNode.h is included, because the header
// only forward-declares GridNode and a unique_ptr needs the complete type to delete its nodes.
GridManager::GridManager() = default;
GridManager::~GridManager() = default;

// Must run before CreateGrid, which dereferences the template registry and the assets
// configuration unchecked. The gameplay configuration and the spawner may be null: the board is
// then centred without an offset, or built without stacks and boxes.
void GridManager::DependencyInjection(GameplayConfiguration* gameplay, AssetsConfiguration* assets,
                                      Engine::SignalBus* bus, IStackSpawner* spawner,
                                      TemplateRegistry* templates) {
    templateRegistry = templates;
    gameplayConfiguration = gameplay;
    assetsConfiguration = assets;
    signalBus = bus;
    stackManager = spawner;
}

void GridManager::CreateGrid(const LevelSO& level) {
    CreateRandomGrid(level);
}

// Nothing is random here: the layout fixes every cell. One pass validates, a second builds, and
// neighbours are wired last. Only the nodes of an earlier board are dropped here; its tiles go in
// Dispose.
void GridManager::CreateRandomGrid(const LevelSO& level) {
    const glm::ivec2 size = level.LevelGrid.GridSize();

    // Check every cell first, so a bad layout leaves no half-built board behind.
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            const std::string& cell = level.LevelGrid(x, y);
            try {
                // The parsed cell is discarded; this call matters only for the exception it may
                // throw.
                LayoutCell::Parse(cell);
            } catch (const LayoutCellError& error) {
                const std::string levelName = level.name.empty() ? "the level" : "level " + level.name;
                // Rethrown with the place added, since Parse sees only the text: "Cell [2, 3] of
                // level Intro: ...".
                throw LayoutCellError("Cell [" + std::to_string(x) + ", " + std::to_string(y) + "] of " +
                                      levelName + ": " + error.what());
            }
        }
    }

    // The size must be set before the loop below, because NodePosition centres the board with it.
    width = size.x;
    height = size.y;
    grid.clear();
    grid.resize(static_cast<size_t>(width) * static_cast<size_t>(height));

    const auto& visualTemplate = templateRegistry->Get<NodeVisual>(assetsConfiguration->NodeVisualPrb);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const std::string& cell = level.LevelGrid(x, y);
            // A hole gets a node too, a disabled one, so that every slot of the grid is filled and
            // queries can dereference it without a null check.
            auto node = std::make_unique<GridNode>(x, y, NodePosition(x, y), !cell.empty());
            GridNode* raw = node.get();
            // Same formula as NodeAt: with height 5, node (2, 3) goes to slot 2 * 5 + 3 = 13.
            grid[static_cast<size_t>(x * height + y)] = std::move(node);
            if (cell.empty()) continue;

            // The tile becomes a child of this transform, which is how Dispose finds it again. The
            // quaternion is the identity, w first.
            NodeVisual* visual =
                Engine::Instantiate(visualTemplate, raw->Position, glm::quat(1, 0, 0, 0), transform());
            visual->MyGridNode = raw;
            raw->Visual = visual;
            // A "0" cell is playable and has its tile, but nothing is spawned on it. During this
            // call later slots are still null and no neighbours are wired, so the spawner must
            // keep to the node it is given.
            if (cell != "0" && stackManager) stackManager->SpawnStackOnGridNode(raw, cell);
        }
    }
    // Has to wait until the loop is done: the right and upper neighbours of a node are created
    // after it.
    FillNodeNeighbors();
}

// Nodes are one unit apart and centred on the offset, with grid y running along world z. At width
// 5, x runs from -2 to 2; at height 4, z runs from -1.5 to 1.5.
glm::vec3 GridManager::NodePosition(int x, int y) const {
    const glm::vec3 offset = gameplayConfiguration ? gameplayConfiguration->GridOffset : glm::vec3(0.0f);
    return glm::vec3(static_cast<float>(x) - static_cast<float>(width - 1) * 0.5f, 0.0f,
                     static_cast<float>(y) - static_cast<float>(height - 1) * 0.5f) +
           offset;
}

// Appends without clearing, so it may run only once per set of nodes. Holes get a list of their
// playable neighbours as well, though they appear in no list themselves.
void GridManager::FillNodeNeighbors() {
    for (GridNode* node : Nodes()) {
        TryAddNeighbor(*node, node->X - 1, node->Y);
        TryAddNeighbor(*node, node->X + 1, node->Y);
        TryAddNeighbor(*node, node->X, node->Y - 1);
        TryAddNeighbor(*node, node->X, node->Y + 1);
    }
}

void GridManager::TryAddNeighbor(GridNode& node, int x, int z) {
    if (!IsInGrid(x, z)) return;
    GridNode* neighbor = NodeAt(x, z);
    if (neighbor->IsEnabled) node.Neighbors.push_back(neighbor);
}

// No range check: callers test IsInGrid first, since a bad index would read another column's node
// or run past the vector.
GridNode* GridManager::NodeAt(int x, int y) const {
    return grid[static_cast<size_t>(x * height + y)].get();
}

GridNode* GridManager::operator()(int x, int y) const {
    if (!IsInGrid(x, y))
        throw std::out_of_range("Grid node [" + std::to_string(x) + ", " + std::to_string(y) +
                                "] is outside the " + std::to_string(width) + " x " + std::to_string(height) +
                                " grid.");
    return NodeAt(x, y);
}

void GridManager::Dispose() {
    // Tiles go at the end of the frame; until then a ray cast may still hit one, so cut its link first.
    for (GridNode* node : Nodes())
        if (node->Visual) node->Visual->MyGridNode = nullptr;
    for (Engine::Transform* child : transform()->children()) Engine::Destroy(child->gameObject());
    grid.clear();
    // With a size of zero IsInGrid rejects every index, so a lookup after Dispose throws instead
    // of reading the cleared grid.
    width = 0;
    height = 0;
}

// The pointers are borrowed and dangle once Dispose or the next CreateGrid clears the grid.
std::vector<GridNode*> GridManager::Nodes() const {
    std::vector<GridNode*> nodes;
    nodes.reserve(grid.size());
    for (const auto& node : grid) nodes.push_back(node.get());
    return nodes;
}

std::vector<GridNode*> GridManager::NodesWithStacks() const {
    std::vector<GridNode*> nodes;
    for (const auto& node : grid)
        if (node->HasStack() && node->Content->Count() >= 1) nodes.push_back(node.get());
    return nodes;
}

std::vector<GridNode*> GridManager::NodesWithHeightStacks() const {
    std::vector<GridNode*> nodes;
    for (const auto& node : grid)
        if (node->HasStack() && node->Content->Count() >= 2) nodes.push_back(node.get());
    return nodes;
}

// With 20 nodes, 4 of them holes, and 8 stacks the result is 8 / 16 = 0.5. A node with only a box
// counts as playable but not as filled.
float GridManager::FillPercentage() const {
    int enabled = 0;
    int filled = 0;
    for (const auto& node : grid) {
        if (!node->IsEnabled) continue;
        ++enabled;
        if (node->HasStack()) ++filled;
    }
    return static_cast<float>(filled) / static_cast<float>(enabled);
}

bool GridManager::IsEmpty() const {
    return std::none_of(grid.begin(), grid.end(), [](const auto& node) {
        return node->IsEnabled && (node->HasStack() || node->HasBox());
    });
}

// With no nodes at all, as after Dispose, none_of is true, so the board reads as full and as empty
// at once.
bool GridManager::IsFull() const {
    return std::none_of(grid.begin(), grid.end(), [](const auto& node) { return node->IsFree(); });
}

GridNode* GridManager::GetFreeNode(const glm::vec3& pos) const {
    for (const auto& node : grid)
        if (IsInNode(*node, pos) && node->IsFree()) return node.get();
    return nullptr;
}

GridNode* GridManager::GetPlayableNode(const glm::vec3& pos) const {
    for (const auto& node : grid)
        if (node->IsEnabled && IsInNode(*node, pos)) return node.get();
    return nullptr;
}

// Both bounds are strict: between centres 0 and 1 the point x = 0.5 lies in neither square. So no
// point matches two nodes, and the order of the grid cannot affect the lookups above.
bool GridManager::IsInNode(const GridNode& node, const glm::vec3& pos) {
    const glm::vec3& p = node.Position;
    return p.x - 0.5f < pos.x && pos.x < p.x + 0.5f && p.z - 0.5f < pos.z && pos.z < p.z + 0.5f;
}

// The start is taken even if it is a hole, and throws when outside the grid. From x = 2 in a row
// of five the order is 2, 1, 0, 3, 4; with a hole at 1 it is 2, 3, 4.
std::vector<GridNode*> GridManager::GetRow(int x, int y) const {
    std::vector<GridNode*> row{(*this)(x, y)};
    for (int i = x - 1; IsInGrid(i, y) && NodeAt(i, y)->IsEnabled; --i) row.push_back(NodeAt(i, y));
    for (int i = x + 1; IsInGrid(i, y) && NodeAt(i, y)->IsEnabled; ++i) row.push_back(NodeAt(i, y));
    return row;
}

std::vector<GridNode*> GridManager::GetColumn(int x, int y) const {
    std::vector<GridNode*> column{(*this)(x, y)};
    for (int i = y - 1; IsInGrid(x, i) && NodeAt(x, i)->IsEnabled; --i) column.push_back(NodeAt(x, i));
    for (int i = y + 1; IsInGrid(x, i) && NodeAt(x, i)->IsEnabled; ++i) column.push_back(NodeAt(x, i));
    return column;
}

// Stacks inside boxes count too, because HasStack does not look at the box.
std::vector<MatColor> GridManager::GetColorsOnGrid() const {
    std::vector<MatColor> colors;
    for (GridNode* node : NodesWithStacks()) {
        const MatColor top = node->Content->GetTopColor();
        if (std::find(colors.begin(), colors.end(), top) == colors.end()) colors.push_back(top);
    }
    return colors;
}

void GridManager::SetStacksCollider(bool bombMode) const {
    for (GridNode* node : NodesWithStacks()) node->Content->ToggleCollider(bombMode);
}

GridNode* GridManager::GetGridNodeWithStack(const Stack* stack) const {
    // Turned away here so that null is never compared with the content of empty nodes.
    if (!stack) return nullptr;
    for (GridNode* node : NodesWithStacks())
        if (node->Content.Get() == stack) return node;
    // The first pass skips stacks without blocks; this one covers every node and finds those.
    for (const auto& node : grid)
        if (node->Content.Get() == stack) return node.get();
    return nullptr;
}

std::vector<GridNode*> GridManager::GetNodesInBombRadius(const GridNode* myGridNode) const {
    std::vector<GridNode*> reached;
    if (!myGridNode) return reached;
    // The centre is included (dx = dy = 0). Around corner (0, 0) only four of the nine positions
    // pass IsInGrid.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const int x = myGridNode->X + dx;
            const int y = myGridNode->Y + dy;
            if (!IsInGrid(x, y)) continue;
            GridNode* node = NodeAt(x, y);
            if (node->HasStack() || node->HasBox()) reached.push_back(node);
        }
    }
    return reached;
}

}  // namespace Stackfold
