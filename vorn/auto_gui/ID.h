// The UI identifiers: the game publishes connections under them and screen templates give them to
// modules. The numbers are part of the screen templates' data, so they never change.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace VornExtensions::AutoGUI::Modules::Identity {

enum class ID : std::int32_t {
    NotSet = 0,
    GameplayLevelNumber = 1,
    GameplayCoinsCount = 2,
    GameplaySettingsButton = 3,
    GameplayRetryButton = 4,
    Target1 = 5,
    Target2 = 6,
    Target3 = 7,
    Target4 = 8,
    GameplayStarsCount = 9,
    GameplayOtherVarModule = 10,
    GameplayProgressbar = 11,
    GameplayDealValueButton = 12,
    WinNextLevelButton = 13,
    WinRewardButton = 14,
    FailRewardButton = 15,
    FailRetryButton = 16,
    GameplayStages = 17,
    GameplaySuperDealButton = 18,
    GameplayLockedButton = 19,
    WinCollectedText = 20,
    SwipeDetectionModule = 21,
    Booster1 = 22,
    Booster2 = 23,
    Booster3 = 24,
    PositionFitModule = 25,
    ToggleModule = 26,
    SliderReciveModule = 27,
    InputReciveModule = 28,
    GameplayMoves = 29,
    TutorialFrameOnOff = 30,
    TutorialText = 31,
    BombCancelButton = 32,
    // The question the HUD's Retry asks during a level.
    RetryConfirmOnOff = 40,
    RetryConfirmButton = 41,
    RetryKeepPlayingButton = 42,
    // The game's own additions: why a level was lost, and the settings popup.
    FailOutOfMoves = 33,
    FailBoardFull = 34,
    SettingsCloseButton = 35,
    SettingsMusicToggle = 36,
    SettingsSoundToggle = 37,
    SettingsHapticsToggle = 38,
    SettingsVersionText = 39,
    // Home and its level map, kept stars and chests, the second chance on the lose card, the pause
    // menu, more settings and the answer to a price the player cannot pay.
    WinChestText = 100,
    WinHomeButton = 101,
    FailHomeButton = 102,
    FailContinueButton = 103,
    FailContinueLabel = 104,
    FailGoalsText = 105,
    HomePlayButton = 110,
    HomeLevelMap = 111,
    HomeChestText = 112,
    HomeDailyButton = 113,
    HomeStreakText = 114,
    PauseResumeButton = 120,
    PauseHomeButton = 121,
    PauseTutorialButton = 122,
    PauseSettingsButton = 123,
    SettingsColorBlindToggle = 124,
    SettingsReducedMotionToggle = 125,
    SettingsHintToggle = 126,
    CoinsNeededOnOff = 127,
    CoinsNeededText = 128,
    CoinsNeededCloseButton = 129,
    // The settings popup's "Share play data" switch.
    SettingsSharePlayDataToggle = 80,
};

// "Target1" for ID::Target1; the decimal number for a value without a name.
std::string ToString(ID id);
// The identifier named exactly `name`, or nothing.
std::optional<ID> ParseID(std::string_view name);
// The identifier with this number, or nothing when no identifier has it (configuration files
// store identifiers as numbers).
std::optional<ID> IDFromValue(std::int32_t value);

}  // namespace VornExtensions::AutoGUI::Modules::Identity

namespace VornExtensions::AutoGUI {
// The identifiers are used everywhere in the library and the game: short access.
using Modules::Identity::ID;
}  // namespace VornExtensions::AutoGUI
