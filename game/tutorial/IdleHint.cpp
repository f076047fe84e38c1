// The idle hint's wait, its choice of drop and the hand.
#include "game/tutorial/IdleHint.h"

#include "configuration/AssetsConfiguration.h"
#include "configuration/GameplayConfiguration.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/signals/SignalBus.h"
#include "game/board/DropForecast.h"
#include "game/board/GridManager.h"
#include "game/board/GridNode.h"
#include "game/board/Stack.h"
#include "game/core/GameManager.h"
#include "game/move/StackHolder.h"
#include "game/move/StackManager.h"
#include "game/objectives/Goal.h"
#include "game/objectives/ObjectivesManager.h"
#include "game/templates/TemplateRegistry.h"
#include "game/tutorial/TutorialHandController.h"
#include "game/tutorial/TutorialManager.h"
#include "vorn/auto_gui/screens/ScreenController.h"

namespace Stackfold {

// Counts the idle time frame by frame and, once it reaches the limit, tries each dock stack on
// each free node of a forecast board and has the hand drag the best one. Update drives it: MayHint
// gates the wait, BestDrop scores the drops, Show starts the hand and Hide stops it. The shown
// drop is the shared state: while it is set, no time is counted and no new search runs. The
// dependencies must be injected before OnEnable, which subscribes only if it has a bus.
void IdleHint::DependencyInjection(GameplayConfiguration* gameplayConfiguration,
                                   AssetsConfiguration* assetsConfiguration, GameManager* gameManager,
                                   TutorialManager* tutorialManager, GridManager* gridManager,
                                   StackManager* stackManager, ObjectivesManager* objectivesManager,
                                   VornExtensions::AutoGUI::ScreenController* screenController,
                                   TemplateRegistry* templateRegistry, Engine::SignalBus* signalBus) {
    gameplay = gameplayConfiguration;
    assets = assetsConfiguration;
    game = gameManager;
    tutorial = tutorialManager;
    grid = gridManager;
    stacks = stackManager;
    objectives = objectivesManager;
    screens = screenController;
    templates = templateRegistry;
    bus = signalBus;
}

void IdleHint::OnEnable() {
    if (!bus) return;
    // Locking and unlocking both restart the wait, so the idle time spans no animation that locks
    // the input.
    subscriptions.push_back(bus->Subscribe<Signals::LockInput>([this](const Signals::LockInput& m) {
        inputLocked = m.Locked;
        idle = 0;
        Hide();
    }));
    subscriptions.push_back(bus->Subscribe<Signals::BombMode>([this](const Signals::BombMode& m) {
        bombArmed = m.BombActive;
        idle = 0;
        Hide();
    }));
    subscriptions.push_back(bus->Subscribe<Signals::LevelCreated>([this](const Signals::LevelCreated&) {
        idle = 0;
        // A new level disarms the bomb here but leaves the input lock alone; only a LockInput
        // message changes that.
        bombArmed = false;
        Hide();
    }));
}

void IdleHint::OnDisable() {
    subscriptions.clear();
    Hide();
}

// Without a game there is no hint, while a missing tutorial or screen controller merely skips its
// own check. The input counts as locked from the start, so the first hint needs a LockInput
// message with Locked false.
bool IdleHint::MayHint() const {
    if (!game || game->GetGameState() != GameState::Gameplay || !game->Progress().hintsOn) return false;
    if (inputLocked || bombArmed) return false;
    if (tutorial && tutorial->CurrentStep() != TutorialStep::None) return false;
    // A card over the board (pause, settings, the restart question, a price): no hint under it.
    if (screens)
        for (const auto& screen : screens->OpenedScreens())
            if (screen && screen->GUIScreenType != GUIScreenType::Gameplay &&
                screen->GUIScreenType != GUIScreenType::Tutorial)
                return false;
    if (game->RetryConfirmShown().Value() || game->CoinsNeededShown.Value()) return false;
    return true;
}

void IdleHint::Update() {
    // A held pointer counts as well as a fresh press, so the wait begins only after the release.
    const bool pressed = Engine::Input::GetPointer() || Engine::Input::GetPointerDown();
    if (pressed || !MayHint()) {
        idle = 0;
        Hide();
        return;
    }
    if (shown) return;
    // Unscaled time keeps the wait at real seconds even when the game's time scale changes.
    idle += Engine::Time::unscaledDeltaTime;
    if (idle < IdleSeconds) return;
    // The forecast runs once per wait: with no drop to show, the next try is another wait away.
    if (const auto drop = BestDrop())
        Show(*drop);
    else
        idle = 0;
}

std::optional<IdleHint::Drop> IdleHint::BestDrop() const {
    if (!grid || !stacks || !gameplay) return std::nullopt;
    const ForecastBoard board = ForecastBoard::Read(*grid, *gameplay);
    // What each colour still needs for its goal.
    std::array<int, ForecastColorSlots> needed{};
    // Goals of one colour add up, and an overfilled goal counts as zero instead of lowering the
    // sum: 10 wanted with 12 collected gives 0, not -2. The colour is used as an index, so its
    // value must stay below ForecastColorSlots.
    if (objectives)
        for (const auto& goal : objectives->CurrentGoals())
            needed[static_cast<std::size_t>(goal->GoalNodeColor)] +=
                std::max(goal->GoalCount - goal->ItemCollected.Value(), 0);
    std::optional<Drop> best;
    long bestScore = 0;
    for (int slot = 0; slot < static_cast<int>(stacks->StackHolders.size()); ++slot) {
        Stack* stack = stacks->StackHolders[static_cast<std::size_t>(slot)]->MyStack.Get();
        if (!stack) continue;
        const ForecastStack dropped = ForecastStack::Of(*stack);
        for (const ForecastNode& node : board.Nodes()) {
            if (!node.IsFree()) continue;
            // The forecast plays the drop out on the board it is given, so each try needs a fresh
            // copy; the free nodes are counted on that copy afterwards.
            ForecastBoard copy = board;
            const std::optional<DropOutcome> outcome = copy.Drop(dropped, node.X, node.Y);
            if (!outcome) continue;
            long score = 1000;  // any legal drop beats none
            // Credit beyond the need earns nothing: 5 blocks of a colour that still needs 3 score
            // 300, not 500.
            for (std::size_t color = 0; color < ForecastColorSlots; ++color)
                score += 100L * std::min(outcome->GoalCredit[color], needed[color]);
            // With those 300, two merges, one box hit, one fallen block and 12 free nodes left,
            // the score is 1000 + 300 + 40 + 30 - 10 + 12 = 1372.
            score +=
                20L * outcome->Merges + 30L * outcome->BoxHits - 10L * outcome->Fallen + copy.FreeCount();
            // The strict comparison keeps the first of equal drops, so a tie goes to the lower
            // slot and then to the earlier node.
            if (!best || score > bestScore) {
                best = Drop{slot, node.X, node.Y};
                bestScore = score;
            }
        }
    }
    return best;
}

void IdleHint::Show(const Drop& drop) {
    if (!templates || !assets) return;
    // The hand is created at the first hint and reused for later ones.
    if (!hand) {
        if (!templates->Has(assets->TutorialHandController_Prefab)) return;
        hand = Engine::Instantiate(
            templates->Get<TutorialHandController>(assets->TutorialHandController_Prefab));
    }
    GridNode* target = (*grid)(drop.x, drop.y);
    if (!hand || !target) return;
    // Set only once the hand and the node are known, because Hide stops the hand only while a drop
    // is recorded.
    shown = drop;
    hand->PressMoveAndReleaseAnim(
        stacks->StackHolders[static_cast<std::size_t>(drop.slot)]->transform()->position(), target->Position);
}

void IdleHint::Hide() {
    if (!shown) return;
    shown.reset();
    // False leaves the hand's object active after the fade, hidden by its colour alone.
    if (hand) hand->StopAnimation(false);
}

}  // namespace Stackfold
