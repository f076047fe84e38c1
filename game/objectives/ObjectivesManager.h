// The level's goals: created from the level definition at each load, published to the four goal
// widgets, counted when merged blocks (or broken boxes) fly into their widget, and asked by the
// level lifecycle whether the level is won. Also tells the dock which colours are done.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reactive/IDisposable.h"
#include "engine/signals/Subscription.h"
#include "game/move/IObjectivesManager.h"
#include "game/objectives/Goal.h"
#include "game/signals/Signals.h"
#include "vorn/auto_gui/ID.h"

namespace Engine {
class SignalBus;
}
namespace VornExtensions::AutoGUI {
class ApiUI;
}

namespace Stackfold {

class TemplateRegistry;

class AssetsConfiguration;
class ILevelManager;
class LevelSO;

class ObjectivesManager : public Engine::Component, public IObjectivesManager {
public:
    using ID = VornExtensions::AutoGUI::Modules::Identity::ID;

    void DependencyInjection(AssetsConfiguration* assetsConfiguration, Engine::SignalBus* signalBus,
                             VornExtensions::AutoGUI::ApiUI* apiUI, ILevelManager* levelManager,
                             TemplateRegistry* templateRegistry);

    void CreateGoals();
    bool GoalsCompleted() const;
    std::vector<MatColor> GetDoneColorsAndNotInGoals() const override;
    bool GoalEffectsInFlight() const override { return effectsInFlight > 0; }
    std::vector<MatColor> GetDoneColors() const;
    void DEV_GoalTest();

    void OnMergeStart(const Signals::MergeStart& message);
    void OnBoxBreakStart(const Signals::BoxBreakStart& message);

    const std::vector<std::unique_ptr<Goal>>& CurrentGoals() const { return currentGoals; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FlyToGoal(size_t goalIndex, glm::vec3 from, int count, const Engine::Sprite& sprite);
    void Arrive(Goal* goal, int count);

    AssetsConfiguration* assetsConfiguration = nullptr;
    TemplateRegistry* templateRegistry = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    VornExtensions::AutoGUI::ApiUI* apiUI = nullptr;
    ILevelManager* levelManager = nullptr;

    const LevelSO* currentLevelSO = nullptr;
    std::vector<std::unique_ptr<Goal>> currentGoals;
    bool anyColor = false;
    bool boxColor = false;
    ID progressBarId = ID::GameplayProgressbar;
    std::array<ID, 4> guiTargets{ID::Target1, ID::Target2, ID::Target3, ID::Target4};
    std::vector<Engine::Subscription> subscriptions;
    std::vector<Engine::DisposablePtr> arrivals;  // effect subscriptions of this level
    int effectsInFlight = 0;                      // effects of this level not landed yet
};

}  // namespace Stackfold
