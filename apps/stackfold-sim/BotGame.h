// The real game, headless, as the bot sees it: the Main scene with its real managers, a data folder
// of its own and a seeded random generator. Moves go through the pointer path a player's finger
// takes (press on a dock stack, drag, release over a node); the world is stepped until the board is
// at rest, never for a fixed time. The bot and its report use it; the game knows nothing of it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "configuration/LevelSO.h"
#include "configuration/vocabulary/GameState.h"
#include "configuration/vocabulary/MatColor.h"
#include "engine/core/World.h"
#include "engine/signals/SignalBus.h"

namespace Stackfold {

class GameManager;
class GameplayConfiguration;
class GridManager;
class GridNode;
class LevelManager;
class ObjectivesManager;
class PlayerInput;
class StackManager;

namespace Tools {

// What the bot plays: a level of the shipped list by its progress number (0 is the tutorial), or a
// level file played at a progress number (boosters and tutorial steps follow that number).
struct BotLevel {
    int progressLevel = 1;
    std::optional<std::filesystem::path> file;
};

// Counters of one game, read from the game's own messages.
struct BotCounters {
    int merges = 0;
    int mergedBlocks = 0;
    int boxesOpened = 0;
};

class BotGame {
public:
    BotGame(const BotLevel& level, std::uint32_t seed);
    ~BotGame();
    BotGame(const BotGame&) = delete;
    BotGame& operator=(const BotGame&) = delete;

    // Drops the stack of a dock slot on node (x, y) through the pointer and steps until at rest.
    // False when the game did not take the move (the stack went back to its slot).
    bool Play(int slot, int x, int y);

    GameState State() const;
    int MovesLeft() const;
    // Each goal's collected share, 0 ... 1.
    std::vector<float> GoalProgress() const;
    const BotCounters& Counters() const { return counters; }
    std::uint64_t Frames() const { return frames; }

    GridManager& Grid() const { return *grid; }
    StackManager& Stacks() const { return *stacks; }
    ObjectivesManager& Objectives() const { return *objectives; }
    const GameplayConfiguration& Gameplay() const { return *gameplay; }
    const LevelSO& Level() const;

private:
    bool AtRest() const;
    void StepUntilAtRest();
    // The longest frame the engine takes: animations and waits then need the fewest steps.
    static constexpr float RestFrame = 0.1f;
    void Step(float seconds = RestFrame);
    glm::vec2 ScreenOf(const glm::vec3& world) const;

    std::filesystem::path dataFolder;
    std::unique_ptr<LevelSO> levelFile;
    std::unique_ptr<Engine::World> world;
    GameManager* game = nullptr;
    LevelManager* levels = nullptr;
    GridManager* grid = nullptr;
    StackManager* stacks = nullptr;
    ObjectivesManager* objectives = nullptr;
    PlayerInput* input = nullptr;
    GameplayConfiguration* gameplay = nullptr;
    Engine::Transform* effects = nullptr;
    std::vector<Engine::Subscription> subscriptions;
    BotCounters counters;
    std::uint64_t frames = 0;
};

}  // namespace Tools
}  // namespace Stackfold
