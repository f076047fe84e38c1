// Owns the bomb and the reshuffle: sets them up from configuration and progress, keeps their lock
// state and hint arrow in step with the player's level, charges each use (free on the unlock level,
// else an owned booster, else coins), runs the effect and refunds a cancelled bomb.
#pragma once

#include <memory>
#include <vector>

#include "configuration/vocabulary/BoosterUseType.h"
#include "engine/core/Component.h"
#include "engine/signals/Subscription.h"
#include "game/boosters/Booster.h"
#include "game/move/IBoostersManager.h"

namespace Engine {
class SignalBus;
}
namespace VornExtensions::AutoGUI {
class ApiUI;
}
namespace Utility {
class PlayerProgress;
}

namespace Stackfold {

class TemplateRegistry;

class AssetsConfiguration;
class CameraManager;
class GameManager;
class GameplayConfiguration;
class GridManager;
class GridNode;
class ILevelManager;
class StackManager;

class BoostersManager : public Engine::Component, public IBoostersManager {
public:
    BoostersManager();
    ~BoostersManager() override;

    void DependencyInjection(AssetsConfiguration* assetsConfiguration,
                             GameplayConfiguration* gameplayConfiguration, GameManager* gameManager,
                             ILevelManager* levelManager, GridManager* gridManager,
                             StackManager* stackManager, CameraManager* cameraManager,
                             VornExtensions::AutoGUI::ApiUI* apiUI, Engine::SignalBus* signalBus,
                             TemplateRegistry* templateRegistry);

    // Builds [bomb, reshuffle] and publishes them and the bomb's cancel button. A booster type
    // without parameters throws "Wrong Booster Type"; the boosters made before it stay connected.
    void Setup();
    // Cancels an armed bomb with its refund, then updates every booster's lock and arrow.
    void OnLevelCreated();
    void UpdateBoosterAvailability(int level);
    void DisableArrows();

    // The click handler of every booster button: charge, then run the booster. A padlocked
    // booster does nothing.
    void TryUseBooster(Booster* booster);

    // The level goes on, the board holds a stack or a box, and no bomb is armed yet.
    bool CanUseBomb() const;
    void ActivateBombMode();
    // Explodes the armed bomb on the 3 x 3 square around the node; with nothing there it stays armed.
    void UseBomb(GridNode* myGridNode) override;
    // Leaves bomb mode without exploding and gives back what the bomb cost.
    void BombCancelButton();

    bool CanUseReshuffle() const;
    // New dock stacks at once, then the interface's input lock is lifted.
    void UseReshuffle();

    const std::vector<Booster*>& Boosters() const { return boosterViews; }
    Booster* Bomb() const { return bomb; }
    Booster* Reshuffle() const;
    bool IsBombModeActive() const { return bombModeAcive; }
    BoosterUseType LastBoosterUseType() const { return lastBoosterUseType; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    Booster* AddBooster(BoosterType type, Engine::ReactiveProperty<int>& ownCount,
                        std::function<void()> useAction, std::function<bool()> canUse);
    void Subscribe();
    Utility::PlayerProgress& Progress() const;
    int PlayerLevel() const;
    void SaveProgress() const;

    AssetsConfiguration* assetsConfiguration = nullptr;
    TemplateRegistry* templateRegistry = nullptr;
    GameplayConfiguration* gameplayConfiguration = nullptr;
    GameManager* gameManager = nullptr;
    ILevelManager* levelManager = nullptr;
    GridManager* gridManager = nullptr;
    StackManager* stackManager = nullptr;
    CameraManager* cameraManager = nullptr;
    VornExtensions::AutoGUI::ApiUI* apiUI = nullptr;
    Engine::SignalBus* signalBus = nullptr;

    std::vector<std::unique_ptr<Booster>> boosters;
    std::vector<Booster*> boosterViews;
    bool bombModeAcive = false;
    BoosterUseType lastBoosterUseType = BoosterUseType::Infinity;
    // What the armed bomb cost; a reshuffle bought while it is armed must not change its refund.
    BoosterUseType bombUseType = BoosterUseType::Infinity;
    Booster* bomb = nullptr;
    bool cancelConnected = false;

    Engine::Subscription levelCreatedSubscription;
};

}  // namespace Stackfold
