// The game flow: prepares the run at start-up, owns the saved progress, walks the game states,
// starts each level, rewards a win, reports to the publisher SDK and saves on pause and quit.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/reactive/IDisposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/signals/Subscription.h"
#include "game/audio/ISoundSettings.h"
#include "game/gui/ISettingsStore.h"
#include "game/gui/LevelMap.h"
#include "game/move/IGameManager.h"
#include "game/signals/Signals.h"
#include "utility/PlayerProgress.h"

namespace Engine {
class PublisherSdk;
class SignalBus;
}  // namespace Engine
namespace VornExtensions::AutoGUI {
class ApiUI;
namespace Internal::Connections {
template <class... Values>
class APIConnectionAction;
}
}  // namespace VornExtensions::AutoGUI

namespace Stackfold {

class GameplayConfiguration;
class LevelManager;
class LevelSO;
class TemplateRegistry;

class GameManager : public Engine::Component,
                    public IGameManager,
                    public ISoundSettings,
                    public ISettingsStore {
public:
    GameManager();
    ~GameManager() override;

    void DependencyInjection(GameplayConfiguration* gameplayConfiguration, LevelManager* levelManager,
                             Engine::SignalBus* signalBus, VornExtensions::AutoGUI::ApiUI* apiUI,
                             Engine::PublisherSdk* publisherSdk, TemplateRegistry* templates = nullptr);

    GameState GetGameState() const override { return gameState; }
    void SetGameState(GameState value);
    GameState PreviousGameState = GameState::Menu;
    // The coins a win gives; the win card counts up to them.
    static constexpr int WinReward = 50;
    // The longest a pause waits for the level's intro to end.
    static constexpr float MaxIntroWaitSeconds = 3.0f;
    Engine::ReactiveProperty<int> LevelReward{WinReward};
    // What the chests opened by the last win gave ("Chest opened: +100 coins"), empty when none.
    Engine::ReactiveProperty<std::string> ChestText{std::string()};
    const Utility::PlayerProgress& Progress() const { return *playerProgress; }
    Utility::PlayerProgress& MutableProgress() override { return *playerProgress; }
    bool SoundEffectsOn() const override { return playerProgress && playerProgress->sfxOn; }
    bool MusicOn() const override { return playerProgress && playerProgress->musicOn; }

    // Starts the level being played (PlayingLevel) again from its beginning.
    void StartLevel();
    // The level a level start builds: the progress level, or a level already won that the player
    // picked on the map to play again for more stars.
    int PlayingLevel() const { return replayLevel.value_or(playerProgress->Level.Value()); }
    bool IsReplay() const { return replayLevel.has_value(); }
    // Plays `level` from the map: a won level again or the current one; a locked level is refused.
    void PlayLevel(int level);
    // Plays the progress level (Play on the home screen, Next on the win card).
    void PlayCurrentLevel();
    // Plays today's daily level (made from the device's date).
    void PlayDaily();
    bool IsDaily() const { return daily; }
    // "Daily level: streak 3" on the home screen, or that today's is won.
    Engine::ReactiveProperty<std::string> DailyText{std::string()};
    // Tears the level down and opens the home screen with the level map.
    void GoHome() override;
    // The pause menu's tutorial: level 0 played again.
    void ReplayTutorial() override { PlayLevel(0); }
    // Applies the progress's colour-blind and reduced-motion flags.
    void ApplySettings() override;
    // Whether a start after the tutorial opens the home screen instead of the level (a player's
    // game does; scenario runs and the bot start straight in the level).
    void SetOpensHome(bool on) { opensHome = on; }
    // The second chance on the lose card: pays ContinuePrice() coins and plays the level on, with
    // more moves when they ran out, with room cleared when the board was full. Without the coins
    // it answers with the price and how coins are earned (CoinsNeeded).
    void Continue();
    // What the next continue of this attempt costs: the first ContinuePrice coins, each further
    // one ContinuePriceStep more.
    int ContinuePrice() const;
    // The lose card's Continue label ("Continue: +5 moves for 90") or, without the coins, how
    // many are missing ("Need 40 more coins").
    Engine::ReactiveProperty<std::string> ContinueLabel{std::string()};
    // Every goal's progress when the level was lost ("Blue 8 of 10, Box 2 of 4").
    Engine::ReactiveProperty<std::string> GoalsProgress{std::string()};
    // The answer to a price the player cannot pay, shown while CoinsNeededShown is on.
    void ShowCoinsNeeded(int price);
    Engine::ReactiveProperty<bool> CoinsNeededShown{false};
    Engine::ReactiveProperty<std::string> CoinsNeededMessage{std::string()};
    static std::string CoinsNeededText(int price, int coins);
    // The level number shown ("Level {0}" of it plus 1): the level being played, which follows the
    // progress level unless a won level is played again.
    Engine::ReactiveProperty<int> LevelShown{0};
    // The home screen's map: stars, difficulty marks and the current level.
    Engine::ReactiveProperty<LevelMap> Map;
    // "7 stars · 13 more open the next chest".
    Engine::ReactiveProperty<std::string> StarsText{std::string()};
    // The HUD's Retry: once moves were made in the level it asks first (RetryConfirmShown), else
    // the level starts again at once.
    void RetryLevel();
    const Engine::ReactiveProperty<bool>& RetryConfirmShown() const { return retryConfirmShown; }
    // Focus lost or sent to the background: the game's clock stands still until it comes back.
    bool IsPaused() const { return pausedTimeScale.has_value(); }
    void LoadLevel();
    void DestroyCurrentLevel();
    void GoToMenu() { SetGameState(GameState::Menu); }
    void OnLevelWin();
    void OnLevelLose();
    void UpdateProgress() override;
    void OnBoosterUsed(const Signals::BoosterUsed& message);

    // Where progress is read from and saved to; the data folder unless a test says otherwise.
    static void SetProgressFolderOverride(const std::string& folder);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Routine LevelStartRoutine();
    void ConnectGUI();
    void SaveQuitTime();
    void OnPause(bool paused);
    // Keeps the stars of the level just won and opens the chests they complete.
    void KeepStars(int level, int stars);
    void RefreshHome();
    void RefreshContinue();
    // Back from the daily level to the configured levels.
    void LeaveDaily();

    GameplayConfiguration* gameplayConfiguration = nullptr;
    LevelManager* levelManager = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    VornExtensions::AutoGUI::ApiUI* apiUI = nullptr;
    Engine::PublisherSdk* publisherSdk = nullptr;
    TemplateRegistry* templates = nullptr;

    std::unique_ptr<Utility::PlayerProgress> playerProgress;
    GameState gameState = GameState::Menu;
    VornExtensions::AutoGUI::Internal::Connections::APIConnectionAction<>* winBtn = nullptr;
    VornExtensions::AutoGUI::Internal::Connections::APIConnectionAction<>* failBtn = nullptr;
    std::string startLevelID;
    std::string levelCompletedID;

    Engine::Subscription boosterUsedSubscription;
    Engine::EventSubscription sdkReadySubscription;
    Engine::EventSubscription pauseSubscription;
    Engine::EventSubscription quitSubscription;
    bool levelStarted = false;
    bool opensHome = false;
    // The won level played again, if any.
    std::optional<int> replayLevel;
    std::unique_ptr<LevelSO> dailyLevel;
    bool daily = false;
    // Continues bought since the level last started from its beginning.
    int continuesThisAttempt = 0;
    Engine::DisposablePtr levelWatch;
    Engine::ReactiveProperty<bool> retryConfirmShown{false};
    // The time scale to go back to, while paused.
    std::optional<float> pausedTimeScale;
    // Focus lost while the level was still coming in: the clock stops once the intro is over.
    Engine::EventSubscription pauseWhenAtRest;
    bool pauseAwaitsRest = false;
    float pauseWaited = 0.0f;  // unscaled seconds spent waiting for the intro to end
};

}  // namespace Stackfold
