// One running game, headless or drawn: the Main scene booted in a world of its own, its managers,
// the steps of the world (each counted), the pointer gestures a player makes (a tap, a press on a
// button, a drag of a dock stack onto a node) and what the game shows (state, moves, goals). The
// scenario runner, the bot, the game tests, the benchmarks and the level thumbnails all play
// through it; the game itself knows nothing of it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "configuration/vocabulary/GameState.h"
#include "game/installers/MainScene.h"
#include "vorn/auto_gui/ID.h"

namespace Engine {
class Container;
class SignalBus;
class Transform;
class World;
}  // namespace Engine

namespace VornExtensions::AutoGUI {
class ScreenController;
}

namespace Stackfold {

class BoostersManager;
class GameManager;
class GameplayConfiguration;
class GridManager;
class LevelManager;
class LevelSO;
class ObjectivesManager;
class PlayerInput;
class StackManager;

// How a finger drags a dock stack: pressed for pressFrames, moved there in moveSteps frames, held
// still over the node for holdSeconds (in frames of holdFrame), then lifted.
struct DragGesture {
    int pressFrames = 3;
    int moveSteps = 12;
    float holdSeconds = 0.3f;
    float holdFrame = 1.0f / 60.0f;
};

class GameSession {
public:
    static constexpr float Frame = 1.0f / 60.0f;

    // Boots the Main scene with these options (UnattendedSceneOptions() for a run no player
    // watches). The caller seeds Engine::Random and sets the data folder first; beforeBoot gets the
    // new world before the scene is built (a frame loop that sets the screen's size starts there).
    explicit GameSession(MainSceneOptions options,
                         const std::function<void(Engine::World&)>& beforeBoot = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // --- the scene
    Engine::World& World() const { return *world; }
    Engine::Container& Container() const { return *container; }
    GameManager& Game() const { return *game; }
    LevelManager& Levels() const { return *levels; }
    GridManager& Grid() const { return *grid; }
    StackManager& Stacks() const { return *stacks; }
    ObjectivesManager& Objectives() const { return *objectives; }
    BoostersManager& Boosters() const { return *boosters; }
    PlayerInput& Input() const { return *input; }
    VornExtensions::AutoGUI::ScreenController& Screens() const { return *screens; }
    GameplayConfiguration& Gameplay() const { return *gameplay; }
    Engine::SignalBus& Bus() const { return *bus; }

    // Plays this level instead of the saved progress's (it must outlive the session).
    void SetLevel(const LevelSO& level);

    // --- steps: each goes through the frame step (a world tick unless set otherwise) and counts
    // Replaces what one step does (a benchmark draws whole frames of the loop instead).
    void SetFrameStep(std::function<void(float seconds)> step) { frameStep = std::move(step); }
    void Step(float seconds = Frame);
    // As the world's RunFor and RunUntil, counted.
    void RunFor(float seconds, float frame = Frame);
    bool RunUntil(const std::function<bool()>& done, float timeoutSeconds, float frame = Frame);
    // Steps until `done`, at most maxFrames; false when it never was.
    bool StepUntil(const std::function<bool()>& done, int maxFrames, float frame = Frame);
    // Nothing moves: no move in progress, input open, the dock filled, no goal effect in flight
    // (goals count when it lands); always at rest once the level is over.
    bool AtRest() const;
    std::uint64_t Frames() const { return frames; }

    // --- the pointer
    // Down, held for holdSeconds, up.
    void Tap(glm::vec2 at, float holdSeconds);
    // Taps the centre of the button shown under `id`; false when no open screen shows it.
    bool PressButton(VornExtensions::AutoGUI::Modules::Identity::ID id, float holdSeconds = 2 * Frame);
    // Where the finger picks up the stack of a dock slot, and where it lets go for the carried
    // stack to land over node (x, y).
    glm::vec2 DockPoint(int slot) const;
    glm::vec2 DropPoint(int x, int y) const;
    // Drags the stack of a dock slot onto node (x, y); false when the slot is empty. The move then
    // plays on: step until at rest to see its end.
    bool Drag(int slot, int x, int y, const DragGesture& gesture = {});

    // --- what the game shows
    GameState State() const;
    int MovesLeft() const;
    // Each goal's collected share, 0 ... 1.
    std::vector<float> GoalProgress() const;

private:
    std::unique_ptr<Engine::World> world;
    Engine::Container* container = nullptr;
    GameManager* game = nullptr;
    LevelManager* levels = nullptr;
    GridManager* grid = nullptr;
    StackManager* stacks = nullptr;
    ObjectivesManager* objectives = nullptr;
    BoostersManager* boosters = nullptr;
    PlayerInput* input = nullptr;
    VornExtensions::AutoGUI::ScreenController* screens = nullptr;
    GameplayConfiguration* gameplay = nullptr;
    Engine::SignalBus* bus = nullptr;
    Engine::Transform* goalEffects = nullptr;
    std::function<void(float)> frameStep;
    std::uint64_t frames = 0;
};

}  // namespace Stackfold
