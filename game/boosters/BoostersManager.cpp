// Booster set-up, charging, the bomb's aiming mode and explosion, and the reshuffle.
#include "game/boosters/BoostersManager.h"

#include <cstdint>
#include <string>

#include "configuration/AssetsConfiguration.h"
#include "configuration/GameplayConfiguration.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/platform/Haptics.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/signals/SignalBus.h"
#include "game/board/Box.h"
#include "game/board/GridManager.h"
#include "game/board/GridNode.h"
#include "game/board/NodeVisual.h"
#include "game/board/Stack.h"
#include "game/core/GameManager.h"
#include "game/gui/NotEnoughCoins.h"
#include "game/move/ILevelManager.h"
#include "game/move/StackManager.h"
#include "game/signals/Signals.h"
#include "game/templates/TemplateRegistry.h"
#include "game/visuals/CameraManager.h"
#include "vorn/auto_gui/ApiUI.h"

namespace Stackfold {

using VornExtensions::AutoGUI::Modules::Identity::ID;

namespace {
// The blast appears a little in front of the bombed node, towards the camera.
const glm::vec3 BombVFXOffset{0.0f, 0.0f, -0.3f};
}  // namespace

BoostersManager::BoostersManager() = default;
BoostersManager::~BoostersManager() = default;

// Injection may come before or after this component is enabled. OnEnable can do nothing without a
// bus, so an already enabled component subscribes here instead.
void BoostersManager::DependencyInjection(AssetsConfiguration* assets, GameplayConfiguration* gameplay,
                                          GameManager* game, ILevelManager* levels, GridManager* grid,
                                          StackManager* stacks, CameraManager* camera,
                                          VornExtensions::AutoGUI::ApiUI* api, Engine::SignalBus* bus,
                                          TemplateRegistry* templates) {
    templateRegistry = templates;
    assetsConfiguration = assets;
    gameplayConfiguration = gameplay;
    gameManager = game;
    levelManager = levels;
    gridManager = grid;
    stackManager = stacks;
    cameraManager = camera;
    apiUI = api;
    signalBus = bus;
    if (isActiveAndEnabled()) Subscribe();
}

void BoostersManager::OnEnable() {
    Subscribe();
}

void BoostersManager::OnDisable() {
    // Dropping the handle makes IsActive false again, which lets the next OnEnable subscribe
    // afresh.
    levelCreatedSubscription = {};
}

void BoostersManager::Subscribe() {
    // Both injection and OnEnable come through here; the active check keeps one level signal from
    // being handled twice.
    if (!signalBus || levelCreatedSubscription.IsActive()) return;
    levelCreatedSubscription = signalBus->Subscribe<Signals::LevelCreated>([this] { OnLevelCreated(); });
}

void BoostersManager::Start() {
    Setup();
}

void BoostersManager::OnDestroy() {
    if (!apiUI) return;
    // The connections carry this manager's boosters; none may outlive them.
    for (const auto& booster : boosters) booster->Disconnect(*apiUI);
    if (cancelConnected) apiUI->Disconnect(ID::BombCancelButton);
}

// Injection has to be complete by now: configuration, progress and the interface registry are used
// below without a null check.
void BoostersManager::Setup() {
    // A second set-up replaces the published boosters instead of leaving the old ones bound.
    if (apiUI) {
        for (const auto& booster : boosters) booster->Disconnect(*apiUI);
        if (cancelConnected) apiUI->Disconnect(ID::BombCancelButton);
    }
    // The flag is raised again only after the cancel button is connected, so a set-up that throws
    // halfway leaves nothing for OnDestroy to disconnect by mistake.
    cancelConnected = false;
    boosters.clear();
    boosterViews.clear();
    // Clearing the list destroyed the booster this pointed to, so the pointer must not survive it.
    bomb = nullptr;

    // The owned counts are passed by reference from the progress, so charging a booster changes
    // the value that is later saved. The bomb's count is kept there as HammerBoostersCount.
    bomb = AddBooster(
        BoosterType::Bomb, Progress().HammerBoostersCount, [this] { ActivateBombMode(); },
        [this] { return CanUseBomb(); });
    AddBooster(
        BoosterType::Reshuffle, Progress().ReshuffleBoostersCount, [this] { UseReshuffle(); },
        [this] { return CanUseReshuffle(); });
    apiUI->Connect(ID::BombCancelButton).AddAction([this] { BombCancelButton(); });
    cancelConnected = true;

    // The first level may have been built before this manager's first frame.
    if (levelManager && levelManager->CurrentLevelSO()) UpdateBoosterAvailability(PlayerLevel());
}

// The booster lives on the heap, so the addresses captured by its connection stay valid when the
// vector grows. boosters owns it, while boosterViews holds the same boosters in the same order as
// plain pointers.
Booster* BoostersManager::AddBooster(BoosterType type, Engine::ReactiveProperty<int>& ownCount,
                                     std::function<void()> useAction, std::function<bool()> canUse) {
    const BoosterParams& params = gameplayConfiguration->GetBoosterParamsByType(type);
    auto booster = std::make_unique<Booster>(params, ownCount, std::move(useAction), std::move(canUse));
    booster->Connect(*apiUI, [this](Booster* pressed) { TryUseBooster(pressed); });
    Booster* made = booster.get();
    boosters.push_back(std::move(booster));
    boosterViews.push_back(made);
    return made;
}

// Null until Setup has added the reshuffle.
Booster* BoostersManager::Reshuffle() const {
    for (Booster* booster : boosterViews)
        if (booster->BoosterType == BoosterType::Reshuffle) return booster;
    return nullptr;
}

void BoostersManager::OnLevelCreated() {
    // Retry and every other level change throw away the board the bomb was aimed at: the armed
    // bomb is cancelled and refunded as its Cancel button would, so the new level starts unarmed.
    BombCancelButton();
    // The level is read after the cancel, and the update covers every booster, so one that reaches
    // its unlock level opens and gets its arrow here.
    UpdateBoosterAvailability(PlayerLevel());
}

// With an unlock level of 5, level 4 gives locked and no arrow, level 5 gives unlocked with the
// arrow, and level 6 gives unlocked without it.
void BoostersManager::UpdateBoosterAvailability(int level) {
    for (Booster* booster : boosterViews) {
        // A negative level is clamped first, because the unsigned cast would turn -1 into
        // 4294967295.
        booster->CurrentLevel.SetValue(static_cast<std::uint32_t>(level < 0 ? 0 : level));
        booster->Locked.SetValue(level < booster->UnlockLevel);
        booster->ShowArrow.SetValue(level == booster->UnlockLevel ? 1.0f : 0.0f);
    }
}

void BoostersManager::DisableArrows() {
    for (Booster* booster : boosterViews) booster->ShowArrow.SetValue(0.0f);
}

void BoostersManager::TryUseBooster(Booster* booster) {
    // A padlocked booster only tells when it unlocks (its button shows the level): it neither acts
    // nor charges, however it could be paid for.
    if (!booster || booster->Locked.Value()) return;
    if (!booster->CanUse || !booster->CanUse()) return;

    Utility::PlayerProgress& progress = Progress();
    BoosterUseType useType;
    if (PlayerLevel() == booster->UnlockLevel) {
        booster->ShowArrow.SetValue(1.0f);
        useType = BoosterUseType::Infinity;
    } else if (booster->OwnCount.Value() > 0) {
        booster->OwnCount.SetValue(booster->OwnCount.Value() - 1);
        useType = BoosterUseType::FromProgress;
    } else if (progress.Coins.Value() >= booster->Price.Value()) {
        progress.Coins.SetValue(progress.Coins.Value() - booster->Price.Value());
        useType = BoosterUseType::Coins;
    } else {
        // Nothing owned and too few coins: the button says so, with the price.
        Engine::Haptics::Failure();
        booster->Refuse(NotEnoughCoins::Text(booster->Price.Value()));
        // The card beside it says how coins are earned.
        if (gameManager) gameManager->ShowCoinsNeeded(booster->Price.Value());
        return;
    }

    lastBoosterUseType = useType;
    if (booster == bomb) bombUseType = useType;
    if (useType != BoosterUseType::Infinity) SaveProgress();
    if (booster->UseBoosterAction) booster->UseBoosterAction();
}

bool BoostersManager::CanUseBomb() const {
    // An armed bomb is not bought a second time: one explosion, one payment.
    if (bombModeAcive) return false;
    return levelManager && !levelManager->IsLevelDone() && gridManager && !gridManager->IsEmpty();
}

// Reached through TryUseBooster, which has already charged for the bomb. Raising the flag is what
// allows UseBomb to explode and BombCancelButton to refund.
void BoostersManager::ActivateBombMode() {
    bomb->HelpPanelVisible.SetValue(Booster::ShowHelpPanel);
    signalBus->Fire(Signals::BombMode(true));
    bombModeAcive = true;
}

void BoostersManager::UseBomb(GridNode* myGridNode) {
    // Only an armed (paid) bomb explodes.
    if (!bombModeAcive || !myGridNode) return;

    bomb->HelpPanelVisible.SetValue(Booster::HideHelpPanel);
    TemplateRegistry& registry = *templateRegistry;
    if (registry.Has(assetsConfiguration->BombVFX_Prefab))
        Engine::Instantiate(registry.Get<Engine::ParticleSystem>(assetsConfiguration->BombVFX_Prefab),
                            myGridNode->Position + BombVFXOffset);
    else
        Engine::Debug::LogError("No bomb effect template named " + assetsConfiguration->BombVFX_Prefab);
    Engine::Haptics::Heavy();

    const std::vector<GridNode*> nodes = gridManager->GetNodesInBombRadius(myGridNode);
    // Nothing to blow up: the bomb stays armed for another node.
    if (nodes.empty()) return;

    // Every stack counts as collected before anything is removed, so goals see the whole blast.
    for (GridNode* node : nodes) {
        if (node->HasBox() || !node->HasStack()) continue;
        Stack* stack = node->Content.Get();
        signalBus->Fire(Signals::MergeStart(stack->GetTopColor(), 1, stack->transform()->position()));
    }
    for (GridNode* node : nodes) {
        if (node->HasBox()) {
            // A box takes one hit; the stack it holds is protected.
            if (node->BreakBox()) {
                const glm::vec3 at = node->Visual ? node->Visual->transform()->position() : node->Position;
                signalBus->Fire(Signals::BoxBreakStart(at));
            }
            continue;
        }
        if (Stack* stack = node->Content.Get()) Engine::Destroy(stack->gameObject());
        node->Content.Reset();
    }

    if (cameraManager) cameraManager->CameraShake(gameplayConfiguration->BombCameraShakePower);
    signalBus->Fire(Signals::BombMode(false));
    bombModeAcive = false;
    signalBus->Fire(Signals::BoosterUsed(BoosterType::Bomb));
}

// Also called on each level creation, usually with no bomb armed; the check below makes that
// harmless and stops a second refund.
void BoostersManager::BombCancelButton() {
    if (!bombModeAcive) return;

    bomb->HelpPanelVisible.SetValue(Booster::HideHelpPanel);
    signalBus->Fire(Signals::BombMode(false));
    // Disarmed before the refund is paid, so a repeated cancel finds no armed bomb.
    bombModeAcive = false;

    // Mirrors the charge in TryUseBooster: an owned bomb returns to the count, coins return to the
    // balance, and a free bomb returns nothing.
    switch (bombUseType) {
        case BoosterUseType::FromProgress:
            bomb->OwnCount.SetValue(bomb->OwnCount.Value() + 1);
            SaveProgress();
            break;
        case BoosterUseType::Coins:
            // The refund reads the current price, so it matches the charge only while Price stays
            // the same with the bomb armed.
            Progress().Coins.SetValue(Progress().Coins.Value() + bomb->Price.Value());
            SaveProgress();
            break;
        case BoosterUseType::Infinity:
            break;
    }
}

// Unlike the bomb, the reshuffle does not need anything on the board.
bool BoostersManager::CanUseReshuffle() const {
    return levelManager && !levelManager->IsLevelDone();
}

void BoostersManager::UseReshuffle() {
    stackManager->SpawnInputStack(true);
    Engine::Haptics::Medium();
    signalBus->Fire(Signals::BoosterUsed(BoosterType::Reshuffle));
    signalBus->FireAs<VornExtensions::AutoGUI::GUISignals::ILockSignal>(
        Signals::LockInput(false, InputType::All, 0));
}

// Returns the live progress, not a copy, so changes made through it are what SaveProgress writes.
Utility::PlayerProgress& BoostersManager::Progress() const {
    return gameManager->MutableProgress();
}

int BoostersManager::PlayerLevel() const {
    return Progress().Level.Value();
}

// A failed write is caught and reported inside UpdateProgress, so the charge or refund stands in
// memory and goes out with the next save.
void BoostersManager::SaveProgress() const {
    gameManager->UpdateProgress();
}

}  // namespace Stackfold
