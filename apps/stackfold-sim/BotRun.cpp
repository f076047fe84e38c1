// Plays one seed to the end and writes what happened.
#include "apps/stackfold-sim/BotRun.h"

#include <chrono>
#include <random>

#include "configuration/vocabulary/EnumText.h"

namespace Stackfold::Tools {

BotRunResult PlayOneSeed(const BotLevel& level, BotPolicy policy, std::uint32_t seed) {
    BotGame game(level, seed);
    // The policy's own draws never touch the game's generator, so the docks depend on the seed alone.
    std::mt19937 random(seed * 2654435761u + 1u);
    const int movesAtStart = game.MovesLeft();
    nlohmann::ordered_json progress = nlohmann::ordered_json::array();
    int refused = 0;
    double playSeconds = 0;
    while (game.State() == GameState::Gameplay) {
        const auto start = std::chrono::steady_clock::now();
        const auto move = ChooseMove(policy, game, random);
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
    auto& json = result.json;
    json["level"] = level.file ? level.file->string() : std::to_string(level.progressLevel);
    json["name"] = game.Level().name;
    json["policy"] = BotPolicyName(policy);
    json["seed"] = seed;
    json["won"] = game.State() == GameState::GameOverWin;
    json["state"] = ToString(game.State());
    json["movesUsed"] = result.moves;
    json["movesLeft"] = game.MovesLeft();
    json["merges"] = game.Counters().merges;
    json["mergedBlocks"] = game.Counters().mergedBlocks;
    json["boxesOpened"] = game.Counters().boxesOpened;
    json["refusedDrops"] = refused;
    json["goalProgress"] = std::move(progress);
    return result;
}

}  // namespace Stackfold::Tools
