// The real game, headless, as the bot sees it: the Main scene with its real managers, a data folder
// of its own and a seeded random generator. Moves go through the pointer path a player's finger
// takes (press on a dock stack, drag, release over a node), boosters through a press of their
// button (and, for the bomb, a press on a node); the world is stepped until the board is at rest,
// never for a fixed time. The bot and its report use it; the game knows nothing of it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "configuration/LevelSO.h"
#include "configuration/vocabulary/BoosterType.h"
#include "configuration/vocabulary/EnumText.h"
#include "configuration/vocabulary/GameState.h"
#include "configuration/vocabulary/MatColor.h"
#include "engine/signals/Subscription.h"
#include "game/sim/GameSession.h"

namespace Stackfold {

class Booster;
class GameplayConfiguration;
class GridManager;
class ObjectivesManager;
class StackManager;

namespace Tools {

// What the player has to pay for boosters with. None: the bot leaves them alone. Stock: what a
// player who won every level before this one at the first try has: the owned boosters a new
// player starts with and the coins of those wins. Unlimited: owned boosters that never run out,
// so that the bot's count is what the level asked for.
enum class BoosterSupply { None, Stock, Unlimited };

}  // namespace Tools

template <>
struct EnumNames<Tools::BoosterSupply> {
    static constexpr std::array<std::string_view, 3> Names{"none", "stock", "unlimited"};
};

namespace Tools {

// What the bot plays: a level of the shipped list by its progress number (0 is the tutorial), or a
// level file played at a progress number (boosters and tutorial steps follow that number).
struct BotLevel {
    int progressLevel = 1;
    std::optional<std::filesystem::path> file;
};

// Counters of one game, read from the game's own messages (and, for a booster use, how the
// boosters manager charged it).
struct BotCounters {
    int merges = 0;
    int mergedBlocks = 0;
    int boxesOpened = 0;
    int bombs = 0;
    int reshuffles = 0;
    int paidFree = 0;
    int paidOwned = 0;
    int paidCoins = 0;
    int coinsSpent = 0;
};

// A booster's button as the player sees it.
struct BoosterOffer {
    bool locked = true;
    bool free = false;  // the level the booster unlocks on: every use is free
    int owned = 0;
    int price = 0;
};

class BotGame {
public:
    BotGame(const BotLevel& level, std::uint32_t seed, BoosterSupply supply = BoosterSupply::None);
    ~BotGame();
    BotGame(const BotGame&) = delete;
    BotGame& operator=(const BotGame&) = delete;

    // Drops the stack of a dock slot on node (x, y) through the pointer and steps until at rest.
    // False when the game did not take the move (the stack went back to its slot).
    bool Play(int slot, int x, int y);
    // Presses the reshuffle's button. True when the game used it.
    bool UseReshuffle();
    // Presses the bomb's button, then the node (x, y). True when the bomb went off; a bomb armed
    // but not set off is cancelled, which refunds it.
    bool UseBomb(int x, int y);
    BoosterOffer Offer(BoosterType type) const;
    // Unlocked, and free here or owned or within the player's coins.
    bool CanPay(BoosterType type) const;
    int Coins() const;

    GameState State() const;
    int MovesLeft() const;
    // Each goal's collected share, 0 ... 1.
    std::vector<float> GoalProgress() const;
    const BotCounters& Counters() const { return counters; }
    std::uint64_t Frames() const { return session->Frames(); }

    GridManager& Grid() const { return session->Grid(); }
    StackManager& Stacks() const { return session->Stacks(); }
    ObjectivesManager& Objectives() const { return session->Objectives(); }
    const GameplayConfiguration& Gameplay() const { return session->Gameplay(); }
    const LevelSO& Level() const;

private:
    void StepUntilAtRest();
    // The longest frame the engine takes: animations and waits then need the fewest steps.
    static constexpr float RestFrame = 0.1f;
    bool PressBoosterButton(BoosterType type);
    Booster* BoosterOf(BoosterType type) const;

    std::filesystem::path dataFolder;
    std::unique_ptr<LevelSO> levelFile;
    std::unique_ptr<GameSession> session;
    std::vector<Engine::Subscription> subscriptions;
    BotCounters counters;
};

}  // namespace Tools
}  // namespace Stackfold
