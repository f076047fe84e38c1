// The tray below the board that holds the three dock slots. It shows itself (and pops the waiting
// stacks in) when the game enters Gameplay, and hides itself (removing the stacks) on Menu and on
// either game-over state. Made from DockPrb by the stack manager, once per game.
#pragma once

#include "engine/core/Component.h"
#include "engine/signals/Subscription.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Engine {
class SignalBus;
class Transform;
}  // namespace Engine

namespace Stackfold {

class StackManager;

namespace Signals {
struct PreGameStateChange;
}

// How the tray scales in or out.
struct DockAnimParams {
    float Duration = 0.25f;
    Engine::Ease StandardEase = Engine::Ease::OutBack;
};

class Dock : public Engine::Component {
public:
    void DependencyInjection(Engine::SignalBus* signalBus, StackManager* stackManager);

    // The tray's visual; the slots are not under it, so hiding the tray never moves them.
    Engine::Transform* dockTR = nullptr;
    DockAnimParams hideParams{0.2f, Engine::Ease::InBack};
    DockAnimParams showParams{0.3f, Engine::Ease::OutBack};

    void OnGameStatePreChange(const Signals::PreGameStateChange& change);
    void ShowDock();
    void HideDock();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    Engine::Tween ScaleTray(float to, const DockAnimParams& params);

    Engine::SignalBus* signalBus = nullptr;
    StackManager* stackManager = nullptr;
    Engine::Subscription stateSubscription;
};

}  // namespace Stackfold
