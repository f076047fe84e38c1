// Level load, teardown, moves and the outcome checks.
#include "game/core/LevelManager.h"

#include <string>

#include "configuration/LevelSO.h"
#include "configuration/LevelsConfiguration.h"
#include "engine/signals/SignalBus.h"
#include "game/board/GridManager.h"
#include "game/core/GameManager.h"
#include "game/move/StackManager.h"
#include "game/objectives/ObjectivesManager.h"
#include "game/visuals/CameraManager.h"
#include "vorn/auto_gui/ApiUI.h"

namespace Stackfold {

using VornExtensions::AutoGUI::Modules::Identity::ID;

void LevelManager::DependencyInjection(LevelsConfiguration* levels, GameManager* game, GridManager* grid,
                                       StackManager* stacks, CameraManager* camera,
                                       ObjectivesManager* objectives, VornExtensions::AutoGUI::ApiUI* api,
                                       Engine::SignalBus* bus) {
    levelsConfiguration = levels;
    gameManager = game;
    gridManager = grid;
    stackManager = stacks;
    cameraManager = camera;
    objectivesManager = objectives;
    apiUI = api;
    signalBus = bus;
}

void LevelManager::LoadLevel(int level) {
    currentLevelSO = levelOverride ? levelOverride : levelsConfiguration->GetRepeatingLevel(level, false);
    isLevelDone = false;
    hasLevel = true;
    gridManager->CreateGrid(*currentLevelSO);
    // The dock's colour filter reads the goals, so this level's goals exist before its first fill.
    objectivesManager->CreateGoals();
    if (level != 0)
        stackManager->SpawnInputStack(true);
    else
        stackManager->SpawnTutorialInputStack();
    cameraManager->ScaleCamera(*currentLevelSO);
    MovesLeft.SetValue(currentLevelSO->NumberOfMoves);
    apiUI->Connect(ID::GameplayMoves, MovesLeft).AddSelector<std::string>([](int moves) {
        return std::to_string(moves);
    });
    LastLoseReason.SetValue(LoseReason::None);
    // The lose screen shows the part that says why: out of moves, or no room left on the board.
    apiUI->Connect(ID::FailOutOfMoves, LastLoseReason).AddSelector<bool>([](LoseReason reason) {
        return reason == LoseReason::OutOfMoves;
    });
    apiUI->Connect(ID::FailBoardFull, LastLoseReason).AddSelector<bool>([](LoseReason reason) {
        return reason == LoseReason::BoardFull;
    });
    signalBus->Fire(Signals::LevelCreated{});
}

void LevelManager::DestroyLevel() {
    gridManager->Dispose();
    stackManager->Dispose();
    apiUI->Disconnect(ID::GameplayMoves);
    apiUI->Disconnect(ID::FailOutOfMoves);
    apiUI->Disconnect(ID::FailBoardFull);
    hasLevel = false;
}

void LevelManager::MoveDone() {
    if (MovesLeft.Value() > 0) MovesLeft.SetValue(MovesLeft.Value() - 1);
}

void LevelManager::CheckLevelWin() {
    if (isLevelDone) return;
    if (!objectivesManager->GoalsCompleted()) {
        CheckLevelLose();
        return;
    }
    isLevelDone = true;
    gameManager->OnLevelWin();
}

void LevelManager::CheckLevelLose() {
    if (isLevelDone) return;
    if (MovesLeft.Value() >= 1 && !gridManager->IsFull()) return;
    isLevelDone = true;
    LastLoseReason.SetValue(MovesLeft.Value() >= 1 ? LoseReason::BoardFull : LoseReason::OutOfMoves);
    gameManager->OnLevelLose();
}

}  // namespace Stackfold
