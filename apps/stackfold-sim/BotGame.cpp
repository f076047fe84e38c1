// The headless game the bot drives: set-up, the pointer drag of one move, and the rest condition.
#include "apps/stackfold-sim/BotGame.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>

#include "configuration/GameplayConfiguration.h"
#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "game/board/GridManager.h"
#include "game/board/GridNode.h"
#include "game/board/Stack.h"
#include "game/boosters/Booster.h"
#include "game/boosters/BoostersManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/installers/MainScene.h"
#include "game/move/PlayerInput.h"
#include "game/move/StackHolder.h"
#include "game/move/StackManager.h"
#include "game/objectives/ObjectivesManager.h"
#include "game/signals/Signals.h"
#include "game/sim/PointerTargets.h"
#include "utility/PlayerProgressHelper.h"
#include "vorn/auto_gui/attraction/GUIAttractionCanvas.h"
#include "vorn/auto_gui/screens/ScreenController.h"

namespace Stackfold::Tools {

using VornExtensions::AutoGUI::Modules::Identity::ID;

namespace {

// The frames of a drag are a finger's: short enough for the hold and the follow tween to see them.
constexpr float kDragFrame = 1.0f / 60.0f;
// A move that has not come to rest after this many frames has hung.
constexpr int kMaxFramesPerMove = 2000;
// A press on a node is held this long at most: the game picks what is under the finger once the
// press counts as a hold.
constexpr float kNodePressSeconds = 0.6f;
// Owned boosters of a player who never runs out.
constexpr int kUnlimitedBoosters = 1000;

std::filesystem::path FreshBotFolder() {
    static std::atomic<int> counter{0};
    auto folder = std::filesystem::temp_directory_path() /
                  ("stackfold-bot-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

BotGame::BotGame(const BotLevel& level, std::uint32_t seed, BoosterSupply supply) {
    dataFolder = FreshBotFolder();
    Engine::Application::SetPersistentDataPath(dataFolder);
    Engine::PlayerPrefs::Reload();
    Utility::PlayerProgress progress;
    progress.Level.SetValue(level.progressLevel);
    if (supply == BoosterSupply::Stock) progress.Coins.SetValue(GameManager::WinReward * level.progressLevel);
    if (supply == BoosterSupply::Unlimited) {
        progress.HammerBoostersCount.SetValue(kUnlimitedBoosters);
        progress.ReshuffleBoostersCount.SetValue(kUnlimitedBoosters);
    }
    Utility::PlayerProgressHelper::SavePlayerProgress(&progress, dataFolder);
    if (level.file) levelFile = std::make_unique<LevelSO>(LevelSO::Load(*level.file));
    Engine::Random::Seed(seed);

    world = std::make_unique<Engine::World>();
    LoadMainScene(*world, UnattendedSceneOptions());

    Engine::Container& container = *MainSceneContainer();
    game = container.Resolve<GameManager>();
    levels = container.Resolve<LevelManager>();
    grid = container.Resolve<GridManager>();
    stacks = container.Resolve<StackManager>();
    objectives = container.Resolve<ObjectivesManager>();
    input = container.Resolve<PlayerInput>();
    boosters = container.Resolve<BoostersManager>();
    screens = container.Resolve<VornExtensions::AutoGUI::ScreenController>();
    gameplay = container.Resolve<GameplayConfiguration>();
    effects = container.Resolve<GUIAttractionCanvas>()->transform();
    if (levelFile) levels->SetLevelOverride(levelFile.get());

    auto& bus = *container.Resolve<Engine::SignalBus>();
    subscriptions.push_back(bus.Subscribe<Signals::MergeStart>([this](const Signals::MergeStart& m) {
        ++counters.merges;
        counters.mergedBlocks += m.NodeCount;
    }));
    subscriptions.push_back(bus.Subscribe<Signals::BoxBreakStart>(
        [this](const Signals::BoxBreakStart&) { ++counters.boxesOpened; }));
    subscriptions.push_back(bus.Subscribe<Signals::BoosterUsed>([this](const Signals::BoosterUsed& used) {
        ++(used.BoosterType == BoosterType::Bomb ? counters.bombs : counters.reshuffles);
        switch (boosters->LastBoosterUseType()) {
            case BoosterUseType::Infinity:
                ++counters.paidFree;
                break;
            case BoosterUseType::FromProgress:
                ++counters.paidOwned;
                break;
            case BoosterUseType::Coins:
                ++counters.paidCoins;
                counters.coinsSpent += BoosterOf(used.BoosterType)->Price.Value();
                break;
        }
    }));

    for (int i = 0; i < kMaxFramesPerMove && game->GetGameState() != GameState::Gameplay; ++i) Step();
    if (game->GetGameState() != GameState::Gameplay) throw std::runtime_error("the level did not start");
    StepUntilAtRest();
}

BotGame::~BotGame() {
    subscriptions.clear();
    world.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
}

const LevelSO& BotGame::Level() const {
    return *levels->CurrentLevelSO();
}

GameState BotGame::State() const {
    return game->GetGameState();
}

int BotGame::MovesLeft() const {
    return levels->MovesLeft.Value();
}

std::vector<float> BotGame::GoalProgress() const {
    std::vector<float> progress;
    for (const auto& goal : objectives->CurrentGoals())
        progress.push_back(std::clamp(static_cast<float>(goal->ItemCollected.Value()) /
                                          static_cast<float>(std::max(goal->GoalCount, 1)),
                                      0.0f, 1.0f));
    return progress;
}

void BotGame::Step(float seconds) {
    world->Step(seconds);
    ++frames;
}

bool BotGame::AtRest() const {
    // Goals count when their fly-to-goal effect lands, so the board rests only once none is flying.
    if (effects->childCount() > 0) return false;
    if (game->GetGameState() != GameState::Gameplay) return true;
    return !stacks->IsPlacing() && !stacks->IsStackMoving() && input->Input()->Hold().enabled() &&
           !stacks->IsDockEmpty();
}

void BotGame::StepUntilAtRest() {
    for (int i = 0; i < kMaxFramesPerMove; ++i) {
        if (AtRest()) return;
        Step();
    }
    throw std::runtime_error("the board did not come to rest");
}

bool BotGame::Play(int slot, int x, int y) {
    Stack* stack = stacks->StackHolders.at(static_cast<std::size_t>(slot))->MyStack.Get();
    if (!stack) return false;
    const int movesBefore = MovesLeft();
    // The finger goes where the stack, carried at its offset, lands over the node's centre.
    GridNode* node = (*grid)(x, y);
    glm::vec3 target = node->Position - gameplay->StackMoveOffset - gameplay->StackPerspectiveOffset;
    target.y = 1.0f;
    const glm::vec2 from = PointerTargets::ScreenOf(stack->transform()->position() + glm::vec3(0, 0.2f, 0));
    const glm::vec2 to = PointerTargets::ScreenOf(target);
    Engine::Input::InjectPointer(Engine::PointerPhase::Down, from);
    Step(kDragFrame);
    Step(kDragFrame);
    for (int step = 1; step <= 3; ++step) {
        Engine::Input::InjectPointer(Engine::PointerPhase::Move, glm::mix(from, to, step / 3.0f));
        Step(kDragFrame);
    }
    Step();
    Engine::Input::InjectPointer(Engine::PointerPhase::Up, to);
    Step(kDragFrame);
    StepUntilAtRest();
    return MovesLeft() != movesBefore;
}

int BotGame::Coins() const {
    return game->Progress().Coins.Value();
}

Booster* BotGame::BoosterOf(BoosterType type) const {
    for (Booster* booster : boosters->Boosters())
        if (booster->BoosterType == type) return booster;
    return nullptr;
}

BoosterOffer BotGame::Offer(BoosterType type) const {
    const Booster* booster = BoosterOf(type);
    if (!booster) return {};
    return {booster->Locked.Value(), static_cast<int>(booster->CurrentLevel.Value()) == booster->UnlockLevel,
            booster->OwnCount.Value(), booster->Price.Value()};
}

bool BotGame::CanPay(BoosterType type) const {
    const BoosterOffer offer = Offer(type);
    return !offer.locked && (offer.free || offer.owned > 0 || Coins() >= offer.price);
}

void BotGame::Tap(glm::vec2 at, float holdSeconds) {
    Engine::Input::InjectPointer(Engine::PointerPhase::Down, at);
    for (float held = 0; held < holdSeconds; held += kDragFrame) Step(kDragFrame);
    Engine::Input::InjectPointer(Engine::PointerPhase::Up, at);
    Step(kDragFrame);
}

bool BotGame::PressButton(ID id) {
    const std::optional<glm::vec2> at = PointerTargets::ModulePoint(*screens, id);
    if (!at) return false;
    Tap(*at, 2 * kDragFrame);
    return true;
}

bool BotGame::PressBoosterButton(BoosterType type) {
    const Booster* booster = BoosterOf(type);
    return booster && PressButton(static_cast<ID>(booster->UIButtonID));
}

bool BotGame::UseReshuffle() {
    const int before = counters.reshuffles;
    if (!PressBoosterButton(BoosterType::Reshuffle)) return false;
    StepUntilAtRest();
    return counters.reshuffles > before;
}

bool BotGame::UseBomb(int x, int y) {
    const int before = counters.bombs;
    if (!PressBoosterButton(BoosterType::Bomb) || !boosters->IsBombModeActive()) return false;
    Tap(PointerTargets::NodePoint(*(*grid)(x, y)), kNodePressSeconds);
    // A press that missed the board leaves the bomb armed: its cancel button gives it back.
    if (boosters->IsBombModeActive()) PressButton(ID::BombCancelButton);
    StepUntilAtRest();
    return counters.bombs > before;
}

}  // namespace Stackfold::Tools
