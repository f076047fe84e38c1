// Showing and hiding the dock with the game state.
#include "game/move/Dock.h"

#include "engine/core/GameObject.h"
#include "engine/signals/SignalBus.h"
#include "engine/tween/Tweens.h"
#include "game/move/StackManager.h"
#include "game/signals/Signals.h"

namespace Stackfold {

// Follows the game state through one signal subscription and turns each change into a tray tween
// plus a call to the stack manager. Injection and enabling may come in either order: both try to
// subscribe, and whichever comes second finds the bus set and the component enabled.
void Dock::DependencyInjection(Engine::SignalBus* bus, StackManager* manager) {
    signalBus = bus;
    stackManager = manager;
    if (isActiveAndEnabled()) Subscribe();
}

void Dock::OnEnable() {
    Subscribe();
}

void Dock::OnDisable() {
    stateSubscription.Unsubscribe();
}

void Dock::Subscribe() {
    // A second subscription would handle each state change twice; before injection there is no bus
    // to listen to.
    if (!signalBus || stateSubscription.IsActive()) return;
    stateSubscription = signalBus->Subscribe<Signals::PreGameStateChange>(
        [this](const Signals::PreGameStateChange& m) { OnGameStatePreChange(m); });
}

void Dock::OnGameStatePreChange(const Signals::PreGameStateChange& change) {
    switch (change.NewGameState) {
        case GameState::Gameplay:
            ShowDock();
            break;
        case GameState::Menu:
        case GameState::GameOverWin:
        case GameState::GameOverLose:
            HideDock();
            break;
        default:
            break;
    }
}

Engine::Tween Dock::ScaleTray(float to, const DockAnimParams& params) {
    if (!dockTR) return {};
    // Ends a tween still running on the tray, so a hide soon after a show doesn't compete with it
    // for the scale.
    Engine::Tweens::Kill(dockTR);
    return Engine::Tweens::Scale(dockTR, to, params.Duration).SetEase(params.StandardEase);
}

void Dock::ShowDock() {
    ScaleTray(1.0f, showParams);
    if (stackManager) stackManager->ShowInputNodes();
}

void Dock::HideDock() {
    ScaleTray(0.0f, hideParams);
    if (stackManager) stackManager->RemoveInputStacks();
}

}  // namespace Stackfold
