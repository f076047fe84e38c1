// Plays one seed to the end and writes what happened.
#include "apps/stackfold-sim/BotRun.h"

#include <chrono>
#include <random>

#include "configuration/vocabulary/EnumText.h"

namespace Stackfold::Tools {

namespace {

// A player short of moves may bomb more than once before the last drop; not without end.
constexpr int MaxBombsPerDrop = 3;

// While the chosen drop loses: one reshuffle of the dock, then bombs as long as one still does
// some good against that loss. Returns the drop to play; none when the level ended.
std::optional<BotMove> RescueWithBoosters(BotGame& game, BotPolicy policy, std::mt19937& random,
                                          std::optional<BotMove> move, float pace) {
    bool reshuffled = false;
    int bombs = 0;
    for (BotLoss loss; move && (loss = HowDropLoses(game, *move, pace)) != BotLoss::None;) {
        if (!reshuffled && game.CanPay(BoosterType::Reshuffle)) {
            reshuffled = true;
            game.UseReshuffle();
        } else if (bombs < MaxBombsPerDrop && game.CanPay(BoosterType::Bomb)) {
            ++bombs;
            const auto node = ChooseBombNode(game, loss);
            if (!node || !game.UseBomb(node->x, node->y)) break;
        } else {
            break;
        }
        if (game.State() != GameState::Gameplay) return std::nullopt;
        move = ChooseMove(policy, game, random);
    }
    return move;
}

}  // namespace

std::optional<BoosterSupply> ParseBoosterSupply(std::string_view name) {
    return Parse<BoosterSupply>(name);
}

std::string_view BoosterSupplyName(BoosterSupply supply) {
    return EnumNames<BoosterSupply>::Names[static_cast<std::size_t>(supply)];
}

BotRunResult PlayOneSeed(const BotLevel& level, BotPolicy policy, std::uint32_t seed, BoosterSupply supply) {
    BotGame game(level, seed, supply);
    // The policy's own draws never touch the game's generator, so the docks depend on the seed alone.
    std::mt19937 random(seed * 2654435761u + 1u);
    const int movesAtStart = game.MovesLeft();
    const int needsAtStart = NeedsLeft(game);
    nlohmann::ordered_json progress = nlohmann::ordered_json::array();
    int refused = 0;
    double playSeconds = 0;
    while (game.State() == GameState::Gameplay) {
        const auto start = std::chrono::steady_clock::now();
        auto move = ChooseMove(policy, game, random);
        if (supply != BoosterSupply::None) {
            const int movesUsed = movesAtStart - game.MovesLeft();
            const float pace =
                movesUsed > 0 ? static_cast<float>(needsAtStart - NeedsLeft(game)) / movesUsed : 0;
            move = RescueWithBoosters(game, policy, random, move, pace);
        }
        if (!move) break;
        const bool taken = game.Play(move->slot, move->x, move->y);
        playSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!taken) {
            // The game did not take the drop: count it, and give up if it keeps refusing.
            if (++refused > 20) break;
            continue;
        }
        progress.push_back(game.GoalProgress());
    }

    BotRunResult result;
    result.moves = movesAtStart - game.MovesLeft();
    result.frames = game.Frames();
    result.playSeconds = playSeconds;
    const BotCounters& counters = game.Counters();
    auto& json = result.json;
    json["level"] = level.file ? level.file->string() : std::to_string(level.progressLevel);
    json["name"] = game.Level().name;
    json["policy"] = BotPolicyName(policy);
    json["seed"] = seed;
    json["won"] = game.State() == GameState::GameOverWin;
    json["state"] = ToString(game.State());
    json["movesUsed"] = result.moves;
    json["movesLeft"] = game.MovesLeft();
    json["merges"] = counters.merges;
    json["mergedBlocks"] = counters.mergedBlocks;
    json["boxesOpened"] = counters.boxesOpened;
    json["boostersUsed"] = counters.bombs + counters.reshuffles;
    json["boosters"] = {{"supply", BoosterSupplyName(supply)}, {"bomb", counters.bombs},
                        {"reshuffle", counters.reshuffles},    {"paidFree", counters.paidFree},
                        {"paidOwned", counters.paidOwned},     {"paidCoins", counters.paidCoins},
                        {"coinsSpent", counters.coinsSpent}};
    json["refusedDrops"] = refused;
    json["goalProgress"] = std::move(progress);
    return result;
}

}  // namespace Stackfold::Tools
