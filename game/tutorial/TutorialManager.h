// Runs the teaching step a level carries: opens the tutorial screen, shows the step's banner text
// in its frame, points the hand for the first drag, completes the step when the game reports the
// taught action, and reports each start and completion to the publisher SDK.
#pragma once

#include <string>
#include <vector>

#include "configuration/vocabulary/TutorialStep.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/signals/Subscription.h"

class GUIScreen;

namespace Engine {
class PublisherSdk;
class SignalBus;
}  // namespace Engine
namespace VornExtensions::AutoGUI {
class ApiUI;
class ScreenController;
}  // namespace VornExtensions::AutoGUI

namespace Stackfold {

class TemplateRegistry;

class AssetsConfiguration;
class GameManager;
class GameplayConfiguration;
class StackManager;
class TutorialHandController;
class ILevelManager;

namespace Signals {
struct BombMode;
struct BoosterUsed;
struct MergeStart;
}  // namespace Signals

class TutorialManager : public Engine::Component {
public:
    // The drag step chains into the merge step this long (real time) after the drop.
    static constexpr float MergeStepDelay = 1.0f;

    void DependencyInjection(GameplayConfiguration* gameplayConfiguration,
                             AssetsConfiguration* assetsConfiguration, GameManager* gameManager,
                             Engine::SignalBus* signalBus, StackManager* stackManager,
                             VornExtensions::AutoGUI::ScreenController* screenController,
                             VornExtensions::AutoGUI::ApiUI* apiUI, Engine::PublisherSdk* publisherSdk,
                             TemplateRegistry* templateRegistry, ILevelManager* levelManager);

    void OnLevelCreated();
    void OnPutGroupNodeToGrid();
    void OnMergeStart(const Signals::MergeStart& merge);
    void OnBombModeChanged(const Signals::BombMode& bombMode);
    void OnBoosterUsed(const Signals::BoosterUsed& boosterUsed);
    void OnBoxBreakStart();

    TutorialStep CurrentStep() const { return currentStep; }
    TutorialHandController* HandController() const { return handController.Get(); }
    GUIScreen* TutorialGuiScreen() const;
    const Engine::ReactiveProperty<std::string>& TutorialText() const { return tutorialText_RP; }
    const Engine::ReactiveProperty<bool>& TutorialFrameOnOff() const { return tutorialOnOff_RP; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void StartStep();
    void UpdateTutorialText();
    void StepDone();
    // Ends the hand's loops and fades it out; with activate it is switched off when faded.
    void StopHand(bool activate);
    void CancelPendingMergeStep();
    // On a level without a tutorial step: the banner of the first idea of the level the player has
    // not met before (its rule, arrow stacks, a box or any-colour goal), until the first drop.
    void ShowIdeaBanner();

    GameplayConfiguration* gameplayConfiguration = nullptr;
    AssetsConfiguration* assetsConfiguration = nullptr;
    TemplateRegistry* templateRegistry = nullptr;
    GameManager* gameManager = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    StackManager* stackManager = nullptr;
    VornExtensions::AutoGUI::ScreenController* screenController = nullptr;
    VornExtensions::AutoGUI::ApiUI* apiUI = nullptr;
    Engine::PublisherSdk* publisherSdk = nullptr;
    ILevelManager* levelManager = nullptr;

    TutorialStep currentStep = TutorialStep::None;
    Engine::Ref<TutorialHandController> handController;
    Engine::Ref<GUIScreen> tutorialGuiScreen;
    Engine::ReactiveProperty<std::string> tutorialText_RP{std::string()};
    Engine::ReactiveProperty<bool> tutorialOnOff_RP{false};
    // The drag step is done and the merge step is about to start.
    Engine::DelayedCallHandle pendingMergeStep;
    bool published = false;
    bool ideaBannerShown = false;

    std::vector<Engine::Subscription> subscriptions;
};

}  // namespace Stackfold
