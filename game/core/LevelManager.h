// The level lifecycle: builds a level from its definition (board, dock, camera, goals, moves),
// tears it down, counts moves and decides win and loss after each move.
// GameManager starts levels through it; the stack manager and the goals report to it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/reactive/ReactiveProperty.h"
#include "game/move/ILevelManager.h"

namespace Engine {
class SignalBus;
}
namespace VornExtensions::AutoGUI {
class ApiUI;
}

namespace Stackfold {

class CameraManager;
class GameManager;
class GameplayConfiguration;
class GridManager;
class LevelsConfiguration;
class ObjectivesManager;
class StackManager;

class LevelManager : public Engine::Component, public ILevelManager {
public:
    void DependencyInjection(LevelsConfiguration* levelsConfiguration, GameManager* gameManager,
                             GridManager* gridManager, StackManager* stackManager,
                             CameraManager* cameraManager, ObjectivesManager* objectivesManager,
                             VornExtensions::AutoGUI::ApiUI* apiUI, Engine::SignalBus* signalBus,
                             GameplayConfiguration* gameplayConfiguration);

    void LoadLevel(int level);
    void DestroyLevel();
    void MoveDone() override;
    void CheckLevelWin() override;
    void CheckLevelLose();

    const LevelSO* CurrentLevelSO() const override { return currentLevelSO; }
    std::vector<std::string> NewIdeas() const override { return newIdeas; }
    bool IsLevelDone() const override { return isLevelDone; }
    Engine::ReactiveProperty<int> MovesLeft{0};
    // A move was spent in the level being played.
    bool MovesWereMade() const;
    // Why the last level was lost, for the lose screen: set just before the loss is reported.
    enum class LoseReason { None, OutOfMoves, BoardFull };
    Engine::ReactiveProperty<LoseReason> LastLoseReason{LoseReason::None};
    // The stars of the last win, 1 to 3, by the share of moves left: the win card shows them.
    Engine::ReactiveProperty<int> WinStars{0};
    static int StarsFor(int movesLeft, int numberOfMoves);
    // The tuner's difficulty of the configured level with this progress number ("" when unknown).
    std::string DifficultyOf(int level) const;
    // A continue after a loss: the level is played on. Out of moves, `extraMoves` more; a full
    // board, room cleared (ClearRoom). Returns false when no loss is waiting for it.
    bool ContinueAfterLoss(int extraMoves);
    // Takes away the stacks of the 3 x 3 square that holds the most of them (the first such square
    // in board order); boxes stay. Returns the stacks taken.
    int ClearRoom();
    // "Blue 8 of 10, Box 2 of 4": every goal's progress, for the lose card.
    std::string GoalsProgressText() const;
    // True from a level load until its teardown.
    bool HasLevel() const { return hasLevel; }

    // Plays this definition instead of the configured level of the progress number (scenario
    // runs and designers reproducing a situation). The tutorial still follows the level number.
    void SetLevelOverride(const LevelSO* level) { levelOverride = level; }

private:
    LevelsConfiguration* levelsConfiguration = nullptr;
    GameManager* gameManager = nullptr;
    GridManager* gridManager = nullptr;
    StackManager* stackManager = nullptr;
    CameraManager* cameraManager = nullptr;
    ObjectivesManager* objectivesManager = nullptr;
    VornExtensions::AutoGUI::ApiUI* apiUI = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    GameplayConfiguration* gameplayConfiguration = nullptr;

    const LevelSO* currentLevelSO = nullptr;
    const LevelSO* levelOverride = nullptr;
    std::vector<std::string> newIdeas;
    bool isLevelDone = false;
    bool hasLevel = false;
};

}  // namespace Stackfold
