// Start-up, the game-state machine, level start, win and loss, analytics and saving.
#include "game/core/GameManager.h"

#include <limits>
#include <string>
#include <utility>

#include "configuration/BoosterParams.h"
#include "configuration/GameplayConfiguration.h"
#include "configuration/LevelSO.h"
#include "configuration/vocabulary/EnumText.h"
#include "engine/analytics/PublisherSdk.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/signals/SignalBus.h"
#include "engine/tween/Tweens.h"
#include "game/board/BoardPalette.h"
#include "game/core/DailyLevel.h"
#include "game/core/LevelManager.h"
#include "game/core/StarChests.h"
#include "game/signals/Accessibility.h"
#include "utility/DateTime.h"
#include "utility/PlayerProgressHelper.h"
#include "vorn/auto_gui/ApiUI.h"

namespace Stackfold {

using VornExtensions::AutoGUI::Modules::Identity::ID;

namespace {
// The string is created on first use, so it can be set before anything else here has run. Empty
// means the helper's default folder, for reading and for saving alike.
std::string& ProgressFolderOverride() {
    static std::string folder;
    return folder;
}

// The highest level and balance stay where they are instead of wrapping around.
int SaturatingAdd(int value, int amount) {
    // The limit is compared by subtraction because value + amount could already overflow in the
    // test itself. That holds for an amount of zero or more; a negative one would overflow the
    // subtraction instead.
    return value > std::numeric_limits<int>::max() - amount ? std::numeric_limits<int>::max()
                                                            : value + amount;
}

std::unique_ptr<Utility::PlayerProgress> ReadProgress() {
    const std::string& folder = ProgressFolderOverride();
    if (folder.empty()) return Utility::PlayerProgressHelper::ReadPlayerProgress<Utility::PlayerProgress>();
    return Utility::PlayerProgressHelper::ReadPlayerProgress<Utility::PlayerProgress>(folder);
}
}  // namespace

// Has to be called before DependencyInjection, which reads the progress at once. A later call
// leaves the loaded progress as it is and redirects just the following saves.
void GameManager::SetProgressFolderOverride(const std::string& folder) {
    ProgressFolderOverride() = folder;
}

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

// The order matters: the progress must be read before ConnectGUI and ApplySettings, which both
// dereference it, and ConnectGUI must run before any level start, because StartLevel and GoHome
// use the winBtn and failBtn pointers it fills.
void GameManager::DependencyInjection(GameplayConfiguration* gameplay, LevelManager* levels,
                                      Engine::SignalBus* bus, VornExtensions::AutoGUI::ApiUI* api,
                                      Engine::PublisherSdk* sdk, TemplateRegistry* templateRegistry) {
    gameplayConfiguration = gameplay;
    levelManager = levels;
    signalBus = bus;
    apiUI = api;
    publisherSdk = sdk;
    templates = templateRegistry;

    // Start-up: pacing, progress, the optional preload, the interface and the tween capacity.
    Engine::Time::vSyncCount = 0;
    Engine::Time::targetFrameRate = Engine::Screen::refreshRate;
    playerProgress = ReadProgress();
    playerProgress->FillData();
    // The shown number follows the saved level except during a replay, when PlayLevel has put the
    // replayed level's number there.
    levelWatch = playerProgress->Level.Subscribe([this](int level) {
        if (!replayLevel) LevelShown.SetValue(level);
    });
    if (gameplayConfiguration->PreloadLevelOnStartup) {
        Invoke(
            [this] {
                // A level start may already have built a board; a second one would stack on it.
                if (!levelManager->HasLevel()) LoadLevel();
            },
            0.1f);
    }
    ConnectGUI();
    ApplySettings();
    Engine::Tweens::SetCapacity(1500, 800);

    pauseSubscription = Engine::Application::Paused().Subscribe([this](bool paused) { OnPause(paused); });
    quitSubscription = Engine::Application::Quitting().Subscribe([this] { SaveQuitTime(); });
}

// Binds buttons to methods and reactive values to texts and switches. Later code just sets the
// values, so a new message or panel state needs no further call to the interface.
void GameManager::ConnectGUI() {
    // Levels are stored from 0 and shown from 1, so a stored 0 reads "Level 1". The sum is made in
    // 64 bits so that a level held at the int limit does not overflow.
    apiUI->Connect(ID::GameplayLevelNumber, LevelShown).AddSelector<std::string>([](int level) {
        return "Level " + std::to_string(static_cast<long long>(level) + 1);
    });
    apiUI->Connect(ID::GameplayCoinsCount, playerProgress->Coins).AddSelector<std::string>([](int coins) {
        return std::to_string(coins);
    });
    // The pointers to these two buttons are kept because they are enabled only by a win or a loss
    // and disabled again on the way out. The win button goes to the player's current level, even
    // after a replay or the daily level, while the fail button restarts the level that was being
    // played.
    winBtn = &apiUI->Connect(ID::WinNextLevelButton).AddAction([this] { PlayCurrentLevel(); });
    failBtn = &apiUI->Connect(ID::FailRetryButton).AddAction([this] { StartLevel(); });
    // Unlike the fail screen's button, this one goes through RetryLevel, which may ask first. The
    // confirm button then calls StartLevel directly, since asking again would go round in a
    // circle.
    apiUI->Connect(ID::GameplayRetryButton).AddAction([this] { RetryLevel(); });
    apiUI->Connect(ID::WinCollectedText, LevelReward).AddSelector<int>([](int coins) { return coins; });
    apiUI->Connect(ID::WinChestText, ChestText).AddSelector<std::string>([](const std::string& text) {
        return text;
    });
    apiUI->Connect(ID::RetryConfirmOnOff, retryConfirmShown).AddSelector<bool>([](const bool& on) {
        return on;
    });
    apiUI->Connect(ID::RetryConfirmButton).AddAction([this] { StartLevel(); });
    apiUI->Connect(ID::RetryKeepPlayingButton).AddAction([this] { retryConfirmShown.SetValue(false); });
    apiUI->Connect(ID::WinHomeButton).AddAction([this] { GoHome(); });
    apiUI->Connect(ID::FailHomeButton).AddAction([this] { GoHome(); });
    apiUI->Connect(ID::HomePlayButton).AddAction([this] { PlayCurrentLevel(); });
    apiUI->ConnectParams<int>(ID::HomeLevelMap, Map)
        .AddSelector<LevelMap>([](const LevelMap& map) { return map; })
        .AddAction([this](const int& level) { PlayLevel(level); });
    apiUI->Connect(ID::FailContinueButton).AddAction([this] { Continue(); });
    apiUI->Connect(ID::FailContinueLabel, ContinueLabel)
        .AddSelector<std::string>([](const std::string& text) { return text; });
    apiUI->Connect(ID::FailGoalsText, GoalsProgress).AddSelector<std::string>([](const std::string& text) {
        return text;
    });
    apiUI->Connect(ID::CoinsNeededOnOff, CoinsNeededShown).AddSelector<bool>([](const bool& on) {
        return on;
    });
    apiUI->Connect(ID::CoinsNeededText, CoinsNeededMessage)
        .AddSelector<std::string>([](const std::string& text) { return text; });
    apiUI->Connect(ID::CoinsNeededCloseButton).AddAction([this] { CoinsNeededShown.SetValue(false); });
    apiUI->Connect(ID::HomeDailyButton).AddAction([this] { PlayDaily(); });
    apiUI->Connect(ID::HomeStreakText, DailyText).AddSelector<std::string>([](const std::string& text) {
        return text;
    });
    apiUI->Connect(ID::HomeChestText, StarsText).AddSelector<std::string>([](const std::string& text) {
        return text;
    });
}

// Without a template registry the palette is left alone, but the reduced motion setting is still
// passed on.
void GameManager::ApplySettings() {
    if (templates) BoardPalette::ApplyPalette(*templates, playerProgress->colorBlindOn);
    Accessibility::SetReducedMotion(playerProgress->reducedMotionOn);
}

// Each continue within one attempt raises the next price by one step. With a base of 100 and a
// step of 50, the first costs 100 and the third 200. The sum is made in 64 bits and capped at the
// int limit; StartLevel sets the count back to zero.
int GameManager::ContinuePrice() const {
    const long long price =
        static_cast<long long>(gameplayConfiguration->ContinuePrice) +
        static_cast<long long>(continuesThisAttempt) * gameplayConfiguration->ContinuePriceStep;
    return price > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                   : static_cast<int>(price);
}

std::string GameManager::CoinsNeededText(int price, int coins) {
    return "This costs " + std::to_string(price) + " coins and you have " + std::to_string(coins) +
           ". Win levels, open star chests and play the daily level to earn more.";
}

void GameManager::ShowCoinsNeeded(int price) {
    // The text is set before the panel is switched on, so the panel does not open with the message
    // of an earlier refusal.
    CoinsNeededMessage.SetValue(CoinsNeededText(price, playerProgress->Coins.Value()));
    CoinsNeededShown.SetValue(true);
}

// Writes the label of the continue button for the current balance. With a price of 100 and 70
// coins it reads "Need 30 more coins"; with enough coins it names what the loss reason calls for,
// room on a full board or extra moves otherwise.
void GameManager::RefreshContinue() {
    const int price = ContinuePrice();
    const int coins = playerProgress->Coins.Value();
    if (coins < price) {
        ContinueLabel.SetValue("Need " + std::to_string(price - coins) + " more coins");
        return;
    }
    const bool full = levelManager->LastLoseReason.Value() == LevelManager::LoseReason::BoardFull;
    ContinueLabel.SetValue(full ? "Clear room for " + std::to_string(price)
                                : "+" + std::to_string(gameplayConfiguration->ContinueMoves) + " moves for " +
                                      std::to_string(price));
}

// Works only from the lost state. Too few coins open the message and leave the loss standing, so
// the player can still retry or go home.
void GameManager::Continue() {
    if (gameState != GameState::GameOverLose) return;
    const int price = ContinuePrice();
    const int coins = playerProgress->Coins.Value();
    if (coins < price) {
        ShowCoinsNeeded(price);
        return;
    }
    // The loss reason is read before the level is continued, so the report below names the loss
    // that was paid for, whatever the continue does to that value.
    const bool full = levelManager->LastLoseReason.Value() == LevelManager::LoseReason::BoardFull;
    // The level manager may refuse. Coins, continue count and state change only after it has
    // agreed, so a refused continue costs nothing.
    if (!levelManager->ContinueAfterLoss(gameplayConfiguration->ContinueMoves)) return;
    playerProgress->Coins.SetValue(coins - price);
    ++continuesThisAttempt;
    if (publisherSdk)
        publisherSdk->ReportResourceFlow(
            {Engine::ResourceFlowType::Sink, std::to_string(coins), static_cast<float>(price),
             static_cast<float>(coins - price), full ? "Continue Clear Room" : "Continue Moves",
             full ? "Continue Clear Room" : "Continue Moves", "Progression", startLevelID});
    // The spent coins are written out at once instead of waiting for the end of the level.
    UpdateProgress();
    CoinsNeededShown.SetValue(false);
    failBtn->SetCanExecute(false);
    // Returning to Gameplay lets OnLevelWin and OnLevelLose act again, as both ignore calls in
    // other states. The lock set by OnLevelLose is lifted after it.
    SetGameState(GameState::Gameplay);
    signalBus->Fire(Signals::LockInput{false, InputType::All, 0});
}

// Generates today's level anew on each call. The level manager receives a plain pointer, so
// dailyLevel must stay alive for as long as the override is in use. A pending replay is dropped,
// because daily and replay exclude each other.
void GameManager::PlayDaily() {
    dailyLevel = std::make_unique<LevelSO>(DailyLevel::For(DailyLevel::Today()));
    daily = true;
    replayLevel.reset();
    levelManager->SetLevelOverride(dailyLevel.get());
    StartLevel();
}

// Does nothing outside the daily level, so callers need not check first. It removes the override
// but leaves the level object itself in place.
void GameManager::LeaveDaily() {
    if (!daily) return;
    daily = false;
    levelManager->SetLevelOverride(nullptr);
}

// With current level 7, a request for 3 becomes a replay, 7 is normal play and 8 is ignored. The
// daily override is removed only once the request is accepted.
void GameManager::PlayLevel(int level) {
    const int current = playerProgress->Level.Value();
    if (level < 0 || level > current) return;  // locked: not won, not current
    LeaveDaily();
    if (level < current)
        replayLevel = level;
    else
        replayLevel.reset();
    // Set by hand because choosing a level does not change the saved Level, so the subscription
    // made at start-up would not bring the number up to date.
    LevelShown.SetValue(level);
    StartLevel();
}

void GameManager::PlayCurrentLevel() {
    PlayLevel(playerProgress->Level.Value());
}

// Leaves whatever is being played, from the end screens or at start-up. The board is destroyed
// before LeaveDaily takes the override away, and the home values are refreshed before the switch
// to Menu, so the home screen opens with current content. Input stays locked until the next level
// start unlocks it.
void GameManager::GoHome() {
    retryConfirmShown.SetValue(false);
    winBtn->SetCanExecute(false);
    failBtn->SetCanExecute(false);
    levelManager->DestroyLevel();
    LeaveDaily();
    replayLevel.reset();
    LevelShown.SetValue(playerProgress->Level.Value());
    RefreshHome();
    signalBus->Fire(Signals::LockInput{true, InputType::All, 0});
    SetGameState(GameState::Menu);
}

// Map, daily text and star text are computed here and do not follow the progress by themselves.
// The date is read once, so the win check and the streak refer to the same day even around
// midnight.
void GameManager::RefreshHome() {
    Map.SetValue(MakeLevelMap(playerProgress->Level.Value(), playerProgress->LevelStars,
                              [this](int level) { return levelManager->DifficultyOf(level); }));
    const int stars = playerProgress->TotalStars();
    const int today = DailyLevel::Today();
    const int streak = DailyLevel::StreakOn(*playerProgress, today);
    DailyText.SetValue(DailyLevel::WonOn(*playerProgress, today)
                           ? "Daily won! Streak " + std::to_string(streak)
                           : "Daily level, streak " + std::to_string(streak));
    StarsText.SetValue(std::to_string(stars) + (stars == 1 ? " star, " : " stars, ") +
                       std::to_string(StarsToNextChest(*playerProgress, *gameplayConfiguration)) +
                       " more for the next chest");
}

// Asks first only if a running level would lose moves already made. An untouched level, or one
// that has ended, restarts at once.
void GameManager::RetryLevel() {
    if (gameState == GameState::Gameplay && levelManager->MovesWereMade()) {
        retryConfirmShown.SetValue(true);
        return;
    }
    StartLevel();
}

void GameManager::OnPause(bool paused) {
    if (!paused) {
        // Focus may return while the intro is still playing out. The pending stop is cancelled
        // here, otherwise the clock would freeze after the player is back.
        pauseAwaitsRest = false;
        pauseWhenAtRest.Unsubscribe();
        if (pausedTimeScale) {
            // The scale from before the pause is put back instead of a fixed 1, so a game that was
            // running at another speed resumes at that speed.
            Engine::Time::timeScale = *pausedTimeScale;
            pausedTimeScale.reset();
        }
        return;
    }
    // Saving comes before the early returns, so each pause message stores the progress, even a
    // repeated one.
    SaveQuitTime();
    // A second pause message must stop here: storing the scale again would keep 0 as the value to
    // restore, and the game would stay frozen after the resume.
    if (pausedTimeScale || pauseAwaitsRest) return;
    // Stopped in the middle of its intro the level would stay half drawn (screens half faded in,
    // stacks not yet grown and unlabelled) until focus comes back: the intro plays to its end first,
    // for a few seconds at most, and the clock stops then.
    Engine::World& world = Engine::World::Current();
    if (levelManager && !levelManager->MovesWereMade() && world.IsAnimating()) {
        pauseAwaitsRest = true;
        pauseWaited = 0.0f;
        // The hook checks after each frame's update and counts unscaled time, so the limit is in
        // real seconds whatever the time scale is. An animation that does not end therefore cannot
        // hold off the pause for longer than MaxIntroWaitSeconds.
        pauseWhenAtRest = world.AddFrameHook(Engine::FramePhase::LateUpdate, [this, &world] {
            pauseWaited += Engine::Time::unscaledDeltaTime;
            if (world.IsAnimating() && pauseWaited < MaxIntroWaitSeconds) return;
            pauseAwaitsRest = false;
            pausedTimeScale = std::exchange(Engine::Time::timeScale, 0.0f);
            pauseWhenAtRest.Unsubscribe();
        });
        return;
    }
    // exchange keeps the running scale and sets 0 in one step. A filled pausedTimeScale is also
    // the sign that the clock has been stopped.
    pausedTimeScale = std::exchange(Engine::Time::timeScale, 0.0f);
}

void GameManager::Start() {
    // A new player goes straight into the tutorial; after it, a start opens on the home screen.
    auto begin = [this] {
        if (opensHome && playerProgress->Level.Value() > 0)
            GoHome();
        else
            StartLevel();
    };
    // With no SDK, or one that is ready, play begins at once; otherwise it waits for the
    // Initialized signal, so the first level start is reported to a ready SDK. The lambda captures
    // just this, so its copy in the subscription remains usable after Start returns.
    if (!publisherSdk || publisherSdk->IsInitialized()) {
        begin();
        return;
    }
    sdkReadySubscription = publisherSdk->Initialized().Subscribe(begin);
}

void GameManager::OnEnable() {
    if (signalBus)
        boosterUsedSubscription = signalBus->Subscribe<Signals::BoosterUsed>(
            [this](const Signals::BoosterUsed& m) { OnBoosterUsed(m); });
}

void GameManager::OnDisable() {
    boosterUsedSubscription = {};
}

void GameManager::OnDestroy() {
    sdkReadySubscription.Unsubscribe();
}

// Listeners to the first signal still find the old value in gameState, those of the second find
// the new one. Both messages carry the new and the previous state, so a listener need not remember
// either.
void GameManager::SetGameState(GameState value) {
    PreviousGameState = gameState;
    signalBus->Fire(Signals::PreGameStateChange{value, PreviousGameState});
    gameState = value;
    signalBus->Fire(Signals::PostGameStateChange{value, PreviousGameState});
}

// Restarts whichever level is chosen: replayLevel and the daily override are left as they are, so
// a retry stays on the same level. The end-screen buttons are disabled before the routine starts,
// so they cannot be used again during the change.
void GameManager::StartLevel() {
    retryConfirmShown.SetValue(false);
    CoinsNeededShown.SetValue(false);
    continuesThisAttempt = 0;
    winBtn->SetCanExecute(false);
    failBtn->SetCanExecute(false);
    StartRoutine(LevelStartRoutine());
}

// The old board goes before the new one is loaded, since two would lie on top of each other.
// PreGameplay lasts one frame, giving its listeners time to prepare, and input is unlocked last,
// when the level is in play. The ID stored here marks later spending as part of this attempt.
Engine::Routine GameManager::LevelStartRoutine() {
    levelManager->DestroyLevel();
    LoadLevel();
    SetGameState(GameState::PreGameplay);
    co_await Engine::NextFrame{};
    SetGameState(GameState::Gameplay);
    if (publisherSdk) startLevelID = publisherSdk->LevelStarted(PlayingLevel());
    signalBus->Fire(Signals::LockInput{false, InputType::All, 0});
}

void GameManager::LoadLevel() {
    levelManager->LoadLevel(PlayingLevel());
}

void GameManager::DestroyCurrentLevel() {
    levelManager->DestroyLevel();
}

void GameManager::OnLevelWin() {
    // The state changes further down, so a second win message, or a loss after the win, is ignored
    // and the reward is paid once.
    if (gameState != GameState::Gameplay) return;
    signalBus->Fire(Signals::LockInput{true, InputType::All, 0});
    winBtn->SetCanExecute(true);
    // A level won before gives a smaller reward and moves the progress on no further.
    const bool replay = IsReplay() || daily;
    // The daily level pays once a day, keeps no stars and moves no level on.
    const bool dailyPays = daily && DailyLevel::RecordWin(*playerProgress, DailyLevel::Today());
    // The daily case is tested first because replay is true for it as well. The first daily win of
    // the day pays DailyReward, a repeated one 0, a replay ReplayWinReward and a new level
    // WinReward.
    const int reward = daily    ? (dailyPays ? gameplayConfiguration->DailyReward : 0)
                       : replay ? gameplayConfiguration->ReplayWinReward
                                : WinReward;
    LevelReward.SetValue(reward);
    int coins = playerProgress->Coins.Value();
    if (publisherSdk) {
        publisherSdk->NoteMovesLeft(levelManager->MovesLeft.Value());
        levelCompletedID = publisherSdk->LevelCompleted();
        publisherSdk->ReportResourceFlow(
            {Engine::ResourceFlowType::Source, std::to_string(coins), float(reward),
             static_cast<float>(coins), replay ? "Level Replay" : "Level Complete",
             replay ? "Level Replay" : "Level Complete", "Progression", levelCompletedID});
    }
    SetGameState(GameState::GameOverWin);
    // PlayingLevel() is asked before Level moves on below, so the stars go to the level just won.
    // The daily branch writes the chest text itself, which also clears a chest message left by an
    // earlier win.
    if (!daily)
        KeepStars(PlayingLevel(), levelManager->WinStars.Value());
    else
        ChestText.SetValue(dailyPays ? "Daily streak " + std::to_string(playerProgress->DailyStreak) : "");
    if (!replay) playerProgress->Level.SetValue(SaturatingAdd(playerProgress->Level.Value(), 1));
    // The balance is read again instead of reusing coins, in case a chest opened in KeepStars has
    // changed it in the meantime.
    playerProgress->Coins.SetValue(SaturatingAdd(playerProgress->Coins.Value(), reward));
    UpdateProgress();
}

// The stars are recorded first, so that this win can count towards the chests opened next. Two
// rewards read "Chest opened: A, B", and with none the text becomes empty, replacing that of the
// last win. Coin rewards are reported under levelCompletedID, which OnLevelWin has to set
// beforehand.
void GameManager::KeepStars(int level, int stars) {
    playerProgress->RecordStars(level, stars);
    std::string text;
    for (const ChestReward& reward : OpenDueChests(*playerProgress, *gameplayConfiguration)) {
        text += (text.empty() ? "Chest opened: " : ", ") + reward.Text();
        if (publisherSdk && reward.kind == ChestReward::Kind::Coins) {
            const int coins = playerProgress->Coins.Value();
            publisherSdk->ReportResourceFlow({Engine::ResourceFlowType::Source, std::to_string(coins),
                                              static_cast<float>(reward.amount), static_cast<float>(coins),
                                              "Star Chest", "Star Chest", "Progression", levelCompletedID});
        }
    }
    ChestText.SetValue(text);
}

void GameManager::OnLevelLose() {
    if (gameState != GameState::Gameplay) return;
    signalBus->Fire(Signals::LockInput{true, InputType::All, 0});
    failBtn->SetCanExecute(true);
    if (publisherSdk) {
        publisherSdk->NoteMovesLeft(levelManager->MovesLeft.Value());
        publisherSdk->LevelFailed("NoMoreMoves", std::nullopt);
    }
    // The goals text and the continue label are filled before the state changes, so the fail
    // screen opens with the figures of this loss.
    GoalsProgress.SetValue(levelManager->GoalsProgressText());
    RefreshContinue();
    SetGameState(GameState::GameOverLose);
}

// Standard exceptions from saving end here and are reported, so callers carry on with the progress
// held in memory.
void GameManager::UpdateProgress() {
    // A full or read-only disk must not end the game: the old file stays and the next save retries.
    try {
        const std::string& folder = ProgressFolderOverride();
        if (folder.empty())
            Utility::PlayerProgressHelper::SavePlayerProgress(playerProgress.get());
        else
            Utility::PlayerProgressHelper::SavePlayerProgress(playerProgress.get(), folder);
    } catch (const std::exception& error) {
        Utility::PlayerProgressHelper::ReportSaveFailure(error);
    }
}

// The parameters are looked up before anything is reported, so a booster type without them sends
// no entry. This method reports the use but takes no coins.
void GameManager::OnBoosterUsed(const Signals::BoosterUsed& message) {
    // "Wrong Booster Type" reaches the caller: a booster without parameters is a configuration fault.
    const BoosterParams& params = gameplayConfiguration->GetBoosterParamsByType(message.BoosterType);
    int coins = playerProgress->Coins.Value();
    if (publisherSdk)
        publisherSdk->ReportResourceFlow(
            {Engine::ResourceFlowType::Sink, std::to_string(coins), static_cast<float>(params.Price),
             static_cast<float>(coins), Stackfold::ToString(message.BoosterType),
             Stackfold::ToString(message.BoosterType), "Progression", startLevelID});
}

// Runs on pause as well as on quitting, because an app in the background can be ended without a
// quit message. The time is stored in minutes, and the progress is completed by FillData before it
// is written.
void GameManager::SaveQuitTime() {
    playerProgress->appQuitTime = Utility::DateTime::Now().TotalMinutes();
    playerProgress->FillData();
    UpdateProgress();
}

}  // namespace Stackfold
