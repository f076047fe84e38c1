// Follows the game state with the screens: the home screen in the menu, the gameplay screen while
// playing, the win or lose screen at the end of a level. One plain instance, created by the service
// installer; the container initialises it (subscribes to PreGameStateChange) and disposes of it
// (unsubscribes).
#pragma once

#include "engine/di/IInitializable.h"
#include "engine/reactive/IDisposable.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/Subscription.h"
#include "game/signals/Signals.h"
// Complete, so that a container can resolve the collaborators of DependencyInjection.
#include "vorn/auto_gui/screens/ScreenController.h"

namespace Stackfold {

class GUIManager final : public Engine::IInitializable, public Engine::IDisposable {
public:
    void DependencyInjection(VornExtensions::AutoGUI::ScreenController* screenController,
                             Engine::SignalBus* signalBus);

    void Initialize() override;
    void Dispose() override;

    // Menu: every screen of a level goes, the home screen opens; a level start closes it again.
    // Gameplay: the end screens go, the gameplay screen opens. A win or a loss: the gameplay screen
    // goes, its end screen opens.
    void OnGameStatePreChange(const Signals::PreGameStateChange& message);

private:
    VornExtensions::AutoGUI::ScreenController* screenController = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    Engine::Subscription stateChange;
};

}  // namespace Stackfold
