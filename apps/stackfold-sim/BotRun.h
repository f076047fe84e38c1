// One bot game per seed: plays a level with a policy until it is won or lost and reports it as JSON
// (won, moves used and left, merges, boxes opened, the goals' progress after every move).
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

#include "apps/stackfold-sim/BotGame.h"
#include "apps/stackfold-sim/BotPolicy.h"

namespace Stackfold::Tools {

struct BotRunResult {
    nlohmann::ordered_json json;
    int moves = 0;
    std::uint64_t frames = 0;
    // Wall time spent choosing and playing moves, without building the scene.
    double playSeconds = 0;
};

BotRunResult PlayOneSeed(const BotLevel& level, BotPolicy policy, std::uint32_t seed);

}  // namespace Stackfold::Tools
