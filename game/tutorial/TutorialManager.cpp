// The tutorial steps: start, banner, hand, completion and the chain from dragging to merging.
#include "game/tutorial/TutorialManager.h"

#include "configuration/AssetsConfiguration.h"
#include "configuration/GameplayConfiguration.h"
#include "engine/analytics/PublisherSdk.h"
#include "engine/core/GameObject.h"
#include "engine/signals/SignalBus.h"
#include "game/core/GameManager.h"
#include "game/move/ILevelManager.h"
#include "game/move/StackHolder.h"
#include "game/move/StackManager.h"
#include "game/signals/Signals.h"
#include "game/templates/TemplateRegistry.h"
#include "game/tutorial/TutorialHandController.h"
#include "game/tutorial/TutorialHandPrb.h"
#include "vorn/auto_gui/ApiUI.h"
#include "vorn/auto_gui/screens/ScreenController.h"

namespace Stackfold {

using VornExtensions::AutoGUI::Modules::Identity::ID;

namespace {
// Where the first drag of the game ends: the left column of the first level's board.
const glm::vec3 InputHandTarget{-2.0f, 0.0f, 0.0f};
// The hand pulses over the middle of the board while the bomb is armed.
const glm::vec3 BombHandTarget{0.0f, 0.0f, 0.0f};
}  // namespace

// Carries a level through at most one teaching step at a time, driven by bus signals. A created
// level picks the step, StartStep shows its text and, for the drag, the hand, and the signal
// handlers compare currentStep before they let StepDone end it or schedule the merge step. Text
// and frame state reach the screen through two reactive properties that Start connects to the UI.
// Injection and OnEnable may come in either order, since both lead to Subscribe. The level handler
// uses the game manager and the gameplay configuration unchecked, so both must be injected before
// a level is created.
void TutorialManager::DependencyInjection(GameplayConfiguration* gameplay, AssetsConfiguration* assets,
                                          GameManager* game, Engine::SignalBus* bus, StackManager* stacks,
                                          VornExtensions::AutoGUI::ScreenController* screens,
                                          VornExtensions::AutoGUI::ApiUI* api, Engine::PublisherSdk* sdk,
                                          TemplateRegistry* templates, ILevelManager* levels) {
    levelManager = levels;
    templateRegistry = templates;
    gameplayConfiguration = gameplay;
    assetsConfiguration = assets;
    gameManager = game;
    signalBus = bus;
    stackManager = stacks;
    screenController = screens;
    apiUI = api;
    publisherSdk = sdk;
    if (isActiveAndEnabled()) Subscribe();
}

void TutorialManager::OnEnable() {
    Subscribe();
}

void TutorialManager::OnDisable() {
    // The emptied list is also what lets Subscribe do its work again at the next OnEnable.
    subscriptions.clear();
}

void TutorialManager::Subscribe() {
    // The bus is still null when OnEnable runs before injection. A filled list means the other
    // caller got here first; a second set would run each handler twice per signal.
    if (!signalBus || !subscriptions.empty()) return;
    subscriptions.push_back(signalBus->Subscribe<Signals::LevelCreated>([this] { OnLevelCreated(); }));
    subscriptions.push_back(
        signalBus->Subscribe<Signals::PutGroupNodeToGrid>([this] { OnPutGroupNodeToGrid(); }));
    subscriptions.push_back(
        signalBus->Subscribe<Signals::MergeStart>([this](const Signals::MergeStart& m) { OnMergeStart(m); }));
    subscriptions.push_back(signalBus->Subscribe<Signals::BombMode>(
        [this](const Signals::BombMode& m) { OnBombModeChanged(m); }));
    subscriptions.push_back(signalBus->Subscribe<Signals::BoosterUsed>(
        [this](const Signals::BoosterUsed& m) { OnBoosterUsed(m); }));
    subscriptions.push_back(signalBus->Subscribe<Signals::BoxBreakStart>([this] { OnBoxBreakStart(); }));
}

void TutorialManager::Start() {
    if (!apiUI) return;
    apiUI->Connect(ID::TutorialFrameOnOff, tutorialOnOff_RP).AddSelector<bool>([](const bool& on) {
        return on;
    });
    apiUI->Connect(ID::TutorialText, tutorialText_RP).AddSelector<std::string>([](const std::string& text) {
        return text;
    });
    // Remembers that the two IDs were connected, so that OnDestroy does not disconnect them for a
    // component whose Start never ran or found no UI.
    published = true;
}

void TutorialManager::OnDestroy() {
    if (!apiUI || !published) return;
    apiUI->Disconnect(ID::TutorialFrameOnOff);
    apiUI->Disconnect(ID::TutorialText);
}

GUIScreen* TutorialManager::TutorialGuiScreen() const {
    return tutorialGuiScreen.Get();
}

void TutorialManager::OnLevelCreated() {
    // A merge step still waiting from the previous level does not belong to this one.
    CancelPendingMergeStep();
    ideaBannerShown = false;
    // The daily level is made, not designed: it teaches nothing.
    currentStep = gameManager->IsDaily()
                      ? TutorialStep::None
                      : gameplayConfiguration->GetTutorialStep(gameManager->PlayingLevel());
    // Such a level gets no hand and reports no step to the publisher SDK; at most it shows an idea
    // banner.
    if (currentStep == TutorialStep::None) {
        ShowIdeaBanner();
        return;
    }

    if (TutorialHandController* old = handController.Get()) Engine::Destroy(old->gameObject());
    handController.Reset();
    handController = Engine::Instantiate(
        templateRegistry->Get<TutorialHandController>(assetsConfiguration->TutorialHandController_Prefab));

    if (screenController)
        tutorialGuiScreen = screenController->GetGUIScreen(GUIScreenType::Tutorial, true, true);
    tutorialText_RP.SetValue(std::string());
    StartStep();
}

// Shows the first new idea that has a text and skips the rest. With three ideas, where the first
// has no entry and the second an empty text, the third one is shown.
void TutorialManager::ShowIdeaBanner() {
    if (!levelManager) return;
    for (const std::string& idea : levelManager->NewIdeas()) {
        std::string text;
        if (!gameplayConfiguration->IdeaTexts.TryGetValue(idea, text) || text.empty()) continue;
        if (screenController)
            tutorialGuiScreen = screenController->GetGUIScreen(GUIScreenType::Tutorial, true, true);
        tutorialText_RP.SetValue(text);
        tutorialOnOff_RP.SetValue(false);
        tutorialOnOff_RP.SetValue(true);
        // Makes the next drop close this banner instead of counting towards a step.
        ideaBannerShown = true;
        return;
    }
}

// Reached from a new level and from the delayed call that follows the drag step. Only the drag
// step starts the hand here; the bomb step's hand waits for the bomb to be armed.
void TutorialManager::StartStep() {
    UpdateTutorialText();
    if (currentStep == TutorialStep::Input) {
        TutorialHandController* hand = handController.Get();
        // front() on an empty vector is undefined, hence the empty() test. Without a holder the
        // step still starts, with its text but no hand.
        if (hand && stackManager && !stackManager->StackHolders.empty())
            hand->PressMoveAndReleaseAnim(stackManager->StackHolders.front()->transform()->position(),
                                          InputHandTarget);
    }
    // The SDK receives the enum's number, so reordering TutorialStep changes what is reported.
    if (publisherSdk) publisherSdk->TutorialStepStarted(static_cast<int>(currentStep));
}

// A step with no text closes the frame. StepDone relies on this: it sets None and calls here,
// which hides the banner as long as the configuration holds no text for None.
void TutorialManager::UpdateTutorialText() {
    std::string text;
    if (!gameplayConfiguration->TutorialTexts.TryGetValue(currentStep, text) || text.empty()) {
        tutorialText_RP.SetValue(std::string());
        tutorialOnOff_RP.SetValue(false);
        return;
    }
    // The text goes in before the frame is switched, so the frame comes up with the new words
    // already set.
    tutorialText_RP.SetValue(text);
    // Off, then on: the frame animates in again even when it was already showing.
    tutorialOnOff_RP.SetValue(false);
    tutorialOnOff_RP.SetValue(true);
}

void TutorialManager::OnPutGroupNodeToGrid() {
    // An idea banner is shown only while currentStep is None, so returning here cannot swallow the
    // drop that the drag step waits for.
    if (ideaBannerShown) {
        ideaBannerShown = false;
        tutorialText_RP.SetValue(std::string());
        tutorialOnOff_RP.SetValue(false);
        return;
    }
    // A second drop while the merge step is on its way has nothing left to complete.
    if (currentStep == TutorialStep::Input && !pendingMergeStep) StepDone();
}

// A merge also ends the bomb and reshuffle steps, even if the booster was not used. Merges during
// the drag step are ignored, including those in the second before the merge step starts. Further
// merges of a chain find currentStep at None and do nothing.
void TutorialManager::OnMergeStart(const Signals::MergeStart&) {
    if (currentStep == TutorialStep::MergeAndCollect || currentStep == TutorialStep::Bomb ||
        currentStep == TutorialStep::Reshuffle)
        StepDone();
}

void TutorialManager::OnBombModeChanged(const Signals::BombMode& bombMode) {
    // If the booster's use or a merge has already completed the step, currentStep is None and the
    // disarming signal stops here; StepDone has stopped the hand by then.
    if (currentStep != TutorialStep::Bomb) return;
    if (bombMode.BombActive) {
        tutorialText_RP.SetValue(std::string());
        tutorialOnOff_RP.SetValue(false);
        if (TutorialHandController* hand = handController.Get()) hand->PressAnim(BombHandTarget);
        return;
    }
    StopHand(/*activate*/ true);
}

// Each booster completes only its own step: a bomb used during the reshuffle step changes nothing.
void TutorialManager::OnBoosterUsed(const Signals::BoosterUsed& boosterUsed) {
    if ((boosterUsed.BoosterType == BoosterType::Reshuffle && currentStep == TutorialStep::Reshuffle) ||
        (boosterUsed.BoosterType == BoosterType::Bomb && currentStep == TutorialStep::Bomb))
        StepDone();
}

void TutorialManager::OnBoxBreakStart() {
    if (currentStep == TutorialStep::Box) StepDone();
}

// Ends the current step and reports it once. The drag step is reported at the drop, so its
// completion goes out before the merge step's start.
void TutorialManager::StepDone() {
    const TutorialStep done = currentStep;
    switch (done) {
        case TutorialStep::Input:
            // The hand fades but stays switched on; the merge step follows after a second.
            StopHand(/*activate*/ false);
            // currentStep stays at Input until the call runs. The set handle is what tells a
            // finished drag from an open one, and OnPutGroupNodeToGrid tests it.
            pendingMergeStep = Engine::World::Current().DelayedCall(
                MergeStepDelay,
                [this] {
                    // Cleared first, so that the handle is set only while the call is outstanding.
                    pendingMergeStep = {};
                    currentStep = TutorialStep::MergeAndCollect;
                    StartStep();
                },
                /*ignoreTimeScale*/ true, this);
            break;
        case TutorialStep::Bomb:
            StopHand(/*activate*/ true);
            [[fallthrough]];
        case TutorialStep::MergeAndCollect:
        case TutorialStep::Reshuffle:
        case TutorialStep::Box:
            currentStep = TutorialStep::None;
            UpdateTutorialText();
            break;
        default:
            // Leaves before the report below, so a call without an active step sends no
            // completion.
            return;
    }
    if (publisherSdk) publisherSdk->TutorialStepCompleted();
}

void TutorialManager::StopHand(bool activate) {
    if (TutorialHandController* hand = handController.Get()) hand->StopAnimation(activate);
}

void TutorialManager::CancelPendingMergeStep() {
    if (!pendingMergeStep) return;
    if (Engine::World::HasCurrent()) Engine::World::Current().KillDelayedCall(pendingMergeStep);
    // Cleared even when there is no current world to kill the call in: a handle left set would
    // keep the next level's drag step from completing.
    pendingMergeStep = {};
}

}  // namespace Stackfold
