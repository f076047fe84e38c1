// One bot game per seed: plays a level with a policy until it is won or lost and reports it as JSON
// (won, moves used and left, merges, boxes opened, boosters used and how they were paid, the
// goals' progress after every move). With a booster supply the bot reaches for the unlocked
// boosters it can pay for when its chosen drop would lose: first a reshuffle of the dock, then a
// bomb or a few (a bomb collects the top blocks it destroys), before the drop.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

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

BotRunResult PlayOneSeed(const BotLevel& level, BotPolicy policy, std::uint32_t seed,
                         BoosterSupply supply = BoosterSupply::None);

std::optional<BoosterSupply> ParseBoosterSupply(std::string_view name);
std::string_view BoosterSupplyName(BoosterSupply supply);

}  // namespace Stackfold::Tools
