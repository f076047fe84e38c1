// The repeating level lookup and the loading of the level lists.
#include "configuration/LevelsConfiguration.h"

#include <map>
#include <stdexcept>
#include <system_error>

#include "configuration/JsonField.h"
#include "engine/log/Debug.h"

namespace Stackfold {

// Turns an ever-growing progress number into a level from finite lists, and fills those lists from
// JSON. ReadJson has to run before the lookup is useful, because it sets the lists, the fallback
// level and the repeat index that GetRepeatingLevel reads. The lookup tries the tutorials first
// unless they are skipped, then the regular levels, then the repeating tail. It returns plain
// pointers to levels that the configuration's shared pointers own, so a caller must not delete
// them or keep them after the lists are replaced.
const LevelSO* LevelsConfiguration::GetRepeatingLevel(int levelProgress, bool skipTutorialLevels) const {
    if (levelProgress < 0)
        throw std::out_of_range("GetRepeatingLevel: level " + std::to_string(levelProgress) + " is negative");
    if (!skipTutorialLevels) {
        const int tutorials = static_cast<int>(AllTutorialLevels.size());
        if (levelProgress < tutorials)
            return AllTutorialLevels[static_cast<std::size_t>(levelProgress)].get();
        // From here progress counts from the first regular level: with 2 tutorials, progress 2
        // becomes 0. When tutorials are skipped, the caller's number is already used that way.
        levelProgress -= tutorials;
    }
    const int count = static_cast<int>(AllLevelSO.size());
    if (count <= 0) return DevLevelSO.get();
    if (levelProgress < count) return AllLevelSO[static_cast<std::size_t>(levelProgress)].get();
    // The index is checked only once progress has run past the list; start equal to count would
    // make the modulo below divide by zero.
    const int start = LevelRepeatStartIndex;
    if (start < 0 || start >= count)
        throw std::out_of_range("GetRepeatingLevel: LevelRepeatStartIndex " + std::to_string(start) +
                                " is not an index of the " + std::to_string(count) + " regular levels");
    // With 5 levels and start 2, progress 5, 6, 7 and 8 give indices 2, 3, 4 and 2.
    return AllLevelSO[static_cast<std::size_t>(start + (levelProgress - start) % (count - start))].get();
}

std::vector<const LevelSO*> LevelsConfiguration::PlayedBefore(int levelProgress) const {
    std::vector<const LevelSO*> played;
    for (const auto& level : AllTutorialLevels) {
        if (static_cast<int>(played.size()) >= levelProgress) return played;
        played.push_back(level.get());
    }
    for (const auto& level : AllLevelSO) {
        if (static_cast<int>(played.size()) >= levelProgress) return played;
        played.push_back(level.get());
    }
    return played;
}

void LevelsConfiguration::ReadJson(const JsonField& object, const std::filesystem::path& assetsRoot) {
    // A level named in several places is loaded once and shared.
    std::map<std::string, std::shared_ptr<const LevelSO>> loaded;
    std::vector<std::string> skippedNames;
    const auto level = [&](const JsonField& field) {
        std::string name;
        ReadValue(field, name);
        // A plain name: the file is looked for in the levels folder and nowhere else.
        if (name.empty() || name.size() > 200 || name.find_first_of("/\\") != std::string::npos ||
            name == ".." || name.find('\0') != std::string::npos)
            field.Fail("the name of a level file in " + std::string(LevelsFolder));
        if (const auto known = loaded.find(name); known != loaded.end()) return known->second;
        std::shared_ptr<const LevelSO>& slot = loaded[name];
        // One broken level must not keep the player from all the others.
        try {
            const std::filesystem::path path = assetsRoot / LevelsFolder / (name + ".json");
            std::error_code error;
            if (!std::filesystem::is_regular_file(path, error))
                field.FailBecause("no level file " + path.string() + " for \"" + name + "\"");
            slot = std::make_shared<const LevelSO>(LevelSO::Load(path));
        } catch (const ConfigurationError& error) {
            SkippedLevels.push_back(error.what());
            skippedNames.push_back(name);
        }
        return slot;
    };
    const auto levelList = [&](std::string_view key, std::vector<std::shared_ptr<const LevelSO>>& target) {
        const auto field = object.Find(key);
        if (!field) return;
        std::vector<std::shared_ptr<const LevelSO>> levels;
        for (const JsonField& element : field->Elements("a list of level names"))
            if (auto loadedLevel = level(element)) levels.push_back(std::move(loadedLevel));
        target = std::move(levels);
    };

    levelList("AllTutorialLevels", AllTutorialLevels);
    levelList("AllLevelSO", AllLevelSO);
    if (const auto field = object.Find("DevLevelSO")) DevLevelSO = level(*field);
    // Tutorial levels play once; without a regular or dev level there would be nothing after them.
    if (AllLevelSO.empty() && !DevLevelSO) {
        if (SkippedLevels.empty())
            object.At("DevLevelSO", "a level name (there are no regular levels to play)");
        object.FailBecause(
            "no level left to play: every level file named in AllLevelSO and DevLevelSO is "
            "missing or unusable (" +
            std::to_string(SkippedLevels.size()) + " left out; the first: " + SkippedLevels.front() + ")");
    }
    // Told once it is sure the game goes on; without a level the refusal above is the one line.
    for (std::size_t i = 0; i < SkippedLevels.size(); ++i)
        Engine::Debug::LogError(SkippedLevels[i] + "; the game goes on without level \"" + skippedNames[i] +
                                "\"");

    if (const auto field = object.Find("LevelRepeatStartIndex")) ReadValue(*field, LevelRepeatStartIndex);
    const int count = static_cast<int>(AllLevelSO.size());
    // Levels left out shorten the list; the repetition then starts at its last level at the latest.
    if (!SkippedLevels.empty() && count > 0 && LevelRepeatStartIndex >= count)
        LevelRepeatStartIndex = count - 1;
    if (count > 0 && (LevelRepeatStartIndex < 0 || LevelRepeatStartIndex >= count)) {
        const auto field = object.Find("LevelRepeatStartIndex");
        (field ? *field : object)
            .FailBecause("LevelRepeatStartIndex " + std::to_string(LevelRepeatStartIndex) +
                         " must be an index of AllLevelSO, from 0 to " + std::to_string(count - 1));
    }
}

}  // namespace Stackfold
