// The game scene's bindings, in the order the managers are created.
#include "game/installers/ServiceInstaller.h"

#include <string>

#include "configuration/AssetsConfiguration.h"
#include "configuration/AudioConfiguration.h"
#include "configuration/GameplayConfiguration.h"
#include "configuration/LevelsConfiguration.h"
#include "engine/analytics/PublisherSdk.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/signals/SignalBus.h"
#include "game/audio/SoundManager.h"
#include "game/board/Block.h"
#include "game/board/BlockFactory.h"
#include "game/board/Box.h"
#include "game/board/BoxFactory.h"
#include "game/board/GridManager.h"
#include "game/board/GridSearch.h"
#include "game/board/MergeManager.h"
#include "game/board/Stack.h"
#include "game/boosters/BoostersManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/gui/GUIManager.h"
#include "game/gui/SettingsMenu.h"
#include "game/move/Dock.h"
#include "game/move/DockFactory.h"
#include "game/move/PlayerInput.h"
#include "game/move/StackManager.h"
#include "game/objectives/ObjectivesManager.h"
#include "game/signals/Signals.h"
#include "game/templates/TemplateRegistry.h"
#include "game/tutorial/IdleHint.h"
#include "game/tutorial/TutorialManager.h"
#include "game/visuals/CameraManager.h"
#include "game/visuals/MergeEffects.h"
#include "game/visuals/MergeHaptics.h"
#include "game/visuals/ParticleManager.h"
#include "vorn/auto_gui/ApiUI.h"
#include "vorn/auto_gui/extensions/ParentController.h"
#include "vorn/auto_gui/screens/ScreenController.h"

namespace Stackfold {

namespace {

using Engine::Container;
using VornExtensions::AutoGUI::Extensions::ParentController;

// Creates the manager as a component on its own object under the named parent, also bound under
// the interfaces its collaborators know it by.
template <class T, class... Interfaces>
void BindManager(Container& container, const std::string& parentName) {
    // The binding is made now, but the object is created later, when the container runs the method
    // below. That is why parentName is captured by value: the reference parameter is gone by then.
    auto binder = container.BindSingle<T>();
    binder.FromMethod([parentName](Container& c) {
        // The parent is looked up by name through the UI library's ParentController, which this
        // installer does not bind, so that binding has to exist before a manager is created.
        Engine::Transform* parent = (*c.Resolve<ParentController>())[parentName];
        std::string name = Engine::TypeName<T>();
        // Keeps what follows the last colon: in "Stackfold::GridManager" it is at index 10, so the
        // name starts at 11 and becomes "GridManager". Without a colon, rfind returns npos, adding
        // 1 wraps to 0 and the whole name stays.
        name = name.substr(name.rfind(':') + 1);
        return Engine::World::Current().CreateGameObject(name, parent)->template AddComponent<T>();
    });
    // A manager that nobody asks for still has to exist, since some of them only react to messages
    // or input.
    binder.NonLazy();
    (binder.template As<Interfaces>(), ...);
}

// A factory that instantiates the named template and injects its root component.
template <class T, class Factory>
void BindTemplateFactory(Container& container, std::string AssetsConfiguration::*templateName) {
    // The lambda keeps a reference to the container, so the factory must not be used after the
    // container is gone.
    container.BindFactory<T, glm::vec3, glm::quat, Engine::Transform*>(
        [&container, templateName](glm::vec3 position, glm::quat rotation, Engine::Transform* parent) {
            auto* assets = container.Resolve<AssetsConfiguration>();
            // The member pointer picks which configuration field holds the template's name. It is
            // read on each call, so the name is the one the configuration holds at that moment.
            const auto& templ = container.Resolve<TemplateRegistry>()->Get<T>(assets->*templateName);
            T* made = Engine::Instantiate(templ, position, rotation, parent);
            // Injection follows instantiation, so code that runs while the template is being built
            // cannot count on its dependencies yet.
            container.Inject(made);
            return made;
        });
}

}  // namespace

// Bindings come in three groups: the bus and the outside instances, then the managers, then the
// factories. The configuration and UI installers supply AssetsConfiguration and ParentController,
// which the lambdas above resolve.
void ServiceInstaller::InstallBindings(Container& container) {
    // The UI library's installer may have bound the scene's bus already; both use the same one.
    if (!container.HasBinding<Engine::SignalBus>()) container.BindSingle<Engine::SignalBus>();
    // The bus is resolved at once, so that the messages are declared before any manager bound
    // below can subscribe or fire.
    Signals::DeclareAll(*container.Resolve<Engine::SignalBus>());
    // A null SDK is left unbound.
    if (publisherSdk) container.BindInstance(publisherSdk);
    container.BindInstance(templates);

    // Bound without BindManager, so it gets no object of its own under a parent; the same goes for
    // SettingsMenu, MergeHaptics and MergeEffects.
    container.BindSingle<GUIManager>().NonLazy();
    // The interfaces lead to the same single instance, so PlayerInput can ask for IGameManager
    // without knowing GameManager.
    BindManager<GameManager, IGameManager, ISoundSettings, ISettingsStore>(container, "Controllers");
    BindManager<SoundManager>(container, "Controllers");
    BindManager<LevelManager, ILevelManager>(container, "Controllers");
    BindManager<GridManager>(container, "Controllers");
    BindManager<GridSearch>(container, "Controllers");
    BindManager<StackManager, IStackSpawner>(container, "Controllers");
    BindManager<MergeManager>(container, "Controllers");
    BindManager<ParticleManager>(container, "Controllers");
    BindManager<CameraManager>(container, "Controllers");
    BindManager<PlayerInput>(container, "Input");
    BindManager<ObjectivesManager, IObjectivesManager>(container, "Controllers");
    BindManager<BoostersManager, IBoostersManager>(container, "Controllers");
    BindManager<TutorialManager>(container, "Controllers");
    BindManager<IdleHint>(container, "Controllers");
    container.BindSingle<SettingsMenu>().NonLazy();
    container.BindSingle<MergeHaptics>().NonLazy();
    container.BindSingle<MergeEffects>().NonLazy();

    // The field is passed, not its value, so no configuration is needed while binding.
    BindTemplateFactory<Stack, StackFactory>(container, &AssetsConfiguration::StackPrb);
    BindTemplateFactory<Block, BlockFactory>(container, &AssetsConfiguration::BlockPrb);
    BindTemplateFactory<Dock, DockFactory>(container, &AssetsConfiguration::DockPrb);
    BindTemplateFactory<Box, BoxFactory>(container, &AssetsConfiguration::BoxPrefab);
}

}  // namespace Stackfold
