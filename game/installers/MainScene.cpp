// Builds the game scene and keeps its services for as long as the scene lives.
#include "game/installers/MainScene.h"

#include <glm/gtc/quaternion.hpp>

#include "configuration/ConfiguratorInstaller.h"
#include "engine/analytics/PlayDataPublisherSdk.h"
#include "engine/analytics/PublisherSdk.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/log/Debug.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/GameManager.h"
#include "game/gui/Combo.h"
#include "game/gui/ComboPrb.h"
#include "game/gui/GameScreens.h"
#include "game/gui/GameVersion.h"
#include "game/gui/HudLayout.h"
#include "game/installers/ConfigurationAssets.h"
#include "game/installers/GameTemplates.h"
#include "game/installers/ServiceInstaller.h"
#include "game/templates/TemplateRegistry.h"
#include "game/visuals/AutoScaleOrthoSize.h"
#include "game/visuals/CameraManager.h"
#include "utility/ProjectConstants.h"
#include "vorn/auto_gui/screens/GUIAPIConfigurator.h"
#include "vorn/auto_gui/screens/GUIInstaller.h"
#include "vorn/config_gui/GUIConfigSceneManager.h"

namespace Stackfold {

namespace {

// Everything the scene's container refers to, released after the scene's objects are gone.
struct MainSceneServices {
    std::shared_ptr<Engine::PublisherSdk> publisherSdk;
    std::unique_ptr<ConfiguratorInstaller> configuration;
    VornExtensions::AutoGUI::Settings::GUIAPIConfigurator guiSettings;
    std::unique_ptr<VornExtensions::AutoGUI::Installers::GUIInstaller> gui;
    std::unique_ptr<ServiceInstaller> services;
    TemplateRegistry templates;
    Engine::Container container;  // last: it goes first, before what it points at
};

std::weak_ptr<MainSceneServices>& Current() {
    static std::weak_ptr<MainSceneServices> current;
    return current;
}

void BuildStage(Engine::World& world) {
    Engine::GameObject* cameraObject = world.CreateGameObject("Main Camera");
    cameraObject->SetTag(Utility::Tags::MAIN_CAMERA);
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 8.0f;
    camera->background = Engine::BackgroundGradient{};
    cameraObject->transform()->SetPosition({0.0f, 14.0f, -9.0f});
    cameraObject->transform()->LookAt({0.0f, 0.0f, -0.5f});
    // The camera manager takes the camera's first child as the background it keeps in view.
    Engine::GameObject* background = world.CreateGameObject("Background", cameraObject->transform());
    background->transform()->SetLocalPosition({0.0f, 0.0f, 30.0f});
    cameraObject->AddComponent<AutoScaleOrthoSize>();

    Engine::GameObject* light = world.CreateGameObject("Directional Light");
    light->AddComponent<Engine::Light>();
    light->transform()->SetRotation(glm::quat(glm::radians(glm::vec3(55.0f, -35.0f, 0.0f))));

    world.CreateGameObject("EventSystem")->AddComponent<Engine::UI::EventSystem>();
}

// Play data goes to the studio named by the settings asset; without the asset, reports stay in a
// local file.
std::shared_ptr<Engine::PublisherSdk> MakePlayDataSdk() {
    std::optional<Engine::PlayDataSettings> settings;
    try {
        settings = Engine::PlayDataSettings::Load();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Play data is kept on this device only: ") + e.what());
    }
    if (!settings)
        return std::make_shared<Engine::LocalPublisherSdk>(Engine::Application::PersistentDataPath() /
                                                           "analytics.jsonl");
    Engine::PlayDataOptions playData;
    playData.settings = *settings;
    playData.queueFile = Engine::Application::PersistentDataPath() / "play_data_queue.jsonl";
    playData.build = GameVersion;
    return std::make_shared<Engine::PlayDataPublisherSdk>(playData);
}

}  // namespace

void BuildMainScene(const MainSceneOptions& options) {
    Engine::World& world = Engine::World::Current();
    BuildStage(world);

    // The console's log capture comes first, so that it keeps what the rest of the start reports.
    if (options.developerConsole)
        VornExtensions::ConfigGUI::GUIConfigSceneManager::Create(options.consoleGear);
    auto services = std::make_shared<MainSceneServices>();
    RegisterGameTemplates(services->templates);
    services->publisherSdk = options.makePublisherSdk ? options.makePublisherSdk() : MakePlayDataSdk();
    // The console edits the shared set in memory; the game reads the same instances.
    services->configuration = options.privateConfiguration ? ConfiguratorInstaller::LoadFromAssets()
                                                           : ConfigurationAssets::Installer();
    RegisterGameScreens(services->guiSettings);
    services->gui =
        std::make_unique<VornExtensions::AutoGUI::Installers::GUIInstaller>(&services->guiSettings);
    services->services =
        std::make_unique<ServiceInstaller>(services->publisherSdk.get(), &services->templates);

    Engine::Container& container = services->container;
    container.Install(*services->configuration);
    container.Install(*services->gui);
    container.Install(*services->services);
    container.Resolve<GameManager>()->SetOpensHome(options.homeScreen);
    if (options.beforeStart) options.beforeStart(container);
    container.Initialize();
    // The camera frames the board in the room the HUD leaves.
    container.Resolve<CameraManager>()->FreeArea = HudLayout::FreeArea;

    // The combo praise plays on a canvas of its own above the board.
    auto* praiseCanvas = Engine::UI::UiBuilder::Canvas("ComboCanvas", 120);
    Combo* combo = Engine::Instantiate(ComboPrb(), praiseCanvas->transform());
    container.Inject(combo);

    Current() = services;
    world.KeepForActiveScene(services);
}

MainSceneOptions UnattendedSceneOptions() {
    MainSceneOptions options;
    options.makePublisherSdk = [] { return std::make_shared<Engine::MemoryPublisherSdk>(true); };
    options.privateConfiguration = true;
    options.developerConsole = false;
    options.homeScreen = false;
    return options;
}

void LoadMainScene(Engine::World& world, const MainSceneOptions& options) {
    world.RegisterScene(MainSceneName, [options] { BuildMainScene(options); });
    world.LoadScene(MainSceneName);
}

Engine::Container* MainSceneContainer() {
    auto services = Current().lock();
    return services ? &services->container : nullptr;
}

}  // namespace Stackfold
