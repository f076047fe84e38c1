// The searches themselves live in BoardSearches.h; here they run on the live grid.
#include "game/board/GridSearch.h"

#include "configuration/GameplayConfiguration.h"
#include "game/board/BoardSearches.h"
#include "game/board/GridManager.h"
#include "game/board/GridNode.h"
#include "game/board/Stack.h"

namespace Stackfold {

namespace {

// The live grid as the searches see it: nodes by pointer.
struct LiveBoard {
    using Node = GridNode*;
    // Stands for "no node", and is what NeighbourInDirection gives at an edge, beside a hole or
    // for Static.
    static constexpr Node Null = nullptr;

    // Returns the node's own list by reference, in its wired order of left, right, down, up, so a
    // search must not hold it beyond the life of the board.
    const std::vector<GridNode*>& Neighbors(Node node) const { return node->Neighbors; }
    bool HasStack(Node node) const { return node->HasStack(); }
    bool HasBox(Node node) const { return node->HasBox(); }
    // Count and TopColor dereference the content, so they may be asked only of a node for which
    // HasStack is true.
    int Count(Node node) const { return node->Content->Count(); }
    MatColor TopColor(Node node) const { return node->Content->GetTopColor(); }
    const glm::vec3& Position(Node node) const { return node->Position; }
    Node NeighbourInDirection(Node node, UnfoldDirection direction) const {
        return node->GetNeighbourInDirection(direction);
    }
};

// Turns the search's steps into the pairs callers use, keeping their order. The result always
// holds a list, possibly an empty one, so "no steps" stays distinct from the nullopt of a refused
// call.
UnfoldPairs ToPairs(const BoardSearches::Steps<GridNode*>& steps) {
    NodePairs pairs;
    pairs.reserve(steps.size());
    for (const auto& step : steps) pairs.push_back({step.from, step.to});
    return pairs;
}

}  // namespace

// Only the GetNodesToMerge without arguments needs these pointers; the static searches work
// without an instance.
void GridSearch::DependencyInjection(GameplayConfiguration* gameplay, GridManager* grid) {
    gameplayConfiguration = gameplay;
    gridManager = grid;
}

// For a stack of 4 blocks the caller passes 3, as the header counts only the blocks to place. The
// null check comes first in each of these wrappers because the searches start from the node
// itself. LiveBoard has no state, so a temporary is enough for each call.
UnfoldPairs GridSearch::GetRandomNodesToFill(GridNode* startNode, int stackCount) {
    if (!startNode) return std::nullopt;
    return ToPairs(BoardSearches::RandomNodesToFill(LiveBoard{}, startNode, stackCount));
}

UnfoldPairs GridSearch::GetClosestNodesToFill(GridNode* startNode, int stackCount) {
    if (!startNode) return std::nullopt;
    return ToPairs(BoardSearches::ClosestNodesToFill(LiveBoard{}, startNode, stackCount));
}

// This and the next three wrappers differ only in the search they call; the direction is handed on
// unchanged.
UnfoldPairs GridSearch::GetOneDirectionNodesToFill(GridNode* startNode, int stackCount,
                                                   UnfoldDirection unfoldDirection) {
    if (!startNode) return std::nullopt;
    return ToPairs(
        BoardSearches::OneDirectionNodesToFill(LiveBoard{}, startNode, stackCount, unfoldDirection));
}

UnfoldPairs GridSearch::GetOneDirectionNodesAndFall(GridNode* startNode, int stackCount,
                                                    UnfoldDirection unfoldDirection) {
    if (!startNode) return std::nullopt;
    return ToPairs(
        BoardSearches::OneDirectionNodesAndFall(LiveBoard{}, startNode, stackCount, unfoldDirection));
}

UnfoldPairs GridSearch::GetOneDirectionNodesAndStack(GridNode* startNode, int stackCount,
                                                     UnfoldDirection unfoldDirection) {
    if (!startNode) return std::nullopt;
    return ToPairs(
        BoardSearches::OneDirectionNodesAndStack(LiveBoard{}, startNode, stackCount, unfoldDirection));
}

UnfoldPairs GridSearch::GetOneDirectionNodesStackAndFall(GridNode* startNode, int stackCount,
                                                         UnfoldDirection unfoldDirection) {
    if (!startNode) return std::nullopt;
    return ToPairs(
        BoardSearches::OneDirectionNodesStackAndFall(LiveBoard{}, startNode, stackCount, unfoldDirection));
}

UnfoldPairs GridSearch::GetNodesToFill(UnfoldMode mode, GridNode* startNode, int stackCount,
                                       UnfoldDirection unfoldDirection) {
    // The mode is checked here because ToPairs always yields a list: without the check an unknown
    // value could not come back as none.
    if (!startNode || !BoardSearches::IsKnownUnfoldMode(mode)) return std::nullopt;
    return ToPairs(BoardSearches::NodesToFill(LiveBoard{}, mode, startNode, stackCount, unfoldDirection));
}

// Needs DependencyInjection first. Nodes() passes the whole board, holes included, column by
// column, so the groups are looked for in the same order on every call.
std::vector<GridNode*> GridSearch::GetNodesToMerge() const {
    return GetNodesToMerge(gridManager->Nodes(), gameplayConfiguration->PlayedMergeCount());
}

// Takes the merge size as an argument and touches no member, so it can run on part of a board. The
// order of the list matters, as the nodes are examined in it.
std::vector<GridNode*> GridSearch::GetNodesToMerge(const std::vector<GridNode*>& nodes, int mergeCount) {
    return BoardSearches::NodesToMerge(LiveBoard{}, nodes, mergeCount);
}

// The result comes back through visited, which the caller owns. The colour is passed separately
// and is not read from the node here, so the caller decides which one the group must show.
void GridSearch::BFS(GridNode* node, MatColor currentColor, std::vector<GridNode*>& visited) {
    BoardSearches::ConnectedSameTop(LiveBoard{}, node, currentColor, visited);
}

}  // namespace Stackfold
