// Guarded scene loads.
#include "vorn/config_gui/SceneNavigation.h"

#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace VornExtensions::ConfigGUI {

// Looks the name up in the current world before requesting the load, so an empty or unknown name
// ends in a logged error and false, and no load is requested.
bool LoadSceneOrReport(const std::string& sceneName) {
    Engine::World& world = Engine::World::Current();
    if (sceneName.empty() || !world.HasScene(sceneName)) {
        Engine::Debug::LogError("The console cannot load the scene '" + sceneName +
                                "': no scene of that name is registered");
        return false;
    }
    world.LoadSceneAsync(sceneName);
    return true;
}

}  // namespace VornExtensions::ConfigGUI
