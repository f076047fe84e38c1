// Reading a designer's level file again when it is saved, and restarting the level with it.
#include "game/core/LevelFileWatch.h"

#include <exception>
#include <system_error>

#include "configuration/JsonField.h"
#include "configuration/LevelWarnings.h"
#include "engine/log/Debug.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"

namespace Stackfold {

LevelFileWatch::LevelFileWatch(std::filesystem::path levelFile, int mergeCount)
    : file(std::move(levelFile)), gameMergeCount(mergeCount) {}

std::string LevelFileWatch::Stamp() const {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(file, error);
    if (error) return {};
    const auto size = std::filesystem::file_size(file, error);
    if (error) return {};
    // The browser build's file clock counts in a 128-bit integer, which to_string does not take.
    return std::to_string(static_cast<long long>(time.time_since_epoch().count())) + "/" +
           std::to_string(static_cast<unsigned long long>(size));
}

bool LevelFileWatch::Load() {
    stamp = Stamp();
    try {
        auto loaded = std::make_unique<LevelSO>(LevelSO::Load(file));
        previous = std::move(current);
        current = std::move(loaded);
        problem.clear();
        // Slips that still load are worth a line in the log while the designer works.
        for (const std::string& warning :
             LevelWarnings::All(ReadJsonFile(file), file.string(), gameMergeCount))
            Engine::Debug::LogWarning(warning);
        return true;
    } catch (const std::exception& error) {
        problem = error.what();
        return false;
    }
}

LevelFileWatch::Change LevelFileWatch::Poll(LevelManager& levels, GameManager& game) {
    const std::string now = Stamp();
    // Missing for a moment while an editor replaces it: looked at again next time.
    if (now.empty() || now == stamp) return Change::None;
    if (!Load()) {
        Engine::Debug::LogError(problem + "; the level keeps its last good version");
        return Change::Refused;
    }
    Engine::Debug::Log("Level file saved; playing " + file.string() + " afresh");
    levels.SetLevelOverride(current.get());
    game.StartLevel();
    return Change::Reloaded;
}

}  // namespace Stackfold
