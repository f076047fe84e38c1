// Level load, teardown, moves and the outcome checks.
#include "game/core/LevelManager.h"

#include <stdexcept>

#include <algorithm>
#include <string>

#include "configuration/vocabulary/EnumText.h"
#include "game/board/GridNode.h"
#include "game/board/Stack.h"
#include "game/objectives/Goal.h"

#include "configuration/GameplayConfiguration.h"
#include "configuration/LevelIdeas.h"
#include "configuration/LevelSO.h"
#include "configuration/LevelsConfiguration.h"
#include "engine/signals/SignalBus.h"
#include "game/board/GridManager.h"
#include "game/core/GameManager.h"
#include "game/move/StackManager.h"
#include "game/objectives/ObjectivesManager.h"
#include "game/visuals/CameraManager.h"
#include "vorn/auto_gui/ApiUI.h"
#include "vorn/auto_gui/modules/StageHelper.h"

namespace Stackfold {

using VornExtensions::AutoGUI::Modules::Identity::ID;

// Builds a level from its definition, decides its outcome and tears it down. LoadLevel prepares
// rules, board, goals, dock and counters, and DestroyLevel undoes it. In between, MoveDone spends
// moves and CheckLevelWin tests the goals, passing on to CheckLevelLose when they are unmet. Both
// checks set isLevelDone before telling GameManager, so no second outcome is reported until
// ContinueAfterLoss or the next load clears it. The pointers stored here are used without null
// checks almost everywhere, so this call must come before any load.
void LevelManager::DependencyInjection(LevelsConfiguration* levels, GameManager* game, GridManager* grid,
                                       StackManager* stacks, CameraManager* camera,
                                       ObjectivesManager* objectives, VornExtensions::AutoGUI::ApiUI* api,
                                       Engine::SignalBus* bus, GameplayConfiguration* gameplay) {
    levelsConfiguration = levels;
    gameManager = game;
    gridManager = grid;
    stackManager = stacks;
    cameraManager = camera;
    objectivesManager = objectives;
    apiUI = api;
    signalBus = bus;
    gameplayConfiguration = gameplay;
}

void LevelManager::LoadLevel(int level) {
    // The definition is kept as a raw pointer and read again by later checks, so an override must
    // stay alive while its level is in play.
    currentLevelSO = levelOverride ? levelOverride : levelsConfiguration->GetRepeatingLevel(level, false);
    // The level lists refuse to load without a level to play; a list built in code may still lack one.
    if (!currentLevelSO)
        throw std::runtime_error("no level to play for level " + std::to_string(level) +
                                 ": the level lists hold no regular level and no DevLevelSO");
    isLevelDone = false;
    hasLevel = true;
    // The board, the unfold and the merges of this level play by its own rules.
    gameplayConfiguration->PlayLevelRules(currentLevelSO);
    newIdeas =
        LevelIdeas::New(*currentLevelSO, levelsConfiguration->PlayedBefore(level), *gameplayConfiguration);
    gridManager->CreateGrid(*currentLevelSO);
    // The dock's colour filter reads the goals, so this level's goals exist before its first fill.
    objectivesManager->CreateGoals();
    if (level != 0)
        stackManager->SpawnInputStack(true);
    else
        stackManager->SpawnTutorialInputStack();
    cameraManager->ScaleCamera(*currentLevelSO, level);
    MovesLeft.SetValue(currentLevelSO->NumberOfMoves);
    apiUI->Connect(ID::GameplayMoves, MovesLeft).AddSelector<std::string>([](int moves) {
        return std::to_string(moves);
    });
    // None means that no loss is waiting, which is what ContinueAfterLoss tests. A reason left
    // from the last level would let it through.
    LastLoseReason.SetValue(LoseReason::None);
    // The lose screen shows the part that says why: out of moves, or no room left on the board.
    apiUI->Connect(ID::FailOutOfMoves, LastLoseReason).AddSelector<bool>([](LoseReason reason) {
        return reason == LoseReason::OutOfMoves;
    });
    apiUI->Connect(ID::FailBoardFull, LastLoseReason).AddSelector<bool>([](LoseReason reason) {
        return reason == LoseReason::BoardFull;
    });
    // StarsFor never gives 0, so 0 stands for a level not won yet.
    WinStars.SetValue(0);
    using VornExtensions::AutoGUI::Modules::Helpers::StageAdditionalData;
    apiUI->Connect(ID::GameplayStarsCount, WinStars, StageAdditionalData(3))
        .AddSelector<int>([](int stars) { return stars; })
        .AddDataSelector<int>([](const StageAdditionalData& stages) { return stages.StagesCount; });
    // Fired last, so that listeners find the board, goals, dock and counters of the new level in
    // place.
    signalBus->Fire(Signals::LevelCreated{});
}

// Each GUI connection made in LoadLevel has its Disconnect here; a new one needs the same pair.
// currentLevelSO keeps its value after teardown, so hasLevel is what tells whether a level stands.
void LevelManager::DestroyLevel() {
    gridManager->Dispose();
    stackManager->Dispose();
    apiUI->Disconnect(ID::GameplayMoves);
    apiUI->Disconnect(ID::FailOutOfMoves);
    apiUI->Disconnect(ID::FailBoardFull);
    apiUI->Disconnect(ID::GameplayStarsCount);
    hasLevel = false;
}

std::string LevelManager::DifficultyOf(int level) const {
    // Asks the configured lists directly, so a level override does not change the answer.
    const LevelSO* definition = levelsConfiguration->GetRepeatingLevel(level, false);
    return definition ? definition->Difficulty : std::string();
}

bool LevelManager::ContinueAfterLoss(int extraMoves) {
    // A win also sets isLevelDone but leaves the reason at None, so a won level cannot be
    // continued.
    if (!hasLevel || !isLevelDone || LastLoseReason.Value() == LoseReason::None) return false;
    if (LastLoseReason.Value() == LoseReason::OutOfMoves)
        MovesLeft.SetValue(MovesLeft.Value() + extraMoves);
    else
        ClearRoom();
    // Clearing the reason makes a second call for the same loss return false, and clearing
    // isLevelDone lets the win and loss checks run again.
    LastLoseReason.SetValue(LoseReason::None);
    isLevelDone = false;
    return true;
}

// Works in two passes: the first counts the stacks around each enabled node, the second empties
// the best square. Both skip boxes by the same test, so the count returned matches the nodes
// emptied.
int LevelManager::ClearRoom() {
    GridNode* best = nullptr;
    int most = 0;
    for (GridNode* centre : gridManager->Nodes()) {
        if (!centre->IsEnabled) continue;
        int stacks = 0;
        for (GridNode* node : gridManager->GetNodesInBombRadius(centre))
            if (node->HasStack() && !node->HasBox()) ++stacks;
        // Strictly greater keeps the first of equal squares: counts of 4, 6 and 6 choose the
        // second centre. A square without stacks is never chosen.
        if (stacks > most) {
            most = stacks;
            best = centre;
        }
    }
    if (!best) return 0;
    for (GridNode* node : gridManager->GetNodesInBombRadius(best)) {
        if (!node->HasStack() || node->HasBox()) continue;
        if (Stack* stack = node->Content.Get()) Engine::Destroy(stack->gameObject());
        // The node is emptied as well as the stack destroyed, so it no longer holds a reference to
        // the removed stack.
        node->Content.Reset();
    }
    return most;
}

std::string LevelManager::GoalsProgressText() const {
    std::string text;
    for (const auto& goal : objectivesManager->CurrentGoals()) {
        if (!text.empty()) text += ", ";
        // Capped at the target, so 12 collected for a goal of 10 reads "10 of 10".
        const int collected = std::min(goal->ItemCollected.Value(), goal->GoalCount);
        text += (goal->GoalNodeColor == MatColor::Rainbow ? std::string("Any colour")
                                                          : Stackfold::ToString(goal->GoalNodeColor)) +
                " " + std::to_string(collected) + " of " + std::to_string(goal->GoalCount);
    }
    return text;
}

bool LevelManager::MovesWereMade() const {
    return hasLevel && currentLevelSO && MovesLeft.Value() < currentLevelSO->NumberOfMoves;
}

// Stops at zero and only counts; the outcome is decided separately in CheckLevelWin.
void LevelManager::MoveDone() {
    if (MovesLeft.Value() > 0) MovesLeft.SetValue(MovesLeft.Value() - 1);
}

void LevelManager::CheckLevelWin() {
    if (isLevelDone) return;
    // Goals are tested before moves, so completing them with the last move is a win even with 0
    // moves left.
    if (!objectivesManager->GoalsCompleted()) {
        // A move still unfolding may merge more: its own end decides a loss.
        if (stackManager && stackManager->IsPlacing()) return;
        CheckLevelLose();
        return;
    }
    isLevelDone = true;
    WinStars.SetValue(StarsFor(MovesLeft.Value(), currentLevelSO->NumberOfMoves));
    gameManager->OnLevelWin();
}

int LevelManager::StarsFor(int movesLeft, int numberOfMoves) {
    // Three with at least 30% of the moves to spare, two with at least 10%, one for any win.
    if (movesLeft * 10 >= numberOfMoves * 3 && movesLeft > 0) return 3;
    // Multiplying by 10 keeps the shares exact in integers. Of 20 moves, 6 left give three stars
    // (60 >= 60), 2 left give two (20 >= 20) and 1 left gives one. A win with no moves left always
    // gets one.
    if (movesLeft * 10 >= numberOfMoves && movesLeft > 0) return 2;
    return 1;
}

void LevelManager::CheckLevelLose() {
    if (isLevelDone) return;
    if (MovesLeft.Value() >= 1 && !gridManager->IsFull()) return;
    isLevelDone = true;
    // Being out of moves takes precedence: with no moves left and a full board the reason is
    // OutOfMoves. It is set before OnLevelLose so that the reason is already there when the loss
    // is handled.
    LastLoseReason.SetValue(MovesLeft.Value() >= 1 ? LoseReason::BoardFull : LoseReason::OutOfMoves);
    gameManager->OnLevelLose();
}

}  // namespace Stackfold
