// The game scene "Main": main camera with its background as first child, light, UI event system,
// and the composition root that installs configuration, the UI library and the game's services.
#pragma once

#include <functional>
#include <memory>

namespace Engine {
class Container;
class PublisherSdk;
class World;
}  // namespace Engine

namespace Stackfold {

class LevelSO;

struct MainSceneOptions {
    // Makes the publisher SDK for the scene (the desktop writes reports to the data folder).
    std::function<std::shared_ptr<Engine::PublisherSdk>()> makePublisherSdk;
    // Runs on the filled container before the first frame (scenario runs override settings here).
    std::function<void(Engine::Container&)> beforeStart;
    // Fresh copies of the configuration for this scene instead of the set the developer console
    // edits (scenario runs change values that must not leak into the next run).
    bool privateConfiguration = false;
    // The console's log capture and its way in through the settings' version line (off for
    // scenario runs and tests).
    bool developerConsole = true;
    // A start after the tutorial opens the home screen with the level map (off for scenario runs,
    // the bot and tests, which start straight in the level).
    bool homeScreen = true;
    // The console's own gear over the game as well, one tap away (testers' command-line switch).
    bool consoleGear = false;
};

inline constexpr const char* MainSceneName = "Main";

void BuildMainScene(const MainSceneOptions& options);
// The options of a run that no player watches (scenarios, the bot, thumbnails): a publisher SDK in
// memory that is ready at once, a configuration of its own and no developer console.
MainSceneOptions UnattendedSceneOptions();
// Registers the Main scene with these options in the world and loads it.
void LoadMainScene(Engine::World& world, const MainSceneOptions& options);
// The container of the current Main scene, null outside it: for a composition root that does not
// build the scene itself (the page). Tools and tests hold a GameSession, which hands them its own.
Engine::Container* MainSceneContainer();

}  // namespace Stackfold
