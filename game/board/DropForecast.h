// The exact forecast of a drop: what the board looks like once a stack dropped on a free node has
// unfolded, merged until quiet and set off every chained unfold, and what the move gave (merges and
// the goals' credit, collected blocks, box hits, fallen blocks). It copies the board into flat
// memory and runs the game's own unfold and merge searches (BoardSearches.h) over the copy in the
// order the move does, so a forecast and the real drop agree node for node. Hints, the level
// generator and the bot weigh drops with it; the game never asks it.
//
//   ForecastBoard board = ForecastBoard::Read(grid, gameplay);
//   if (std::optional<DropOutcome> outcome = board.Drop(ForecastStack::Of(stack), x, y)) ...
//
// A board is a value: copy it to weigh another drop. Drops on the copy never touch the game.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "configuration/vocabulary/MatColor.h"
#include "configuration/vocabulary/UnfoldDirection.h"
#include "configuration/vocabulary/UnfoldMode.h"
#include "game/board/BoardSearches.h"

namespace Stackfold {

class GameplayConfiguration;
class GridManager;
class Stack;

// One slot per MatColor value.
inline constexpr std::size_t ForecastColorSlots = static_cast<std::size_t>(MatColor::Box) + 1;

// The colours of one stack, bottom first, held inline so that copying a board allocates nothing.
class BlockPile {
public:
    static constexpr int Capacity = 62;

    bool empty() const { return count == 0; }
    int size() const { return count; }
    MatColor operator[](int i) const { return static_cast<MatColor>(colors[static_cast<std::size_t>(i)]); }
    MatColor back() const { return (*this)[count - 1]; }
    // A pile beyond Capacity keeps its top blocks and remembers that it lost some (Overflowed).
    void push_back(MatColor color);
    MatColor pop_back() { return (*this)[--count]; }
    void clear() { count = 0; }
    bool Overflowed() const { return overflowed; }

private:
    std::array<std::uint8_t, Capacity> colors{};
    std::uint8_t count = 0;
    bool overflowed = false;
};

// A stack as the forecast drops it: its blocks and its direction.
struct ForecastStack {
    BlockPile Blocks;
    UnfoldDirection Direction = UnfoldDirection::Static;

    static ForecastStack Of(const Stack& stack);
};

// One node of the copied board.
struct ForecastNode {
    int X = 0;
    int Y = 0;
    glm::vec3 Position{0.0f};
    // False for a hole.
    bool IsEnabled = false;
    // A stack stands here (inside the box, when there is one); it may hold no block.
    bool HasStack = false;
    BlockPile Blocks;
    UnfoldDirection Direction = UnfoldDirection::Static;
    bool HasBox = false;
    // Hits the box still takes; one more hit breaks a box at 1 or below.
    int BoxPower = 0;

    // Room for a dropped stack: playable and holding neither a stack nor a box.
    bool IsFree() const { return IsEnabled && !HasStack && !HasBox; }
    // Shows a colour that can join a merge group.
    bool Shows() const { return HasStack && !HasBox && !Blocks.empty(); }
    MatColor TopColor() const { return Blocks.empty() ? MatColor::None : Blocks.back(); }

private:
    friend class ForecastBoard;
    // The playable neighbours as node indices, left, right, down, up.
    std::array<int, 4> neighbors{};
    int neighborCount = 0;
};

// The rules of the move that the forecast follows, as the gameplay configuration sets them.
struct DropRules {
    UnfoldMode Mode = UnfoldMode::OneDirectionAndStack;
    bool FlipAnimation = true;
    int MergeCount = 8;
    bool MergeAllInStack = false;

    static DropRules From(const GameplayConfiguration& gameplay);
};

// What one drop gave, chained unfolds included.
struct DropOutcome {
    // Blocks taken off the board by merges, per MatColor value.
    std::array<int, ForecastColorSlots> Collected{};
    // What the merge messages tell the goals: per step, its node count under the colour of the
    // group found first.
    std::array<int, ForecastColorSlots> GoalCredit{};
    // Merge steps (one message each), and those counted towards the move's combo.
    int Merges = 0;
    int Combo = 0;
    // Hits on standing boxes, and the boxes those hits broke.
    int BoxHits = 0;
    int BoxesOpened = 0;
    // Leftover blocks that fell off the board.
    int Fallen = 0;
    // The drop's own unfold and each chained one.
    int Unfolds = 0;
    // False when the game's draws cannot be foreseen: in the Random mode, an unfold that follows
    // a merge (the merge's effects draw from the same generator first); also for a stack taller
    // than a pile holds or a chain that never ends.
    bool Exact = true;
};

class ForecastBoard {
public:
    // The board at rest, and the rules of the gameplay configuration.
    static ForecastBoard Read(const GridManager& grid, const GameplayConfiguration& gameplay);
    // An empty board of that size (every node playable), for tools that build boards themselves.
    ForecastBoard(int width, int height, const DropRules& rules);
    ForecastBoard() = default;

    int Width() const { return width; }
    int Height() const { return height; }
    const DropRules& Rules() const { return rules; }
    DropRules& Rules() { return rules; }
    bool IsInGrid(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Nodes are stored column by column, as the grid enumerates them.
    int Index(int x, int y) const { return x * height + y; }
    ForecastNode& At(int x, int y) { return nodes[static_cast<std::size_t>(Index(x, y))]; }
    const ForecastNode& At(int x, int y) const { return nodes[static_cast<std::size_t>(Index(x, y))]; }
    const std::vector<ForecastNode>& Nodes() const { return nodes; }
    // Makes node (x, y) a hole or playable again, rewiring the neighbours.
    void SetEnabled(int x, int y, bool enabled);
    int FreeCount() const;
    int PlayableCount() const;

    // Drops the stack on free node (x, y) and plays the move to its end. None, and the board
    // untouched, where the game would send the stack back: a node outside the grid or not free, an
    // unknown unfold mode. The generator of Engine::Random is left where it was (a Random-mode
    // forecast draws what the drop will draw next).
    std::optional<DropOutcome> Drop(const ForecastStack& stack, int x, int y);

    // --- the board as the searches see it (BoardSearches.h)
    using Node = int;
    static constexpr Node Null = -1;
    std::span<const int> Neighbors(Node node) const {
        const ForecastNode& n = nodes[static_cast<std::size_t>(node)];
        return {n.neighbors.data(), static_cast<std::size_t>(n.neighborCount)};
    }
    bool HasStack(Node node) const { return nodes[static_cast<std::size_t>(node)].HasStack; }
    bool HasBox(Node node) const { return nodes[static_cast<std::size_t>(node)].HasBox; }
    int Count(Node node) const { return nodes[static_cast<std::size_t>(node)].Blocks.size(); }
    MatColor TopColor(Node node) const { return nodes[static_cast<std::size_t>(node)].TopColor(); }
    const glm::vec3& Position(Node node) const { return nodes[static_cast<std::size_t>(node)].Position; }
    Node NeighbourInDirection(Node node, UnfoldDirection direction) const;

    // A chained unfold past this many ends the forecast (a board that never settles).
    static constexpr int MaxUnfolds = 1000;
    // Merges counted per unfold; the game's merge loop stops after this many.
    static constexpr int MaxMergesPerUnfold = 20;

private:
    ForecastNode& NodeAt(Node node) { return nodes[static_cast<std::size_t>(node)]; }
    void WireNeighbors();
    // Plays one unfold of the stack on `start` along the search's steps, leftovers included.
    void Unfold(Node start, const BoardSearches::Steps<Node>& steps, UnfoldDirection direction,
                DropOutcome& outcome);
    bool PilesLeftovers(Node lastTarget, bool noTargets, UnfoldDirection direction) const;
    // Merge steps until nothing merges; true when something did.
    bool MergeUntilQuiet(DropOutcome& outcome);
    Node NextChainedNode() const;
    void Play(Node start, const ForecastStack& stack, DropOutcome& outcome);

    int width = 0;
    int height = 0;
    DropRules rules;
    std::vector<ForecastNode> nodes;  // column by column
    // Every node index in order, for the merge search.
    std::vector<int> order;
};

}  // namespace Stackfold
