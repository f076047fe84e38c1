// Which scene builders the game offers: the game itself, the engine demo and the widget gallery,
// and the front-end wiring (canvases drawn after the scene, the on-screen keyboard hook).
#include "apps/stackfold/Scenes.h"

#include "engine/app/EngineDemoScene.h"
#include "engine/di/Container.h"
#include "engine/ui/TouchKeyboard.h"
#include "engine/ui/UiGallery.h"
#include "engine/ui/UiRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/LevelFileWatch.h"
#include "game/core/LevelManager.h"
#include "game/installers/ConfigurationMarks.h"
#include "game/installers/MainScene.h"
#include "game/move/PlayerInput.h"
#include "vorn/auto_gui/screens/ScreenController.h"
#include "vorn/config_gui/GUIConfigSceneManager.h"
#include "vorn/config_gui/GUIConfiguratorSettingsScene.h"

namespace Stackfold::App {

bool DeveloperBuild() {
#ifdef STACKFOLD_DEVELOPER_BUILD
    return true;
#else
    return false;
#endif
}

std::vector<std::string> RegisterScenes(Engine::World& world, bool developer,
                                        const LevelFileWatch* levelFile) {
    // A player's build has no console scene at all: the version line then leads nowhere, and no
    // scene name opens it.
    const bool console = developer || DeveloperBuild();
    MainSceneOptions options;
    options.consoleGear = developer;
    // A designer's level file is played at once, with no home screen before it.
    if (levelFile) options.homeScreen = false;
    if (levelFile)
        options.beforeStart = [levelFile](Engine::Container& container) {
            container.Resolve<LevelManager>()->SetLevelOverride(levelFile->Level());
        };
    world.RegisterScene(MainSceneName, [options] { BuildMainScene(options); });
    world.RegisterScene("engine-demo", [] { Engine::BuildEngineDemoScene(); });
    world.RegisterScene("ui-gallery", [] { Engine::UI::BuildUiGallery(); });
    std::vector<std::string> names = {MainSceneName, "engine-demo", "ui-gallery"};
    if (console) {
        VornExtensions::ConfigGUI::RegisterGUIConfiguratorSettingsScene(world,
                                                                        ConfigurationMarks::ConsoleSetup());
        names.push_back(VornExtensions::ConfigGUI::GUIConfigSceneManager::SettingsScene);
    }
    return names;
}

namespace {
// A start after the tutorial opens on the level map, which takes taps once it is open.
bool HomeIsOpen() {
    Engine::Container* container = MainSceneContainer();
    auto* screens = container ? container->TryResolve<VornExtensions::AutoGUI::ScreenController>() : nullptr;
    if (!screens) return false;
    for (const auto& screen : screens->OpenedScreens())
        if (screen && screen->GUIScreenType == GUIScreenType::Home) return true;
    return false;
}
}  // namespace

bool GameIsInteractive(Engine::World& world) {
    if (world.GetActiveScene().name != MainSceneName) return false;
    auto* game = world.FindObjectOfType<GameManager>();
    if (game && game->GetGameState() == GameState::Menu) return HomeIsOpen();
    auto* input = world.FindObjectOfType<PlayerInput>();
    return game && input && input->Input() && game->GetGameState() == GameState::Gameplay &&
           input->Input()->Hold().enabled();
}

// The contributor keeps a reference to the world and the hook one to the platform, so both must
// outlive their use. The hook is static: a second call replaces it for the whole process.
void ConnectFrontEnd(Engine::World& world, Engine::GameLoop& loop, Engine::IPlatform& platform) {
    loop.AddFrameContributor(
        [&world](Engine::RenderFrame& frame) { Engine::UI::UiRenderer::Collect(world, frame); });
    Engine::UI::TouchKeyboard::platformHook = [&platform](bool open) {
        if (open)
            platform.StartTextInput();
        else
            platform.StopTextInput();
    };
}

}  // namespace Stackfold::App
