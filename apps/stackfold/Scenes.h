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

// Whether this is a developer build (STACKFOLD_DEVELOPER_BUILD, the CMake option of that name).
bool DeveloperBuild();
// Registers the game's scenes and returns their names. The developer console is there only in a
// developer build or with `developer` (testers' --developer switch): its scene, its gear over the
// game and the hold on the settings' version line. A player's build shows no way in.
// `levelFile`: the game plays that designer's file instead of the level list (--level).
std::vector<std::string> RegisterScenes(Engine::World& world, bool developer = false,
                                        const LevelFileWatch* levelFile = nullptr);
// True once the player can act: the level runs with input on, or a start opened on the level map.
bool GameIsInteractive(Engine::World& world);
void ConnectFrontEnd(Engine::World& world, Engine::GameLoop& loop, Engine::IPlatform& platform);

}  // namespace Stackfold::App
