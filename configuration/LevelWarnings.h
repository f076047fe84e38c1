// What in a usable level file is most likely a slip: characters a cell skips, keys no level reads
// (with the nearest known key), a board where nothing can ever merge, a board with no free node at
// the start, two goals of one colour. The level checker lists them beside the loaders' errors, and
// `stackfold --level` logs them; none of them keeps a level from loading.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Stackfold {

struct LevelWarnings {
    // Every warning of the level object, each starting with `source`. gameMergeCount is the game
    // configuration's MergeCount, which holds unless the level names its own. Each check is a
    // function of its own so a new one is one more line in All.
    static std::vector<std::string> All(const nlohmann::json& level, const std::string& source,
                                        int gameMergeCount);

    static void UnknownKeys(const nlohmann::json& level, const std::string& source,
                            std::vector<std::string>& out);
    static void TypoCells(const nlohmann::json& level, const std::string& source,
                          std::vector<std::string>& out);
    static void NeverMerges(const nlohmann::json& level, const std::string& source, int gameMergeCount,
                            std::vector<std::string>& out);
    static void FullAtStart(const nlohmann::json& level, const std::string& source,
                            std::vector<std::string>& out);
    static void DuplicateGoalColors(const nlohmann::json& level, const std::string& source,
                                    std::vector<std::string>& out);

    // The known key nearest to `key` by edits (letter case aside), or empty when none is near.
    static std::string NearestKey(const std::string& key, const std::vector<std::string>& known);
};

}  // namespace Stackfold
