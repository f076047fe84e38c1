// The UI library's bindings, in the order the scene relies on.
#include "vorn/auto_gui/screens/GUIInstaller.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/render/scene/Camera.h"
#include "engine/signals/SignalBus.h"
#include "vorn/auto_gui/ApiUI.h"
#include "vorn/auto_gui/GUISignals.h"
#include "vorn/auto_gui/attraction/GUIAttraction.h"
#include "vorn/auto_gui/attraction/GUIAttractionCanvas.h"
#include "vorn/auto_gui/attraction/GUIAttractionPlayer.h"
#include "vorn/auto_gui/extensions/IInjectable.h"
#include "vorn/auto_gui/extensions/ParentController.h"
#include "vorn/auto_gui/screens/GUIAPIConfigurator.h"
#include "vorn/auto_gui/screens/GUIScreen.h"
#include "vorn/auto_gui/screens/ScreenController.h"
#include "vorn/auto_gui/screens/ScreenSignalRouter.h"

namespace VornExtensions::AutoGUI::Installers {

using Attraction::GUIAttraction;
using Attraction::GUIAttractionPlayerFactory;
using Extensions::InstantiateInjected;

// Registers the UI library's services in a scene container. InstallBindings sets up the signal bus
// and the named parents first, then the settings, and after them the services and factories that
// find one another through the container. The parents pointer is shared by the getter and by the
// lambdas that place the screens and the effects' canvas.
GUIInstaller::GUIInstaller(Settings::GUIAPIConfigurator* guiApiConfigurator)
    : guiApiConfigurator(guiApiConfigurator) {}

void GUIInstaller::InstallBindings(Engine::Container& container) {
    // A bus bound earlier is kept, so that this library and the rest of the scene share one.
    if (!container.HasBinding<Engine::SignalBus>()) container.BindSingle<Engine::SignalBus>().NonLazy();

    // Created now: the screens' parent must exist before the first screen opens.
    container.BindSingle<Extensions::ParentController>()
        .FromFactory([](Engine::Container&) { return std::make_unique<Extensions::ParentController>(); })
        .NonLazy();
    // Resolved at once because the lambdas below capture this pointer.
    parentController = container.Resolve<Extensions::ParentController>();

    // Messages are declared before the bindings below, whose objects send and receive them.
    GUISignals::DeclareAll(*container.Resolve<Engine::SignalBus>());

    if (guiApiConfigurator) {
        container.BindInstance(guiApiConfigurator);
        // The caller has already constructed this object, so its injection is queued separately.
        container.QueueForInject(*guiApiConfigurator);
    } else {
        container.BindSingle<Settings::GUIAPIConfigurator>();
    }

    // The factory resolves ScreenController and the player factory, which are bound further down,
    // so it must not run before those bindings exist.
    container.BindSingle<ApiUI>()
        .FromFactory([](Engine::Container& c) {
            return std::make_unique<ApiUI>(c.Resolve<ScreenController>(),
                                           c.Resolve<GUIAttractionPlayerFactory>());
        })
        .NonLazy();
    container.BindSingle<ScreenController>().NonLazy();

    // A camera bound by the scene takes precedence over the main camera.
    if (!container.HasBinding<Engine::Camera>())
        container.BindSingle<Engine::Camera>().FromMethod(
            [](Engine::Container&) { return Engine::Camera::main(); });

    // A local copy lets the lambdas hold the pointer without capturing this, so they do not depend
    // on the installer still existing when they run.
    Extensions::ParentController* parents = parentController;
    container.BindSingle<GUIAttractionCanvas>()
        .FromMethod([parents](Engine::Container&) {
            Engine::GameObject* object =
                Engine::World::Current().CreateGameObject("GUIAttractionCanvas", (*parents)["GUIScreens"]);
            return object->AddComponent<GUIAttractionCanvas>();
        })
        .NonLazy();

    container.BindSingle<GUIAttractionPlayerFactory>().FromFactory(
        [](Engine::Container& c) { return std::make_unique<GUIAttractionPlayerFactory>(&c); });

    container.BindSingle<GUIScreen::Factory>().FromFactory([parents](Engine::Container& c) {
        // Shared so that the lambda keeps the custom factory alive after this function returns.
        auto custom = std::make_shared<GUIScreen::CustomFactory>(&c, parents);
        return std::make_unique<GUIScreen::Factory>(
            [custom](const Engine::Template<GUIScreen>& templ) { return custom->Create(templ); });
    });

    container.BindSingle<GUIAttraction::Factory>().FromFactory([](Engine::Container& c) {
        // The lambda keeps a raw pointer, so the container must outlive the factory.
        Engine::Container* owner = &c;
        return std::make_unique<GUIAttraction::Factory>([owner](const Engine::Template<GUIAttraction>& templ,
                                                                glm::vec3 position, glm::quat rotation,
                                                                Engine::Transform* parent) {
            return InstantiateInjected(*owner, templ, position, rotation, parent);
        });
    });

    // The router takes the bus and the registry by reference, so both must outlive it.
    container.BindSingle<ScreenSignalRouter>()
        .FromFactory([](Engine::Container& c) {
            return std::make_unique<ScreenSignalRouter>(*c.Resolve<Engine::SignalBus>(), *c.Resolve<ApiUI>());
        })
        .NonLazy();
}

}  // namespace VornExtensions::AutoGUI::Installers
