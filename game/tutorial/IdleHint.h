// The idle hint: after IdleSeconds without input during play, the pointing hand drags a dock stack
// to a good free node, chosen with the exact drop forecast (the drop whose forecast gives the open
// goals the most, then merges, box hits and the fewest fallen blocks). Never during a tutorial
// step, an animation (input locked), an armed bomb or a card over the board; off when the
// player turned hints off. Any press hides it and starts the wait again.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/signals/Subscription.h"
#include "game/signals/Signals.h"

namespace Engine {
class SignalBus;
}
namespace VornExtensions::AutoGUI {
class ScreenController;
}

namespace Stackfold {

class AssetsConfiguration;
class GameManager;
class GameplayConfiguration;
class GridManager;
class ObjectivesManager;
class StackManager;
class TemplateRegistry;
class TutorialHandController;
class TutorialManager;

class IdleHint : public Engine::Component {
public:
    static constexpr float IdleSeconds = 10.0f;

    struct Drop {
        int slot = 0;  // the dock slot, 0 to 2
        int x = 0;
        int y = 0;
        bool operator==(const Drop&) const = default;
    };

    void DependencyInjection(GameplayConfiguration* gameplayConfiguration,
                             AssetsConfiguration* assetsConfiguration, GameManager* gameManager,
                             TutorialManager* tutorialManager, GridManager* gridManager,
                             StackManager* stackManager, ObjectivesManager* objectivesManager,
                             VornExtensions::AutoGUI::ScreenController* screenController,
                             TemplateRegistry* templateRegistry, Engine::SignalBus* signalBus);

    // The best drop on the board as it stands, or none when no stack or free node is there.
    std::optional<Drop> BestDrop() const;
    // The drop the hand shows now, if any.
    const std::optional<Drop>& Shown() const { return shown; }
    // Whether the hint may count the idle time now.
    bool MayHint() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Show(const Drop& drop);
    void Hide();

    GameplayConfiguration* gameplay = nullptr;
    AssetsConfiguration* assets = nullptr;
    GameManager* game = nullptr;
    TutorialManager* tutorial = nullptr;
    GridManager* grid = nullptr;
    StackManager* stacks = nullptr;
    ObjectivesManager* objectives = nullptr;
    VornExtensions::AutoGUI::ScreenController* screens = nullptr;
    TemplateRegistry* templates = nullptr;
    Engine::SignalBus* bus = nullptr;

    float idle = 0;
    bool inputLocked = true;
    bool bombArmed = false;
    std::optional<Drop> shown;
    Engine::Ref<TutorialHandController> hand;
    std::vector<Engine::Subscription> subscriptions;
};

}  // namespace Stackfold
