// How the bot picks its next move: random (any dock stack on any free node), greedy (the drop
// whose forecast collects most of what the goals still need and keeps the board open) and
// lookahead (greedy over two drops of the current dock).
#pragma once

#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace Stackfold::Tools {

class BotGame;

enum class BotPolicy { Random, Greedy, Lookahead };

std::optional<BotPolicy> ParseBotPolicy(std::string_view name);
std::string_view BotPolicyName(BotPolicy policy);

struct BotMove {
    int slot = 0;
    int x = 0;
    int y = 0;
};

// None when no dock stack can go anywhere.
std::optional<BotMove> ChooseMove(BotPolicy policy, const BotGame& game, std::mt19937& random);

}  // namespace Stackfold::Tools
