// What the bot reads off a forecast board to weigh a move: the connected groups of same-coloured
// tops (about to merge), and the bomb's blast. Drops themselves are forecast exactly by the game's
// own ForecastBoard (game/board/DropForecast.h); every move is then played by the real game, whose
// outcome is what the bot reports.
#pragma once

#include <cstdint>
#include <vector>

#include "game/board/DropForecast.h"

namespace Stackfold::Tools {

class BotGame;

constexpr std::size_t ColorSlots = ForecastColorSlots;

ForecastBoard ReadBoard(const BotGame& game);
ForecastStack ReadDockStack(const BotGame& game, int slot);

// The connected groups of nodes that show the same top colour. Found again after every change of
// the board, into the same vectors: a search after the first allocates nothing.
class BoardGroups {
public:
    void Find(const ForecastBoard& board);
    // The size of the group of a node (ForecastBoard::Index), 0 where the node shows no colour.
    int SizeAt(int node) const { return sizeAt[static_cast<std::size_t>(node)]; }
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

// What a weighed move gives, and the board's groups after it.
struct Forecast {
    DropOutcome outcome;
    BoardGroups groups;
};

// Forecasts the drop of `stack` on (x, y) into `board` and `forecast`; false, both untouched, when
// the game would refuse it.
bool Drop(ForecastBoard& board, const ForecastStack& stack, int x, int y, Forecast& forecast);

// The bomb on node (x, y): every stack of the 3 x 3 square around it goes, its top block
// collected; a box there takes a hit instead, keeping what it holds. False, the board and
// forecast untouched, when the square holds no stack and no box. A rough picture of the bomb:
// the blast's chained unfolds are left out.
bool Blast(ForecastBoard& board, int x, int y, Forecast& forecast);

}  // namespace Stackfold::Tools
