// The bot's picture of the board, for choosing moves: each node's blocks, box and direction, read
// from the running game, and a rough forecast of a drop (blocks along the stack's direction, merges
// of connected top colours, box hits). The forecast only ranks candidate moves; every move is then
// played by the real game, whose outcome is what the bot reports.
#pragma once

#include <vector>

#include "configuration/vocabulary/MatColor.h"
#include "configuration/vocabulary/UnfoldDirection.h"

namespace Stackfold::Tools {

class BotGame;

struct ModelCell {
    bool playable = false;
    int box = 0;                   // power left; 0 for none
    std::vector<MatColor> blocks;  // bottom first
    bool Free() const { return playable && box == 0 && blocks.empty(); }
};

struct ModelStack {
    std::vector<MatColor> blocks;  // bottom first
    UnfoldDirection direction = UnfoldDirection::Static;
};

// What a forecast drop gives.
struct Forecast {
    std::vector<int> collected;  // blocks collected per MatColor value
    int boxesOpened = 0;
    int boxHits = 0;
    int merges = 0;
};

class BoardModel {
public:
    static BoardModel Read(const BotGame& game);

    int Width() const { return width; }
    int Height() const { return height; }
    ModelCell& At(int x, int y) { return cells[static_cast<std::size_t>(x * height + y)]; }
    const ModelCell& At(int x, int y) const { return cells[static_cast<std::size_t>(x * height + y)]; }
    int FreeCount() const;
    int PlayableCount() const;

    // Drops the stack on free node (x, y), unfolds it along its direction up to the first stack or
    // the edge (leftovers pile onto the last node reached) and merges until nothing merges.
    Forecast Drop(const ModelStack& stack, int x, int y);
    // Connected nodes around (x, y) whose stacks show the colour on top (0 for none).
    int GroupSize(int x, int y) const;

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
