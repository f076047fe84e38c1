// How the bot picks its next move: random (any dock stack on any free node), greedy (the drop
// whose forecast collects most of what the goals still need and keeps the board open), lookahead
// (greedy over two drops of the current dock) and planner (a search over the order and the nodes
// of every stack left in the dock, as deep as the dock and the moves go, within a budget of
// forecasts per move, that weighs the goals' progress along the way and the board it leaves); and,
// for a bot that uses boosters, when a drop loses and where a bomb does the most good.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "configuration/vocabulary/EnumText.h"

namespace Stackfold::Tools {
enum class BotPolicy { Random, Greedy, Lookahead, Planner };
}  // namespace Stackfold::Tools

template <>
struct Stackfold::EnumNames<Stackfold::Tools::BotPolicy> {
    static constexpr std::array<std::string_view, 4> Names{"random", "greedy", "lookahead", "planner"};
};

namespace Stackfold::Tools {

class BotGame;

std::optional<BotPolicy> ParseBotPolicy(std::string_view name);
std::string_view BotPolicyName(BotPolicy policy);

struct BotMove {
    int slot = 0;
    int x = 0;
    int y = 0;
};

// The planner's budget: forecasts per move (a count, not a time, so that a seed plays the same game
// on any machine).
inline constexpr int PlannerForecastBudget = 4000;

// None when no dock stack can go anywhere.
std::optional<BotMove> ChooseMove(BotPolicy policy, const BotGame& game, std::mt19937& random);

// How a drop loses the level, as far as the forecast tells. Out of moves: the goals stay unmet
// after the last move, or, in the last few moves, what they still need after the drop is more than
// the moves left bring at `pace` (what the goals got per move so far). Board full: the goals stay
// unmet and no node is free after it.
enum class BotLoss { None, OutOfMoves, BoardFull };
BotLoss HowDropLoses(const BotGame& game, const BotMove& move, float pace);

// Blocks and boxes the goals still need.
int NeedsLeft(const BotGame& game);

struct BotNode {
    int x = 0;
    int y = 0;
};

// The node to bomb against that loss. Out of moves: the blast that collects most of what the goals
// still need (the better board after it on a tie); a full board: the blast that leaves the best
// board (the same worth as a drop's: goals first, then room) among those that free two nodes or
// more. None when no blast does that.
std::optional<BotNode> ChooseBombNode(const BotGame& game, BotLoss loss);

}  // namespace Stackfold::Tools
