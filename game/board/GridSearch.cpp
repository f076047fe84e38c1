// The six unfold searches and the merge-group search. Lists are small (a board has at most a few
// dozen nodes), so plain vectors with linear membership tests are the clearest tool.
#include "game/board/GridSearch.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "configuration/GameplayConfiguration.h"
#include "engine/core/Random.h"
#include "game/board/GridManager.h"
#include "game/board/GridNode.h"
#include "game/board/Stack.h"

namespace Stackfold {

namespace {

using NodeList = std::vector<GridNode*>;

bool Contains(const NodeList& list, const GridNode* node) {
    return std::find(list.begin(), list.end(), node) != list.end();
}

// Appends the new nodes, keeping only the first occurrence of each node in the whole list.
void AppendDeduplicated(NodeList& candidates, const NodeList& added) {
    for (GridNode* node : added)
        if (!Contains(candidates, node)) candidates.push_back(node);
}

NodeList NeighborsWithoutStack(const GridNode* node, const NodeList& visited) {
    NodeList found;
    for (GridNode* neighbor : node->Neighbors)
        if (!neighbor->HasStack() && !Contains(visited, neighbor)) found.push_back(neighbor);
    return found;
}

NodeList NeighborsWithStack(const GridNode* node, const NodeList& visited) {
    NodeList found;
    for (GridNode* neighbor : node->Neighbors)
        if (neighbor->HasStack() && !Contains(visited, neighbor)) found.push_back(neighbor);
    return found;
}

// Removes and returns the candidate nearest to `point`; the first in the list among equals.
template <class Metric>
GridNode* TakeNearest(NodeList& candidates, const glm::vec3& point, Metric metric) {
    auto nearest = candidates.begin();
    float best = metric(point, (*nearest)->Position);
    for (auto it = std::next(candidates.begin()); it != candidates.end(); ++it) {
        const float distance = metric(point, (*it)->Position);
        if (distance < best) {
            best = distance;
            nearest = it;
        }
    }
    GridNode* taken = *nearest;
    candidates.erase(nearest);
    return taken;
}

GridNode* TakeRandom(NodeList& candidates) {
    const auto index = static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())));
    GridNode* taken = candidates[index];
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
    return taken;
}

// A random neighbour of `to` that the unfolding already reached: where its block comes from.
GridNode* RandomVisitedNeighbor(const GridNode* to, const NodeList& visited) {
    NodeList reached;
    for (GridNode* neighbor : to->Neighbors)
        if (Contains(visited, neighbor)) reached.push_back(neighbor);
    // Candidates are always next to a visited node, so `reached` is never empty in play.
    if (reached.empty()) return visited.back();
    return reached[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(reached.size())))];
}

void KeepFirst(NodePairs& pairs, int stackCount) {
    const auto keep = static_cast<size_t>(std::max(stackCount, 0));
    if (pairs.size() > keep) pairs.resize(keep);
}

// The spreading searches differ only in how they pick the next target.
template <class PickTarget>
UnfoldPairs Spread(GridNode* startNode, int stackCount, PickTarget pickTarget) {
    if (!startNode) return std::nullopt;
    NodeList visited{startNode};
    NodeList candidates = NeighborsWithoutStack(startNode, visited);
    NodePairs result;
    while (static_cast<int>(result.size()) < stackCount && !candidates.empty()) {
        GridNode* to = pickTarget(candidates);
        GridNode* from = RandomVisitedNeighbor(to, visited);
        result.push_back({from, to});
        visited.push_back(to);
        AppendDeduplicated(candidates, NeighborsWithoutStack(to, visited));
    }
    return result;
}

// A straight line from the start node in the direction, while `stopsAt` lets it go on.
template <class StopsAt>
NodePairs Line(UnfoldDirection unfoldDirection, NodeList& visited, StopsAt stopsAt) {
    NodePairs result;
    while (GridNode* to = visited.back()->GetNeighbourInDirection(unfoldDirection)) {
        if (stopsAt(to)) break;
        result.push_back({visited.back(), to});
        visited.push_back(to);
    }
    return result;
}

float SquaredDistance(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

float Distance(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(a, b);
}

}  // namespace

void GridSearch::DependencyInjection(GameplayConfiguration* gameplay, GridManager* grid) {
    gameplayConfiguration = gameplay;
    gridManager = grid;
}

UnfoldPairs GridSearch::GetRandomNodesToFill(GridNode* startNode, int stackCount) {
    return Spread(startNode, stackCount, [](NodeList& candidates) { return TakeRandom(candidates); });
}

UnfoldPairs GridSearch::GetClosestNodesToFill(GridNode* startNode, int stackCount) {
    if (!startNode) return std::nullopt;
    const glm::vec3 start = startNode->Position;
    return Spread(startNode, stackCount,
                  [start](NodeList& candidates) { return TakeNearest(candidates, start, SquaredDistance); });
}

UnfoldPairs GridSearch::GetOneDirectionNodesToFill(GridNode* startNode, int stackCount,
                                                   UnfoldDirection unfoldDirection) {
    if (!startNode) return std::nullopt;
    NodeList visited{startNode};
    // The straight part goes to the edge whatever stands on the nodes and however many blocks there are.
    NodePairs result = Line(unfoldDirection, visited, [](const GridNode*) { return false; });

    // Then spread from the line's end, free nodes first.
    NodeList candidates = NeighborsWithoutStack(visited.back(), visited);
    AppendDeduplicated(candidates, NeighborsWithStack(visited.back(), visited));
    while (static_cast<int>(result.size()) < stackCount && !candidates.empty()) {
        GridNode* last = visited.back();
        GridNode* to = TakeNearest(candidates, last->Position, Distance);
        result.push_back({last, to});
        visited.push_back(to);
        AppendDeduplicated(candidates, NeighborsWithoutStack(to, visited));
    }
    KeepFirst(result, stackCount);
    return result;
}

UnfoldPairs GridSearch::GetOneDirectionNodesAndFall(GridNode* startNode, int stackCount,
                                                    UnfoldDirection unfoldDirection) {
    if (!startNode) return std::nullopt;
    NodeList visited{startNode};
    NodePairs result = Line(unfoldDirection, visited, [](const GridNode*) { return false; });
    KeepFirst(result, stackCount);
    return result;
}

UnfoldPairs GridSearch::GetOneDirectionNodesAndStack(GridNode* startNode, int stackCount,
                                                     UnfoldDirection unfoldDirection) {
    if (!startNode) return std::nullopt;
    NodeList visited{startNode};
    NodePairs result = Line(unfoldDirection, visited, [](const GridNode* to) { return to->HasStack(); });
    if (result.empty()) result.push_back({startNode, startNode});
    KeepFirst(result, stackCount);
    return result;
}

UnfoldPairs GridSearch::GetOneDirectionNodesStackAndFall(GridNode* startNode, int stackCount,
                                                         UnfoldDirection unfoldDirection) {
    if (!startNode) return std::nullopt;
    NodeList visited{startNode};
    NodePairs result =
        Line(unfoldDirection, visited, [](const GridNode* to) { return to->HasStack() || to->HasBox(); });
    if (result.empty()) result.push_back({startNode, startNode});
    KeepFirst(result, stackCount);
    return result;
}

UnfoldPairs GridSearch::GetNodesToFill(UnfoldMode mode, GridNode* startNode, int stackCount,
                                       UnfoldDirection unfoldDirection) {
    switch (mode) {
        case UnfoldMode::Random:
            return GetRandomNodesToFill(startNode, stackCount);
        case UnfoldMode::Closest:
            return GetClosestNodesToFill(startNode, stackCount);
        case UnfoldMode::OneDirection:
            return GetOneDirectionNodesToFill(startNode, stackCount, unfoldDirection);
        case UnfoldMode::OneDirectionAndFall:
            return GetOneDirectionNodesAndFall(startNode, stackCount, unfoldDirection);
        case UnfoldMode::OneDirectionAndStack:
            return GetOneDirectionNodesAndStack(startNode, stackCount, unfoldDirection);
        case UnfoldMode::OneDirectionAndStackAndFall:
            return GetOneDirectionNodesStackAndFall(startNode, stackCount, unfoldDirection);
    }
    return std::nullopt;
}

std::vector<GridNode*> GridSearch::GetNodesToMerge() const {
    return GetNodesToMerge(gridManager->Nodes(), gameplayConfiguration->PlayedMergeCount());
}

std::vector<GridNode*> GridSearch::GetNodesToMerge(const std::vector<GridNode*>& nodes, int mergeCount) {
    // Stacks inside boxes neither merge nor connect; an empty stack has no colour to collect.
    NodeList candidates;
    for (GridNode* node : nodes)
        if (node->HasStack() && !node->HasBox() && node->Content->Count() > 0) candidates.push_back(node);

    NodeList result;
    for (int seeds = 0; seeds < MaxMergeSeeds && !candidates.empty(); ++seeds) {
        GridNode* seed = candidates.front();
        NodeList group;
        BFS(seed, seed->Content->GetTopColor(), group);
        if (static_cast<int>(group.size()) >= mergeCount)
            result.insert(result.end(), group.begin(), group.end());
        std::erase_if(candidates, [&group](const GridNode* node) { return Contains(group, node); });
    }
    return result;
}

void GridSearch::BFS(GridNode* node, MatColor currentColor, std::vector<GridNode*>& visited) {
    if (Contains(visited, node) || node->Content->GetTopColor() != currentColor) return;
    visited.push_back(node);
    for (GridNode* neighbor : node->Neighbors)
        if (neighbor->HasStack() && !neighbor->HasBox()) BFS(neighbor, currentColor, visited);
}

}  // namespace Stackfold
