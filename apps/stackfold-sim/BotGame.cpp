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
#include "engine/signals/SignalBus.h"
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
#include "game/sim/GameSession.h"
#include "game/sim/PointerTargets.h"
#include "utility/PlayerProgressHelper.h"
#include "vorn/auto_gui/attraction/GUIAttractionCanvas.h"
#include "vorn/auto_gui/screens/ScreenController.h"

namespace Stackfold::Tools {

using VornExtensions::AutoGUI::Modules::Identity::ID;

namespace {

// A move that has not come to rest after this many frames has hung.
constexpr int MaxFramesPerMove = 2000;
// A press on a node is held this long at most: the game picks what is under the finger once the
// press counts as a hold.
constexpr float NodePressSeconds = 0.6f;
// Owned boosters of a player who never runs out.
constexpr int UnlimitedBoosters = 1000;

// Makes an empty folder for one game. The process id keeps bots in different processes apart, the
// counter keeps games within one process apart, and being atomic it gives distinct numbers to
// games built on several threads.
std::filesystem::path FreshBotFolder() {
    static std::atomic<int> counter{0};
    auto folder = std::filesystem::temp_directory_path() /
                  ("stackfold-bot-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a folder of the same name may remain from an earlier run; its
    // saved progress must not leak into this game.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

// The order matters: the data folder, the saved progress and the random seed are all in place
// before the GameSession is built. The constructor returns only once play has begun and the board
// is at rest, so the first move can follow at once.
BotGame::BotGame(const BotLevel& level, std::uint32_t seed, BoosterSupply supply) {
    dataFolder = FreshBotFolder();
    Engine::Application::SetPersistentDataPath(dataFolder);
    Engine::PlayerPrefs::Reload();
    Utility::PlayerProgress progress;
    progress.Level.SetValue(level.progressLevel);
    // Stock gives the coins of one win per level number: at level 10, ten times WinReward.
    // Unlimited fills the booster counts instead and leaves the coins alone.
    if (supply == BoosterSupply::Stock) progress.Coins.SetValue(GameManager::WinReward * level.progressLevel);
    if (supply == BoosterSupply::Unlimited) {
        progress.HammerBoostersCount.SetValue(UnlimitedBoosters);
        progress.ReshuffleBoostersCount.SetValue(UnlimitedBoosters);
    }
    Utility::PlayerProgressHelper::SavePlayerProgress(&progress, dataFolder);
    if (level.file) levelFile = std::make_unique<LevelSO>(LevelSO::Load(*level.file));
    Engine::Random::Seed(seed);

    session = std::make_unique<GameSession>(UnattendedSceneOptions());
    // Without a level file the session keeps the level it starts with.
    if (levelFile) session->SetLevel(*levelFile);

    Engine::SignalBus& bus = session->Bus();
    // The counters are fed by the game's signals, not by what the bot asked for, so they record
    // what really happened. The handlers capture this, which ties them to the lifetime of this
    // object.
    subscriptions.push_back(bus.Subscribe<Signals::MergeStart>([this](const Signals::MergeStart& m) {
        ++counters.merges;
        counters.mergedBlocks += m.NodeCount;
    }));
    subscriptions.push_back(bus.Subscribe<Signals::BoxBreakStart>(
        [this](const Signals::BoxBreakStart&) { ++counters.boxesOpened; }));
    subscriptions.push_back(bus.Subscribe<Signals::BoosterUsed>([this](const Signals::BoosterUsed& used) {
        // Any booster other than the bomb is counted as a reshuffle.
        ++(used.BoosterType == BoosterType::Bomb ? counters.bombs : counters.reshuffles);
        // Sorts each use by how it was paid for; only a use paid with coins adds the booster's
        // price to coinsSpent.
        switch (session->Boosters().LastBoosterUseType()) {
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

    if (!session->StepUntil([this] { return State() == GameState::Gameplay; }, MaxFramesPerMove, RestFrame))
        throw std::runtime_error("the level did not start");
    StepUntilAtRest();
}

// The handlers go first, as they belong to the session's bus, and the session goes before the
// folder it was using. The error code overload keeps a failed removal from throwing out of the
// destructor.
BotGame::~BotGame() {
    subscriptions.clear();
    session.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
}

const LevelSO& BotGame::Level() const {
    return *session->Levels().CurrentLevelSO();
}

GameState BotGame::State() const {
    return session->State();
}

int BotGame::MovesLeft() const {
    return session->MovesLeft();
}

std::vector<float> BotGame::GoalProgress() const {
    return session->GoalProgress();
}

// Throws when the board is still moving after MaxFramesPerMove frames, so a hung move ends the
// game instead of looping forever.
void BotGame::StepUntilAtRest() {
    if (!session->StepUntil([this] { return session->AtRest(); }, MaxFramesPerMove, RestFrame))
        throw std::runtime_error("the board did not come to rest");
}

// True only when the move counter changed. A drag that could not be made returns at once; one that
// the game turned down steps to rest and still gives false, because no move was spent.
bool BotGame::Play(int slot, int x, int y) {
    const int movesBefore = MovesLeft();
    // A quick finger: two frames of press, three of travel, one long frame over the node.
    if (!session->Drag(slot, x, y, DragGesture{2, 3, RestFrame, RestFrame})) return false;
    StepUntilAtRest();
    return MovesLeft() != movesBefore;
}

int BotGame::Coins() const {
    return session->Game().Progress().Coins.Value();
}

// Null when the game has no booster of this type.
Booster* BotGame::BoosterOf(BoosterType type) const {
    for (Booster* booster : session->Boosters().Boosters())
        if (booster->BoosterType == type) return booster;
    return nullptr;
}

BoosterOffer BotGame::Offer(BoosterType type) const {
    const Booster* booster = BoosterOf(type);
    if (!booster) return {};
    // The second field, free, holds only while the current level is the very one that unlocks the
    // booster.
    return {booster->Locked.Value(), static_cast<int>(booster->CurrentLevel.Value()) == booster->UnlockLevel,
            booster->OwnCount.Value(), booster->Price.Value()};
}

// Any one way of paying is enough, but a locked booster is never payable. With none owned, a price
// of 100 and 80 coins, the answer is yes only on the free level.
bool BotGame::CanPay(BoosterType type) const {
    const BoosterOffer offer = Offer(type);
    return !offer.locked && (offer.free || offer.owned > 0 || Coins() >= offer.price);
}

bool BotGame::PressBoosterButton(BoosterType type) {
    const Booster* booster = BoosterOf(type);
    return booster && session->PressButton(static_cast<ID>(booster->UIButtonID));
}

// A button press alone proves nothing: success is read from the counter that the BoosterUsed
// handler raises, once the board has settled.
bool BotGame::UseReshuffle() {
    const int before = counters.reshuffles;
    if (!PressBoosterButton(BoosterType::Reshuffle)) return false;
    StepUntilAtRest();
    return counters.reshuffles > before;
}

// Two steps: the button arms the bomb, then a held tap on the node sets it off. It gives up before
// tapping if the press did not switch bomb mode on. The grid must have a node at (x, y), as its
// screen point is the target.
bool BotGame::UseBomb(int x, int y) {
    const int before = counters.bombs;
    if (!PressBoosterButton(BoosterType::Bomb) || !session->Boosters().IsBombModeActive()) return false;
    session->Tap(PointerTargets::NodePoint(*session->Grid()(x, y)), NodePressSeconds);
    // A press that missed the board leaves the bomb armed: its cancel button gives it back.
    if (session->Boosters().IsBombModeActive()) session->PressButton(ID::BombCancelButton);
    // Needed after a cancelled bomb as well, so that every path past the tap leaves a board ready
    // for the next move.
    StepUntilAtRest();
    return counters.bombs > before;
}

}  // namespace Stackfold::Tools
