// The daily level: one generated level per date that the loader's checks accept, its streak that
// shrinks by a day missed instead of ending, and its once-a-day reward through the real scene.
#include <set>

#include <nlohmann/json.hpp>

#include "configuration/GameplayConfiguration.h"
#include "configuration/JsonField.h"
#include "configuration/LevelWarnings.h"
#include "game/core/DailyLevel.h"
#include "tests/game/core/GameFixture.h"

namespace Stackfold::Testing {
namespace {

using VornExtensions::AutoGUI::Modules::Identity::ID;

constexpr int FirstOf2027 = 739251;  // 1 January 2027, in days from 1 January of year 1

TEST(DailyLevelGenerator, OneLevelPerDateThatEveryDayOfAYearPassesTheLevelChecks) {
    EXPECT_EQ(DailyLevel::JsonFor(FirstOf2027), DailyLevel::JsonFor(FirstOf2027))
        << "same date, same level";
    std::set<std::string> seen;
    // 366 steps in a row reach every date of a year, whether or not it has a leap day.
    for (int day = FirstOf2027; day < FirstOf2027 + 366; ++day) {
        const std::string json = DailyLevel::JsonFor(day);
        seen.insert(json);
        const nlohmann::json parsed = nlohmann::json::parse(json);
        // Both checks return a list of messages. Comparing with an empty list, rather than asking
        // whether it is empty, makes a failure print each message next to the level's text.
        EXPECT_EQ(LevelSO::Check(JsonField(parsed, "Daily.json")), std::vector<std::string>{}) << json;
        EXPECT_EQ(LevelWarnings::All(parsed, "Daily.json", 5), std::vector<std::string>{}) << json;
    }
    // The set keeps equal texts once, so with 366 days the test puts up with at most 65 repeats.
    EXPECT_GT(seen.size(), 300u) << "the days differ";
}

TEST(DailyLevelStreak, AMissedDayTakesOneOffInsteadOfEndingIt) {
    struct Case {
        int lastWon, streak, today, expected;
    };
    // The last win is on day 100 with a streak of 5. On day 101 no day has been missed yet; on day
    // 102 one has (101), giving 4; on day 104 three have (101 to 103), giving 2. By day 130 there
    // are 29 missed days, and the streak stops at 0 instead of going negative.
    for (const Case& c : {Case{100, 5, 100, 5}, Case{100, 5, 101, 5}, Case{100, 5, 102, 4},
                          Case{100, 5, 104, 2}, Case{100, 5, 130, 0}, Case{0, 0, 100, 0}}) {
        Utility::PlayerProgress progress;
        progress.DailyLastWonDay = c.lastWon;
        progress.DailyStreak = c.streak;
        EXPECT_EQ(DailyLevel::StreakOn(progress, c.today), c.expected) << c.lastWon << " " << c.today;
    }
    Utility::PlayerProgress progress;
    progress.DailyLastWonDay = 100;
    progress.DailyStreak = 5;
    EXPECT_TRUE(DailyLevel::RecordWin(progress, 102));  // one day missed: 4, then today's win
    EXPECT_EQ(progress.DailyStreak, 5);
    // This call works on the progress the first one changed: with the win of day 102 recorded, a
    // second win that day returns false and adds nothing.
    EXPECT_FALSE(DailyLevel::RecordWin(progress, 102)) << "once a day";
    EXPECT_EQ(progress.DailyStreak, 5);
}

class DailyLevelFlow : public GameFixture {};

TEST_F(DailyLevelFlow, TheHomeScreensDailyLevelPaysOnceADayAndMovesNoLevelOn) {
    // Must be set before Start, which copies it into the scene's options.
    homeScreen = true;
    GivenProgress(4, 10);
    // Without a level text the fixture sets no level of its own, so the session's own choice of
    // level is what gets tested.
    Start();
    world->RunFor(0.3f);
    ASSERT_EQ(game->GetGameState(), GameState::Menu);
    EXPECT_EQ(game->DailyText.Value(), "Daily level, streak 0");
    const int reward = MainSceneContainer()->Resolve<GameplayConfiguration>()->DailyReward;
    // Both rounds expect the same totals. The first win pays the reward and makes the streak 1;
    // the second is still a full win, but the coins stay at 10 + reward and the streak at 1.
    for (int round = 0; round < 2; ++round) {
        Press(ID::HomeDailyButton);
        ASSERT_TRUE(RunUntilState(GameState::Gameplay));
        ASSERT_NE(levels->CurrentLevelSO(), nullptr);
        EXPECT_EQ(levels->CurrentLevelSO()->name, "Daily");
        EXPECT_TRUE(game->IsDaily());
        CompleteGoals();
        levels->CheckLevelWin();
        ASSERT_EQ(game->GetGameState(), GameState::GameOverWin);
        EXPECT_EQ(game->Progress().Level.Value(), 4);
        EXPECT_EQ(game->Progress().Coins.Value(), 10 + reward) << "round " << round;
        EXPECT_EQ(game->Progress().DailyStreak, 1);
        // A win of an ordinary level adds its stars to this list; a daily win must leave it empty.
        EXPECT_TRUE(game->Progress().LevelStars.empty());
        Press(ID::WinHomeButton);
        world->RunFor(0.3f);
        EXPECT_EQ(game->DailyText.Value(), "Daily won! Streak 1");
    }
    // The daily mark must not stick: an ordinary start after two daily ones has to clear it and
    // load another level.
    Press(ID::HomePlayButton);
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    EXPECT_FALSE(game->IsDaily());
    EXPECT_NE(levels->CurrentLevelSO()->name, "Daily");
}

}  // namespace
}  // namespace Stackfold::Testing
