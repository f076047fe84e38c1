// The bot's picture of the board, for choosing moves: each node's blocks, box and direction, read
// from the running game, and a rough forecast of a drop (blocks along the stack's direction, merges
// of connected top colours, box hits). The forecast only ranks candidate moves; every move is then
// played by the real game, whose outcome is what the bot reports. A policy copies the board for
// every drop it weighs, so a board is one flat block of memory: no cell owns an allocation.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "configuration/vocabulary/MatColor.h"
#include "configuration/vocabulary/UnfoldDirection.h"

namespace Stackfold::Tools {

class BotGame;

constexpr std::size_t kColorSlots = static_cast<std::size_t>(MatColor::Box) + 1;

// Blocks bottom first, held inline. Stacks are a few blocks high (a dock stack has at most seven);
// a taller one keeps its top blocks, the only ones a forecast of a few merges reaches.
class BlockPile {
public:
    static constexpr int Capacity = 16;

    bool empty() const { return count == 0; }
    int size() const { return count; }
    MatColor operator[](int i) const { return static_cast<MatColor>(colors[static_cast<std::size_t>(i)]); }
    MatColor back() const { return (*this)[count - 1]; }
    void push_back(MatColor color);
    void pop_back() { --count; }
    void clear() { count = 0; }

private:
    std::array<std::uint8_t, Capacity> colors{};
    int count = 0;
};

struct ModelCell {
    bool playable = false;
    int box = 0;       // power left; 0 for none
    BlockPile blocks;  // bottom first
    bool Free() const { return playable && box == 0 && blocks.empty(); }
    // Shows a colour that can join a group: it has blocks and no box over them.
    bool Shows() const { return box == 0 && !blocks.empty(); }
};

struct ModelStack {
    BlockPile blocks;  // bottom first
    UnfoldDirection direction = UnfoldDirection::Static;
};

class BoardModel;

// The connected groups of nodes that show the same top colour. Found again after every change of
// the board, into the same vectors: a search after the first allocates nothing.
class BoardGroups {
public:
    void Find(const BoardModel& board);
    // The size of the group of a node (BoardModel::Index), 0 where the node shows no colour.
    int SizeAt(std::size_t node) const { return sizeAt[node]; }
    // Per group, in the order of their first nodes.
    const std::vector<int>& Sizes() const { return sizes; }

private:
    std::vector<int> sizeAt;
    std::vector<int> sizes;
    // The top colours (MatColor + 1, 0 for none) on the board with a border of empty nodes, so that a
    // neighbour needs no bounds test; a node is set to 0 once its group has reached it.
    std::vector<std::uint8_t> padded;
    std::vector<int> paddedSize;
    std::vector<int> members;
};

// What a forecast drop gives, and the board's groups after it.
struct Forecast {
    std::array<int, kColorSlots> collected{};  // blocks collected per MatColor value
    int boxesOpened = 0;
    int boxHits = 0;
    int merges = 0;
    BoardGroups groups;
};

class BoardModel {
public:
    static BoardModel Read(const BotGame& game);

    int Width() const { return width; }
    int Height() const { return height; }
    ModelCell& At(int x, int y) { return cells[Index(x, y)]; }
    const ModelCell& At(int x, int y) const { return cells[Index(x, y)]; }
    // Nodes are stored column by column.
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(x * height + y); }
    int FreeCount() const;
    int PlayableCount() const;

    // Drops the stack on free node (x, y), unfolds it along its direction up to the first stack or
    // the edge (leftovers pile onto the last node reached) and merges until nothing merges. The
    // forecast is written over `forecast`, whose memory a policy keeps from one drop to the next.
    void Drop(const ModelStack& stack, int x, int y, Forecast& forecast);
    // The bomb on node (x, y): every stack of the 3 x 3 square around it goes, its top block
    // collected; a box there takes a hit instead, keeping what it holds. False, the board and
    // forecast untouched, when the square holds no stack and no box.
    bool Blast(int x, int y, Forecast& forecast);

    int mergeCount = 5;
    bool mergeAllInStack = true;

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    void Merge(Forecast& forecast);

    int width = 0;
    int height = 0;
    std::vector<ModelCell> cells;  // column by column
};

}  // namespace Stackfold::Tools
