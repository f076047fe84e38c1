// The ordered level lists: tutorial levels play once, then the regular levels in order, and after
// the last one the game cycles from LevelRepeatStartIndex to the end for ever. The level lifecycle
// asks it for the level of the player's progress number.
#pragma once

#include <memory>
#include <vector>

#include "configuration/Configuration.h"
#include "configuration/LevelSO.h"

namespace Stackfold {

class LevelsConfiguration : public Configuration {
public:
    static constexpr std::string_view StaticTypeName = "LevelsConfiguration";
    // Level files live in assets/Levels/<name>.json; the lists name them.
    static constexpr std::string_view LevelsFolder = "Levels";

    std::vector<std::shared_ptr<const LevelSO>> AllTutorialLevels;
    std::vector<std::shared_ptr<const LevelSO>> AllLevelSO;
    int LevelRepeatStartIndex = 0;
    // Played when there are no regular levels.
    std::shared_ptr<const LevelSO> DevLevelSO;
    // Why each level that could not be loaded was left out of the lists (file, field and value);
    // each is also in the engine log. The game plays on without them.
    std::vector<std::string> SkippedLevels;

    // The level for a progress number. std::out_of_range for a negative number, or when the lookup
    // needs LevelRepeatStartIndex and it is not an index of AllLevelSO. Null only when there are no
    // regular levels and no DevLevelSO.
    const LevelSO* GetRepeatingLevel(int levelProgress, bool skipTutorialLevels) const;
    // The levels a player at this progress number has played, in order (each level once: past the
    // end of the lists every level has been played). Negative: none.
    std::vector<const LevelSO*> PlayedBefore(int levelProgress) const;

    std::string_view TypeName() const override { return StaticTypeName; }
    // {"AllTutorialLevels": ["Level_0"], "AllLevelSO": ["Level_1", ...], "LevelRepeatStartIndex": 1,
    //  "DevLevelSO": "Level_1"}; each named level file is loaded and checked. A level whose file is
    // missing or unusable is left out and reported; no level left to play is a ConfigurationError.
    void ReadJson(const JsonField& object, const std::filesystem::path& assetsRoot) override;
};

}  // namespace Stackfold
