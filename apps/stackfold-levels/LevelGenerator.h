// `stackfold-levels generate`: drafts a level for a set of mechanics, a rule and a target win rate,
// from a seed. A draft is drawn (shape, colours, stack sizes, pre-placed stacks, arrows, boxes,
// goals), refused unless the loader and the warnings pass it and the drop forecast finds the
// board open, then its moves are tuned with the bot (stackfold-sim, seeds from 1) until the
// planner wins about the target share of games. The file it writes is a first draft for a
// designer to shape by hand; the same seed always draws the same draft.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "configuration/vocabulary/UnfoldMode.h"

namespace Stackfold::Tools {

struct GenerateRequest {
    std::filesystem::path out;
    std::uint32_t seed = 1;
    // Of: holes, stacks (pre-placed), arrows, boxes (boxes holding stacks too), boxgoal, anygoal.
    std::set<std::string> mechanics;
    std::optional<UnfoldMode> rule;
    std::optional<int> mergeCount;
    double targetWinRate = 0.6;
    // The player's level number it is meant for (the boosters unlocked there play along).
    int progress = 10;
    int tuningSeeds = 40;
    // Set: the draft keeps these moves and the bot does not tune it (a designer's fixed count).
    std::optional<int> moves;
    // stackfold-sim, which plays the drafts.
    std::filesystem::path simulator;
};

struct GenerateResult {
    nlohmann::ordered_json level;
    int draftsDrawn = 0;
    double winRate = 0;
    int moves = 0;
    double seconds = 0;
};

// The mechanics `generate` knows, for its usage text and its argument check.
const std::set<std::string>& KnownMechanics();

// One draft from the seed, before tuning (NumberOfMoves is a generous first guess). None when the
// draft does not pass the checks; the caller draws from the next seed.
std::optional<nlohmann::ordered_json> DrawDraft(const GenerateRequest& request, std::uint32_t seed,
                                                int gameMergeCount);

// Draws drafts from request.seed on until one passes and tunes it; error says why when none did.
std::optional<GenerateResult> Generate(const GenerateRequest& request, std::string& error);

// The level as designers read it: one layout row per line.
std::string LevelText(const nlohmann::ordered_json& level);

}  // namespace Stackfold::Tools
