// Folder resolution and lifecycle events of the application.
#include "engine/core/Application.h"

#include <cstdlib>

namespace Engine {

namespace {
// Each folder getter resolves its path on first use and keeps the answer in a function-local
// static, so later changes to the environment variables have no effect. An empty slot means "not
// resolved yet": passing an empty path to a setter makes the next getter resolve again. The events
// are function-local statics too, built when first asked for, so even a subscriber in another
// static's initialiser finds them constructed.
std::filesystem::path& DataPathSlot() {
    static std::filesystem::path path;
    return path;
}
std::filesystem::path& AssetsPathSlot() {
    static std::filesystem::path path;
    return path;
}
}  // namespace

std::filesystem::path Application::PersistentDataPath() {
    auto& path = DataPathSlot();
    if (path.empty()) {
        const char* env = std::getenv("STACKFOLD_DATA_DIR");
        path = env && *env ? std::filesystem::path(env) : std::filesystem::current_path() / "data";
    }
    // Runs on every call, so a folder deleted meanwhile comes back; on failure the path is still
    // returned.
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    return path;
}

void Application::SetPersistentDataPath(const std::filesystem::path& path) {
    DataPathSlot() = path;
}

std::filesystem::path Application::AssetsPath() {
    auto& path = AssetsPathSlot();
    if (!path.empty()) return path;
    if (const char* env = std::getenv("STACKFOLD_ASSETS"); env && *env) return path = env;
#ifdef STACKFOLD_SOURCE_DIR
    std::filesystem::path source = std::filesystem::path(STACKFOLD_SOURCE_DIR) / "assets";
    if (std::filesystem::exists(source)) return path = source;
#endif
    return path = std::filesystem::current_path() / "assets";
}

void Application::SetAssetsPath(const std::filesystem::path& path) {
    AssetsPathSlot() = path;
}

Event<bool>& Application::FocusChanged() {
    static Event<bool> event;
    return event;
}
Event<bool>& Application::Paused() {
    static Event<bool> event;
    return event;
}
Event<>& Application::Quitting() {
    static Event<> event;
    return event;
}
void Application::NotifyPause(bool paused) {
    Paused().Invoke(paused);
}
void Application::NotifyQuitting() {
    Quitting().Invoke();
}

}  // namespace Engine
