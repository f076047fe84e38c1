// Which scene builders the game offers: the game itself, the engine demo and the widget gallery.
#include "apps/stackfold/Scenes.h"

#include "engine/app/EngineDemoScene.h"

namespace Stackfold::App {

namespace {
const std::vector<std::string> kScenes = {"engine-demo"};
}

void RegisterScenes(Engine::World& world) { world.RegisterScene("engine-demo", [] { Engine::BuildEngineDemoScene(); }); }

std::vector<std::string> SceneNames() { return kScenes; }

void ConnectFrontEnd(Engine::World&, Engine::GameLoop&, Engine::IPlatform&) {}

}  // namespace Stackfold::App
