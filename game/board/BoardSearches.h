// The unfold searches and the merge-group search, written once over any board that answers a few
// questions about its nodes. GridSearch runs them on the live grid, DropForecast on its copy of the
// board, so a forecast picks exactly the nodes the drop will. A board type provides:
//   Node                          a cheap handle (a pointer or an index), Board::Null for none
//   Neighbors(n)                  the playable neighbours, left, right, down, up
//   HasStack(n), HasBox(n), Count(n), TopColor(n), Position(n), NeighbourInDirection(n, d)
// Lists are small (a board has at most a few dozen nodes), so plain vectors with linear membership
// tests are the clearest tool. The spreading searches draw from Engine::Random.
#pragma once

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "configuration/vocabulary/MatColor.h"
#include "configuration/vocabulary/UnfoldDirection.h"
#include "configuration/vocabulary/UnfoldMode.h"
#include "engine/core/Random.h"

namespace Stackfold::BoardSearches {

// One step of an unfolding on a board of handles (NodePair on the live grid).
template <class Node>
struct Step {
    Node from;
    Node to;
};

template <class Node>
using Steps = std::vector<Step<Node>>;

// The merge search examines at most this many seeds per call.
inline constexpr int MaxMergeSeeds = 200;

namespace Detail {

template <class Node>
bool Contains(const std::vector<Node>& list, Node node) {
    return std::find(list.begin(), list.end(), node) != list.end();
}

// Appends the new nodes, keeping only the first occurrence of each node in the whole list.
template <class Node>
void AppendDeduplicated(std::vector<Node>& candidates, const std::vector<Node>& added) {
    for (Node node : added)
        if (!Contains(candidates, node)) candidates.push_back(node);
}

template <class Board, class Node = typename Board::Node>
std::vector<Node> NeighborsWithStack(const Board& board, Node node, const std::vector<Node>& visited,
                                     bool withStack) {
    std::vector<Node> found;
    for (Node neighbor : board.Neighbors(node))
        if (board.HasStack(neighbor) == withStack && !Contains(visited, neighbor)) found.push_back(neighbor);
    return found;
}

// Removes and returns the candidate nearest to `point`; the first in the list among equals.
template <class Board, class Metric, class Node = typename Board::Node>
Node TakeNearest(const Board& board, std::vector<Node>& candidates, const glm::vec3& point, Metric metric) {
    auto nearest = candidates.begin();
    float best = metric(point, board.Position(*nearest));
    for (auto it = std::next(candidates.begin()); it != candidates.end(); ++it) {
        const float distance = metric(point, board.Position(*it));
        if (distance < best) {
            best = distance;
            nearest = it;
        }
    }
    Node taken = *nearest;
    candidates.erase(nearest);
    return taken;
}

template <class Node>
Node TakeRandom(std::vector<Node>& candidates) {
    const auto index = static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())));
    Node taken = candidates[index];
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
    return taken;
}

// A random neighbour of `to` that the unfolding already reached: where its block comes from.
template <class Board, class Node = typename Board::Node>
Node RandomVisitedNeighbor(const Board& board, Node to, const std::vector<Node>& visited) {
    std::vector<Node> reached;
    for (Node neighbor : board.Neighbors(to))
        if (Contains(visited, neighbor)) reached.push_back(neighbor);
    // Candidates are always next to a visited node, so `reached` is never empty in play.
    if (reached.empty()) return visited.back();
    return reached[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(reached.size())))];
}

template <class Node>
void KeepFirst(Steps<Node>& steps, int stackCount) {
    const auto keep = static_cast<size_t>(std::max(stackCount, 0));
    if (steps.size() > keep) steps.resize(keep);
}

// The spreading searches differ only in how they pick the next target.
template <class Board, class PickTarget, class Node = typename Board::Node>
Steps<Node> Spread(const Board& board, Node startNode, int stackCount, PickTarget pickTarget) {
    std::vector<Node> visited{startNode};
    std::vector<Node> candidates = NeighborsWithStack(board, startNode, visited, false);
    Steps<Node> result;
    while (static_cast<int>(result.size()) < stackCount && !candidates.empty()) {
        Node to = pickTarget(candidates);
        Node from = RandomVisitedNeighbor(board, to, visited);
        result.push_back({from, to});
        visited.push_back(to);
        AppendDeduplicated(candidates, NeighborsWithStack(board, to, visited, false));
    }
    return result;
}

// A straight line from the start node in the direction, while `stopsAt` lets it go on.
template <class Board, class StopsAt, class Node = typename Board::Node>
Steps<Node> Line(const Board& board, UnfoldDirection direction, std::vector<Node>& visited, StopsAt stopsAt) {
    Steps<Node> result;
    for (Node to = board.NeighbourInDirection(visited.back(), direction); to != Board::Null;
         to = board.NeighbourInDirection(visited.back(), direction)) {
        if (stopsAt(to)) break;
        result.push_back({visited.back(), to});
        visited.push_back(to);
    }
    return result;
}

inline float SquaredDistance(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

inline float Distance(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(a, b);
}

}  // namespace Detail

// stackCount is the number of blocks to place (the unfolding stack's count - 1); startNode is not Null.
template <class Board, class Node = typename Board::Node>
Steps<Node> RandomNodesToFill(const Board& board, Node startNode, int stackCount) {
    return Detail::Spread(board, startNode, stackCount,
                          [](std::vector<Node>& candidates) { return Detail::TakeRandom(candidates); });
}

template <class Board, class Node = typename Board::Node>
Steps<Node> ClosestNodesToFill(const Board& board, Node startNode, int stackCount) {
    const glm::vec3 start = board.Position(startNode);
    return Detail::Spread(board, startNode, stackCount, [&board, start](std::vector<Node>& candidates) {
        return Detail::TakeNearest(board, candidates, start, Detail::SquaredDistance);
    });
}

template <class Board, class Node = typename Board::Node>
Steps<Node> OneDirectionNodesToFill(const Board& board, Node startNode, int stackCount,
                                    UnfoldDirection direction) {
    std::vector<Node> visited{startNode};
    // The straight part goes to the edge whatever stands on the nodes and however many blocks there are.
    Steps<Node> result = Detail::Line(board, direction, visited, [](Node) { return false; });

    // Then spread from the line's end, free nodes first.
    std::vector<Node> candidates = Detail::NeighborsWithStack(board, visited.back(), visited, false);
    Detail::AppendDeduplicated(candidates, Detail::NeighborsWithStack(board, visited.back(), visited, true));
    while (static_cast<int>(result.size()) < stackCount && !candidates.empty()) {
        Node last = visited.back();
        Node to = Detail::TakeNearest(board, candidates, board.Position(last), Detail::Distance);
        result.push_back({last, to});
        visited.push_back(to);
        Detail::AppendDeduplicated(candidates, Detail::NeighborsWithStack(board, to, visited, false));
    }
    Detail::KeepFirst(result, stackCount);
    return result;
}

template <class Board, class Node = typename Board::Node>
Steps<Node> OneDirectionNodesAndFall(const Board& board, Node startNode, int stackCount,
                                     UnfoldDirection direction) {
    std::vector<Node> visited{startNode};
    Steps<Node> result = Detail::Line(board, direction, visited, [](Node) { return false; });
    Detail::KeepFirst(result, stackCount);
    return result;
}

template <class Board, class Node = typename Board::Node>
Steps<Node> OneDirectionNodesAndStack(const Board& board, Node startNode, int stackCount,
                                      UnfoldDirection direction) {
    std::vector<Node> visited{startNode};
    Steps<Node> result =
        Detail::Line(board, direction, visited, [&board](Node to) { return board.HasStack(to); });
    if (result.empty()) result.push_back({startNode, startNode});
    Detail::KeepFirst(result, stackCount);
    return result;
}

template <class Board, class Node = typename Board::Node>
Steps<Node> OneDirectionNodesStackAndFall(const Board& board, Node startNode, int stackCount,
                                          UnfoldDirection direction) {
    std::vector<Node> visited{startNode};
    Steps<Node> result = Detail::Line(board, direction, visited,
                                      [&board](Node to) { return board.HasStack(to) || board.HasBox(to); });
    if (result.empty()) result.push_back({startNode, startNode});
    Detail::KeepFirst(result, stackCount);
    return result;
}

// Whether `mode` is one of the six unfold modes.
inline bool IsKnownUnfoldMode(UnfoldMode mode) {
    const auto value = static_cast<int>(mode);
    return value >= static_cast<int>(UnfoldMode::Random) &&
           value <= static_cast<int>(UnfoldMode::OneDirectionAndStackAndFall);
}

// The search of `mode` (a known one) from startNode (not Null).
template <class Board, class Node = typename Board::Node>
Steps<Node> NodesToFill(const Board& board, UnfoldMode mode, Node startNode, int stackCount,
                        UnfoldDirection direction) {
    switch (mode) {
        case UnfoldMode::Random:
            return RandomNodesToFill(board, startNode, stackCount);
        case UnfoldMode::Closest:
            return ClosestNodesToFill(board, startNode, stackCount);
        case UnfoldMode::OneDirection:
            return OneDirectionNodesToFill(board, startNode, stackCount, direction);
        case UnfoldMode::OneDirectionAndFall:
            return OneDirectionNodesAndFall(board, startNode, stackCount, direction);
        case UnfoldMode::OneDirectionAndStack:
            return OneDirectionNodesAndStack(board, startNode, stackCount, direction);
        case UnfoldMode::OneDirectionAndStackAndFall:
            return OneDirectionNodesStackAndFall(board, startNode, stackCount, direction);
    }
    return {};
}

// Grows `visited` with the nodes connected to `node` whose stacks show currentColor on top.
template <class Board, class Node = typename Board::Node>
void ConnectedSameTop(const Board& board, Node node, MatColor currentColor, std::vector<Node>& visited) {
    if (Detail::Contains(visited, node) || board.TopColor(node) != currentColor) return;
    visited.push_back(node);
    for (Node neighbor : board.Neighbors(node))
        if (board.HasStack(neighbor) && !board.HasBox(neighbor))
            ConnectedSameTop(board, neighbor, currentColor, visited);
}

// The groups of at least mergeCount nodes that merge now, one after another, each in the order
// the search reached it; `nodes` in enumeration order.
template <class Board, class NodeRange, class Node = typename Board::Node>
std::vector<Node> NodesToMerge(const Board& board, const NodeRange& nodes, int mergeCount) {
    // Stacks inside boxes neither merge nor connect; an empty stack has no colour to collect.
    std::vector<Node> candidates;
    for (Node node : nodes)
        if (board.HasStack(node) && !board.HasBox(node) && board.Count(node) > 0) candidates.push_back(node);

    std::vector<Node> result;
    for (int seeds = 0; seeds < MaxMergeSeeds && !candidates.empty(); ++seeds) {
        Node seed = candidates.front();
        std::vector<Node> group;
        ConnectedSameTop(board, seed, board.TopColor(seed), group);
        if (static_cast<int>(group.size()) >= mergeCount)
            result.insert(result.end(), group.begin(), group.end());
        std::erase_if(candidates, [&group](Node node) { return Detail::Contains(group, node); });
    }
    return result;
}

}  // namespace Stackfold::BoardSearches
