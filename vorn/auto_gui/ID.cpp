// Names of the UI identifiers, for logs, configuration files and failure texts.
#include "vorn/auto_gui/ID.h"

#include <array>
#include <utility>

namespace VornExtensions::AutoGUI::Modules::Identity {

namespace {

// Maps UI identifiers to their names and back through one constant table that the three lookups
// below share. ToString goes from identifier to name, ParseID from name to identifier, and
// IDFromValue checks a raw number against the identifiers listed here. Each walks the rows from
// the top and stops at the first match, so an identifier without a row has no name and is refused
// by the other two. The array size must follow the rows: one row too many does not compile, while
// a size too large pads the table with value-initialised pairs that the lookups would also visit.
constexpr std::array<std::pair<ID, std::string_view>, 65> IdNames{{
    {ID::NotSet, "NotSet"},
    {ID::GameplayLevelNumber, "GameplayLevelNumber"},
    {ID::GameplayCoinsCount, "GameplayCoinsCount"},
    {ID::GameplaySettingsButton, "GameplaySettingsButton"},
    {ID::GameplayRetryButton, "GameplayRetryButton"},
    {ID::Target1, "Target1"},
    {ID::Target2, "Target2"},
    {ID::Target3, "Target3"},
    {ID::Target4, "Target4"},
    {ID::GameplayStarsCount, "GameplayStarsCount"},
    {ID::GameplayOtherVarModule, "GameplayOtherVarModule"},
    {ID::GameplayProgressbar, "GameplayProgressbar"},
    {ID::GameplayDealValueButton, "GameplayDealValueButton"},
    {ID::WinNextLevelButton, "WinNextLevelButton"},
    {ID::WinRewardButton, "WinRewardButton"},
    {ID::FailRewardButton, "FailRewardButton"},
    {ID::FailRetryButton, "FailRetryButton"},
    {ID::GameplayStages, "GameplayStages"},
    {ID::GameplaySuperDealButton, "GameplaySuperDealButton"},
    {ID::GameplayLockedButton, "GameplayLockedButton"},
    {ID::WinCollectedText, "WinCollectedText"},
    {ID::SwipeDetectionModule, "SwipeDetectionModule"},
    {ID::Booster1, "Booster1"},
    {ID::Booster2, "Booster2"},
    {ID::Booster3, "Booster3"},
    {ID::PositionFitModule, "PositionFitModule"},
    {ID::ToggleModule, "ToggleModule"},
    {ID::SliderReciveModule, "SliderReciveModule"},
    {ID::InputReciveModule, "InputReciveModule"},
    {ID::GameplayMoves, "GameplayMoves"},
    {ID::TutorialFrameOnOff, "TutorialFrameOnOff"},
    {ID::TutorialText, "TutorialText"},
    {ID::BombCancelButton, "BombCancelButton"},
    {ID::RetryConfirmOnOff, "RetryConfirmOnOff"},
    {ID::RetryConfirmButton, "RetryConfirmButton"},
    {ID::RetryKeepPlayingButton, "RetryKeepPlayingButton"},
    {ID::FailOutOfMoves, "FailOutOfMoves"},
    {ID::FailBoardFull, "FailBoardFull"},
    {ID::SettingsCloseButton, "SettingsCloseButton"},
    {ID::SettingsMusicToggle, "SettingsMusicToggle"},
    {ID::SettingsSoundToggle, "SettingsSoundToggle"},
    {ID::SettingsHapticsToggle, "SettingsHapticsToggle"},
    {ID::SettingsVersionText, "SettingsVersionText"},
    {ID::WinChestText, "WinChestText"},
    {ID::WinHomeButton, "WinHomeButton"},
    {ID::FailHomeButton, "FailHomeButton"},
    {ID::FailContinueButton, "FailContinueButton"},
    {ID::FailContinueLabel, "FailContinueLabel"},
    {ID::FailGoalsText, "FailGoalsText"},
    {ID::HomePlayButton, "HomePlayButton"},
    {ID::HomeLevelMap, "HomeLevelMap"},
    {ID::HomeChestText, "HomeChestText"},
    {ID::HomeDailyButton, "HomeDailyButton"},
    {ID::HomeStreakText, "HomeStreakText"},
    {ID::PauseResumeButton, "PauseResumeButton"},
    {ID::PauseHomeButton, "PauseHomeButton"},
    {ID::PauseTutorialButton, "PauseTutorialButton"},
    {ID::PauseSettingsButton, "PauseSettingsButton"},
    {ID::SettingsColorBlindToggle, "SettingsColorBlindToggle"},
    {ID::SettingsReducedMotionToggle, "SettingsReducedMotionToggle"},
    {ID::SettingsHintToggle, "SettingsHintToggle"},
    {ID::CoinsNeededOnOff, "CoinsNeededOnOff"},
    {ID::CoinsNeededText, "CoinsNeededText"},
    {ID::CoinsNeededCloseButton, "CoinsNeededCloseButton"},
    {ID::SettingsSharePlayDataToggle, "SettingsSharePlayDataToggle"},
}};

}  // namespace

// Returns an owned copy of the name, so the result does not depend on the table's views.
std::string ToString(ID id) {
    for (const auto& [value, name] : IdNames)
        if (value == id) return std::string(name);
    // An identifier without a row still gives readable text, its number in decimal: a value of -5
    // with no row becomes "-5". ParseID does not take that form back, since it matches names only.
    return std::to_string(static_cast<std::int32_t>(id));
}

// The match is exact and case-sensitive, with no trimming: "Target1" is found, "target1" and
// "Target1 " are not.
std::optional<ID> ParseID(std::string_view name) {
    for (const auto& [value, text] : IdNames)
        if (text == name) return value;
    // Distinct from ID::NotSet, which is itself a row and comes back as a found value for the text
    // "NotSet".
    return std::nullopt;
}

// Compares as integers and returns the row's own identifier, so an unlisted number is never cast
// to an ID.
std::optional<ID> IDFromValue(std::int32_t value) {
    for (const auto& entry : IdNames)
        if (static_cast<std::int32_t>(entry.first) == value) return entry.first;
    return std::nullopt;
}

}  // namespace VornExtensions::AutoGUI::Modules::Identity
