// Booting the Main scene, counted steps, the pointer gestures and the readings of a game session.
#include "game/sim/GameSession.h"

#include <algorithm>

#include "configuration/GameplayConfiguration.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/signals/SignalBus.h"
#include "game/board/GridManager.h"
#include "game/board/GridNode.h"
#include "game/board/Stack.h"
#include "game/boosters/BoostersManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/move/PlayerInput.h"
#include "game/move/StackHolder.h"
#include "game/move/StackManager.h"
#include "game/objectives/ObjectivesManager.h"
#include "game/sim/PointerTargets.h"
#include "vorn/auto_gui/attraction/GUIAttractionCanvas.h"
#include "vorn/auto_gui/screens/ScreenController.h"

namespace Stackfold {

// Boots the Main scene in a world the session owns, takes the managers out of its container once,
// and plays the game from outside through frames and pointer events. Each frame goes through Step,
// which counts it, so RunFor, RunUntil, StepUntil and the gestures share one frame count. A
// gesture injects a pointer event and then steps, giving the game frames in which to react. The
// readings ask the managers directly and advance nothing. The manager pointers are borrowed, so
// they must not be used after the session is gone.
GameSession::GameSession(MainSceneOptions options, const std::function<void(Engine::World&)>& beforeBoot)
    : world(std::make_unique<Engine::World>()) {
    // The hook is optional, and calling an empty std::function would throw.
    if (beforeBoot) beforeBoot(*world);
    // The scene hands its container over before its first frame; the session keeps it.
    options.beforeStart = [this, before = std::move(options.beforeStart)](Engine::Container& filled) {
        // The caller's own beforeStart was moved into this closure and still runs, after the
        // container is stored.
        container = &filled;
        if (before) before(filled);
    };
    // The hook above must have run by the time this returns, because the lines below dereference
    // container.
    LoadMainScene(*world, options);

    game = container->Resolve<GameManager>();
    levels = container->Resolve<LevelManager>();
    grid = container->Resolve<GridManager>();
    stacks = container->Resolve<StackManager>();
    objectives = container->Resolve<ObjectivesManager>();
    boosters = container->Resolve<BoostersManager>();
    input = container->Resolve<PlayerInput>();
    screens = container->Resolve<VornExtensions::AutoGUI::ScreenController>();
    gameplay = container->Resolve<GameplayConfiguration>();
    bus = container->Resolve<Engine::SignalBus>();
    // Only the transform is kept: AtRest counts its children as effects in flight.
    goalEffects = container->Resolve<GUIAttractionCanvas>()->transform();
}

void GameSession::SetLevel(const LevelSO& level) {
    levels->SetLevelOverride(&level);
}

// Defined here, where World is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
GameSession::~GameSession() = default;

void GameSession::Step(float seconds) {
    // A replacement step takes the place of the world's tick, so it has to advance the world
    // itself.
    if (frameStep)
        frameStep(seconds);
    else
        world->Step(seconds);
    ++frames;
}

void GameSession::RunFor(float seconds, float frame) {
    // The small margin keeps float rounding from adding a frame: two frames' worth of seconds
    // gives exactly two steps. A part of a frame counts as a whole one, so 0.04 s at 1/60 takes
    // three.
    for (float elapsed = 0; elapsed < seconds - 1e-6f; elapsed += frame) Step(frame);
}

bool GameSession::RunUntil(const std::function<bool()>& done, float timeoutSeconds, float frame) {
    // The condition is asked before each step, so one that already holds costs no frame. With a
    // timeout of 0 one step is still made.
    for (float elapsed = 0; elapsed <= timeoutSeconds; elapsed += frame) {
        if (done()) return true;
        Step(frame);
    }
    // Asked once more, since the last step may have fulfilled it.
    return done();
}

bool GameSession::StepUntil(const std::function<bool()>& done, int maxFrames, float frame) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step(frame);
    }
    return done();
}

bool GameSession::AtRest() const {
    // Goals count when their fly-to-goal effect lands, so the board rests only once none is flying.
    if (goalEffects->childCount() > 0) return false;
    // Tested after the effects, so a last goal still in flight lands before a finished level reads
    // as at rest.
    if (game->GetGameState() != GameState::Gameplay) return true;
    return !stacks->IsPlacing() && !stacks->IsStackMoving() && input->Input()->Hold().enabled() &&
           !stacks->IsDockEmpty();
}

void GameSession::Tap(glm::vec2 at, float holdSeconds) {
    Engine::Input::InjectPointer(Engine::PointerPhase::Down, at);
    RunFor(holdSeconds);
    Engine::Input::InjectPointer(Engine::PointerPhase::Up, at);
    // One more frame, so the release is stepped through before the caller goes on.
    Step();
}

bool GameSession::PressButton(VornExtensions::AutoGUI::Modules::Identity::ID id, float holdSeconds) {
    const std::optional<glm::vec2> at = PointerTargets::ModulePoint(*screens, id);
    if (!at) return false;
    // With the default hold this takes three steps: two pressed and one for the release.
    Tap(*at, holdSeconds);
    return true;
}

glm::vec2 GameSession::DockPoint(int slot) const {
    // at() throws for a slot out of range; a negative one becomes a huge index in the cast and
    // throws too.
    const Stack* stack = stacks->StackHolders.at(static_cast<std::size_t>(slot))->MyStack.Get();
    const glm::vec3 at =
        stack ? stack->transform()->position()
              : stacks->StackHolders.at(static_cast<std::size_t>(slot))->transform()->position();
    return PointerTargets::ScreenOf(at + glm::vec3(0, 0.2f, 0));
}

glm::vec2 GameSession::DropPoint(int x, int y) const {
    // The finger goes where the stack, carried at its offset, lands over the node's centre.
    glm::vec3 target = (*grid)(x, y)->Position - gameplay->StackMoveOffset - gameplay->StackPerspectiveOffset;
    // Only x and z follow from the offsets; the height is fixed. If the offsets add up to 0.5 on
    // z, a node at z 2 is aimed at with z 1.5.
    target.y = 1.0f;
    return PointerTargets::ScreenOf(target);
}

bool GameSession::Drag(int slot, int x, int y, const DragGesture& gesture) {
    if (!stacks->StackHolders.at(static_cast<std::size_t>(slot))->MyStack) return false;
    // Both ends are worked out before the press, so nothing the drag moves can shift the path.
    const glm::vec2 from = DockPoint(slot);
    const glm::vec2 to = DropPoint(x, y);
    Engine::Input::InjectPointer(Engine::PointerPhase::Down, from);
    RunFor(static_cast<float>(gesture.pressFrames) * Frame);
    // Counting from 1 to moveSteps makes the last move land exactly on the target. The default
    // gesture takes 34 steps: 3 pressed, 12 moving, 18 holding and 1 for the release.
    for (int step = 1; step <= gesture.moveSteps; ++step) {
        Engine::Input::InjectPointer(
            Engine::PointerPhase::Move,
            glm::mix(from, to, static_cast<float>(step) / static_cast<float>(gesture.moveSteps)));
        Step();
    }
    RunFor(gesture.holdSeconds, gesture.holdFrame);
    Engine::Input::InjectPointer(Engine::PointerPhase::Up, to);
    Step();
    return true;
}

GameState GameSession::State() const {
    return game->GetGameState();
}

int GameSession::MovesLeft() const {
    return levels->MovesLeft.Value();
}

std::vector<float> GameSession::GoalProgress() const {
    std::vector<float> progress;
    // A goal count below 1 is divided as 1, which avoids a division by zero, and a surplus is cut
    // off: 30 of 40 gives 0.75, 45 of 40 gives 1.
    for (const auto& goal : objectives->CurrentGoals())
        progress.push_back(std::clamp(static_cast<float>(goal->ItemCollected.Value()) /
                                          static_cast<float>(std::max(goal->GoalCount, 1)),
                                      0.0f, 1.0f));
    return progress;
}

}  // namespace Stackfold
