// Application services: the persistent data folder, the assets folder, pause and quit events and
// the quit request the platform loop honours.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>

#include "engine/core/Event.h"

namespace Engine {

class Application {
public:
    // Set by the platform (or --data-dir / STACKFOLD_DATA_DIR); created on first use.
    static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& path);
    // STACKFOLD_ASSETS, else the source tree's assets folder, else ./assets.
    static std::filesystem::path AssetsPath();
    static void SetAssetsPath(const std::filesystem::path& path);

    // Safe from any thread (a signal's watcher asks too).
    static void Quit() { quitRequested = true; }
    static bool QuitRequested() { return quitRequested; }
    static void ClearQuitRequest() { quitRequested = false; }

    // The platform calls these; the game subscribes.
    static Event<bool>& FocusChanged();  // false when the app goes to the background
    static Event<bool>& Paused();        // true when paused
    static Event<>& Quitting();
    static void NotifyPause(bool paused);
    static void NotifyQuitting();

private:
    static inline std::atomic<bool> quitRequested{false};
};

}  // namespace Engine
