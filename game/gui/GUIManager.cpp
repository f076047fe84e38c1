// The screen changes that go with each game state.
#include "game/gui/GUIManager.h"

#include "engine/signals/SignalBus.h"
#include "vorn/auto_gui/screens/ScreenController.h"

namespace Stackfold {

// Turns each game state change into closing the screens that no longer fit and opening the one
// that does. DependencyInjection has to run before Initialize, which uses the signal bus at once.
// From then until Dispose, every PreGameStateChange reaches OnGameStatePreChange through the
// stored subscription.
void GUIManager::DependencyInjection(VornExtensions::AutoGUI::ScreenController* screenController,
                                     Engine::SignalBus* signalBus) {
    this->screenController = screenController;
    this->signalBus = signalBus;
}

// The handler captures this, so the manager must outlive the subscription or end it with Dispose.
void GUIManager::Initialize() {
    stateChange = signalBus->Subscribe<Signals::PreGameStateChange>(
        [this](const Signals::PreGameStateChange& message) { OnGameStatePreChange(message); });
}

void GUIManager::Dispose() {
    stateChange.Unsubscribe();
}

// Old screens are removed before the new one is requested. No case checks what is open, so removal
// has to accept a screen that isn't there.
void GUIManager::OnGameStatePreChange(const Signals::PreGameStateChange& message) {
    switch (message.NewGameState) {
        case GameState::Menu:
            // Home: nothing of a level stays on screen.
            for (GUIScreenType type :
                 {GUIScreenType::Gameplay, GUIScreenType::GameoverWin, GUIScreenType::GameoverLose,
                  GUIScreenType::Tutorial, GUIScreenType::Pause})
                screenController->RemoveGUIScreen(type);
            screenController->GetGUIScreen(GUIScreenType::Home, true, true);
            break;
        // Opens nothing; the gameplay screen waits for the Gameplay state.
        case GameState::PreGameplay:
            screenController->RemoveGUIScreen(GUIScreenType::Home);
            break;
        // Home is removed here too, which covers arriving without PreGameplay, and both end
        // screens go because either may have preceded a retry.
        case GameState::Gameplay:
            screenController->RemoveGUIScreen(GUIScreenType::Home);
            screenController->RemoveGUIScreen(GUIScreenType::GameoverWin);
            screenController->RemoveGUIScreen(GUIScreenType::GameoverLose);
            screenController->GetGUIScreen(GUIScreenType::Gameplay, true, true);
            break;
        case GameState::GameOverWin:
            screenController->RemoveGUIScreen(GUIScreenType::Gameplay);
            screenController->GetGUIScreen(GUIScreenType::GameoverWin, true, true);
            break;
        case GameState::GameOverLose:
            screenController->RemoveGUIScreen(GUIScreenType::Gameplay);
            screenController->GetGUIScreen(GUIScreenType::GameoverLose, true, true);
            break;
        default:
            break;
    }
}

}  // namespace Stackfold
