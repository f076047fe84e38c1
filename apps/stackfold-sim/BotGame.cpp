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
#include "engine/render/scene/Camera.h"
#include "game/board/GridManager.h"
#include "game/board/GridNode.h"
#include "game/board/Stack.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/installers/MainScene.h"
#include "game/move/PlayerInput.h"
#include "game/move/StackHolder.h"
#include "game/move/StackManager.h"
#include "game/objectives/ObjectivesManager.h"
#include "game/signals/Signals.h"
#include "utility/PlayerProgressHelper.h"
#include "vorn/auto_gui/attraction/GUIAttractionCanvas.h"

namespace Stackfold::Tools {

namespace {

// The frames of a drag are a finger's: short enough for the hold and the follow tween to see them.
constexpr float kDragFrame = 1.0f / 60.0f;
// A move that has not come to rest after this many frames has hung.
constexpr int kMaxFramesPerMove = 2000;

// The process id separates programs running side by side, and the counter separates games within
// one process. Removing the folder first clears what an earlier process with the same id may have
// left.
std::filesystem::path FreshBotFolder() {
    static std::atomic<int> counter{0};
    auto folder = std::filesystem::temp_directory_path() /
                  ("stackfold-bot-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

// The order matters: data path, preferences and saved progress must be in place, and the generator
// seeded, before the scene loads, so start-up already uses this game's level and seed. Returns
// with the board at rest and ready for Play; throws if the level doesn't start or settle.
BotGame::BotGame(const BotLevel& level, std::uint32_t seed) {
    dataFolder = FreshBotFolder();
    Engine::Application::SetPersistentDataPath(dataFolder);
    Engine::PlayerPrefs::Reload();
    Utility::PlayerProgress progress;
    progress.Level.SetValue(level.progressLevel);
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
    gameplay = container.Resolve<GameplayConfiguration>();
    effects = container.Resolve<GUIAttractionCanvas>()->transform();
    // The override is a raw pointer, so levelFile is kept as a member for as long as the world
    // lives. It is set before the first step, when the level has yet to start.
    if (levelFile) levels->SetLevelOverride(levelFile.get());

    auto& bus = *container.Resolve<Engine::SignalBus>();
    // The handlers capture this, which is one reason the class can't be copied.
    subscriptions.push_back(bus.Subscribe<Signals::MergeStart>([this](const Signals::MergeStart& m) {
        ++counters.merges;
        counters.mergedBlocks += m.NodeCount;
    }));
    subscriptions.push_back(bus.Subscribe<Signals::BoxBreakStart>(
        [this](const Signals::BoxBreakStart&) { ++counters.boxesOpened; }));

    // At 0.1 s a step, 2000 frames allow 200 seconds of game time. The state is tested again below
    // to tell a start on the last step from a timeout.
    for (int i = 0; i < kMaxFramesPerMove && game->GetGameState() != GameState::Gameplay; ++i) Step();
    if (game->GetGameState() != GameState::Gameplay) throw std::runtime_error("the level did not start");
    StepUntilAtRest();
}

BotGame::~BotGame() {
    // Handlers go first, so no signal sent while the world is torn down reaches this object. The
    // world goes before the folder, so nothing in the game still uses the files being removed.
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
    // 7 of 20 gives 0.35, and 25 of 20 is held at 1. A goal count of 0 is divided as 1.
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
    // A level that has ended needs no free input or filled dock, so those are asked for only
    // during play. The effects test above comes first and holds for both.
    if (game->GetGameState() != GameState::Gameplay) return true;
    return !stacks->IsPlacing() && !stacks->IsStackMoving() && input->Input()->Hold().enabled() &&
           !stacks->IsDockEmpty();
}

// Tests before stepping, so a board already at rest costs no frame. A board that doesn't settle
// throws instead of looping forever.
void BotGame::StepUntilAtRest() {
    for (int i = 0; i < kMaxFramesPerMove; ++i) {
        if (AtRest()) return;
        Step();
    }
    throw std::runtime_error("the board did not come to rest");
}

glm::vec2 BotGame::ScreenOf(const glm::vec3& worldPoint) const {
    const glm::vec3 screen = Engine::Camera::main()->WorldToScreenPoint(worldPoint);
    return {screen.x, screen.y};
}

// An empty slot returns false without a step; a slot number out of range throws from at(). Any
// other call runs a whole drag and comes back with the board at rest, or throws if it doesn't
// settle.
bool BotGame::Play(int slot, int x, int y) {
    Stack* stack = stacks->StackHolders.at(static_cast<std::size_t>(slot))->MyStack.Get();
    if (!stack) return false;
    const int movesBefore = MovesLeft();
    // The finger goes where the stack, carried at its offset, lands over the node's centre.
    GridNode* node = (*grid)(x, y);
    // The offsets are taken off because the game adds them to the carried stack: the finger must
    // be short of the node by that much for the stack to be over it.
    glm::vec3 target = node->Position - gameplay->StackMoveOffset - gameplay->StackPerspectiveOffset;
    target.y = 1.0f;
    const glm::vec2 from = ScreenOf(stack->transform()->position() + glm::vec3(0, 0.2f, 0));
    const glm::vec2 to = ScreenOf(target);
    Engine::Input::InjectPointer(Engine::PointerPhase::Down, from);
    // Frames pass between press and first move so that the hold is seen before the drag begins.
    Step(kDragFrame);
    Step(kDragFrame);
    for (int step = 1; step <= 3; ++step) {
        // The moves go to 1/3, 2/3 and then all of the way, so the last one is exactly at the
        // release point.
        Engine::Input::InjectPointer(Engine::PointerPhase::Move, glm::mix(from, to, step / 3.0f));
        Step(kDragFrame);
    }
    // One long frame with the finger still lets the following stack catch up before the release.
    Step();
    Engine::Input::InjectPointer(Engine::PointerPhase::Up, to);
    Step(kDragFrame);
    StepUntilAtRest();
    // An accepted drop is recognised by the move counter changing, which is why it was read before
    // the press.
    return MovesLeft() != movesBefore;
}

}  // namespace Stackfold::Tools
