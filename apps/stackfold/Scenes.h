// The scenes the game's executables can open, and the front-end wiring they share (UI drawing,
// text input) between the frame loop and the scene.
#pragma once

#include <string>
#include <vector>

#include "engine/app/GameLoop.h"
#include "engine/core/World.h"

namespace Stackfold {
class LevelFileWatch;
}

namespace Stackfold::App {

// `consoleGear`: the developer console's gear shows over the game (testers' --developer switch);
// without it the console is reached by holding the version line in the settings. `levelFile`: the
// game plays that designer's file instead of the level list (--level).
void RegisterScenes(Engine::World& world, bool consoleGear = false,
                    const LevelFileWatch* levelFile = nullptr);
std::vector<std::string> SceneNames();
// True once the game's level is running and the player's input is on: the first frame a player can act.
bool GameIsInteractive(Engine::World& world);
void ConnectFrontEnd(Engine::World& world, Engine::GameLoop& loop, Engine::IPlatform& platform);

}  // namespace Stackfold::App
