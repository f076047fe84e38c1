// Level goals on the real scene: progress, counting on the arrival of the fly-to-goal effect,
// the three kinds of level and the colours the dock no longer needs.
#include "tests/game/core/GameFixture.h"

namespace Stackfold::Testing {

namespace {
// The goals text is spliced in unquoted, so it must be a whole JSON array such as [{"ColorIndex":
// 0, "ColorCount": 5}]. ColorIndex 0, 1 and 2 mean blue, green and red here, one less than the
// MatColor values, which begin with None.
std::string LevelWithGoals(const std::string& goals) {
    return R"({"availableColors": ["Blue", "Green", "Red"], "NumberOfMoves": 10, "minMaxStackCount": [2, 3],
              "Goals": )" +
           goals + R"(, "LevelGrid": [["0", "0", "0"], ["0", "b2", "0"]]})";
}
}  // namespace

class GoalTest : public GameFixture {
protected:
    // Returns void because a failing ASSERT_TRUE leaves the function it stands in with a plain
    // return. Goals are read only after the wait, once their widgets are bound.
    void StartWith(const std::string& goals) {
        GivenProgress(1, 0);
        Start(LevelWithGoals(goals));
        ASSERT_TRUE(RunUntilState(GameState::Gameplay));
        world->RunFor(0.5f);  // the gameplay screen opens and the goal widgets bind
    }
    // Fires a merge and lets its effect fly to the goal widget.
    void Merge(MatColor color, int count) {
        // The signal goes straight onto the bus, so a test picks colour and count freely and no
        // stacks on the grid have to merge.
        bus->Fire(Signals::MergeStart{color, count, glm::vec3(0, 0, 0)});
        world->RunFor(2.0f);
    }
    // Looks the goal up afresh on each call; at() throws on an index past the last goal instead of
    // reading beyond the list.
    const Goal& GoalAt(size_t i) const { return *objectives->CurrentGoals().at(i); }
};

TEST_F(GoalTest, HalfwayReadsAsThreeQuartersAndTheCountLandsWithTheEffect) {
    StartWith(R"([{"ColorIndex": 0, "ColorCount": 20}])");
    EXPECT_FLOAT_EQ(GoalAt(0).ProgressRP.Value(), 0.0f);
    // Fired directly, not through Merge, whose two seconds would land the effect before the
    // in-flight checks below could see it.
    bus->Fire(Signals::MergeStart{MatColor::Blue, 10, glm::vec3(0)});
    EXPECT_EQ(GoalAt(0).ItemCollected.Value(), 0) << "counted only when the burst arrives";
    EXPECT_TRUE(objectives->GoalEffectsInFlight());
    world->RunFor(2.0f);
    EXPECT_FALSE(objectives->GoalEffectsInFlight());
    EXPECT_EQ(GoalAt(0).ItemCollected.Value(), 10);
    // Progress is not the plain share: 10 of 20 would be 0.5, yet 0.725 is expected, while the
    // ends stay at 0 and 1.
    EXPECT_FLOAT_EQ(GoalAt(0).ProgressRP.Value(), 0.725f);
    EXPECT_EQ(GoalAt(0).ProgressText.Value(), "10/20");
    EXPECT_FALSE(objectives->GoalsCompleted());
    Merge(MatColor::Blue, 10);
    EXPECT_FLOAT_EQ(GoalAt(0).ProgressRP.Value(), 1.0f);
    EXPECT_EQ(game->GetGameState(), GameState::GameOverWin);
}

// The count is not capped but the progress is: 8 of 5 and then 11 of 5 both read as 1.0.
TEST_F(GoalTest, AGoalCollectedPastItsCountKeepsCountingAndStaysDone) {
    StartWith(R"([{"ColorIndex": 0, "ColorCount": 5}, {"ColorIndex": 1, "ColorCount": 30}])");
    Merge(MatColor::Blue, 8);
    EXPECT_EQ(GoalAt(0).ItemCollected.Value(), 8);
    EXPECT_EQ(GoalAt(0).ProgressText.Value(), "8/5");
    EXPECT_FLOAT_EQ(GoalAt(0).ProgressRP.Value(), 1.0f);
    Merge(MatColor::Blue, 3);
    EXPECT_EQ(GoalAt(0).ItemCollected.Value(), 11);
    EXPECT_FLOAT_EQ(GoalAt(0).ProgressRP.Value(), 1.0f);
    // Done, so the dock may leave blue out; the green goal keeps the level going.
    EXPECT_EQ(objectives->GetDoneColorsAndNotInGoals(),
              (std::vector<MatColor>{MatColor::Blue, MatColor::Red}));
    EXPECT_FALSE(objectives->GoalsCompleted());
    EXPECT_EQ(game->GetGameState(), GameState::Gameplay);
}

// On the last move two collections fly at once: the first to land decides nothing while the other
// could still meet the goal; the last one decides.
struct LastCollectionCase {
    const char* name;
    int first, second;
    GameState outcome;
};
// GoogleTest finds this overload by argument type and prints the case name in its reports instead
// of the raw bytes of the struct.
void PrintTo(const LastCollectionCase& c, std::ostream* os) {
    *os << c.name;
}

class LastCollection : public GoalTest, public ::testing::WithParamInterface<LastCollectionCase> {};

TEST_P(LastCollection, DecidesTheLevel) {
    const LastCollectionCase& c = GetParam();
    StartWith(R"([{"ColorIndex": 0, "ColorCount": 5}])");
    // Set before the merges fire, so both effects land with no move left and the goal alone
    // settles the outcome.
    levels->MovesLeft.SetValue(0);
    bus->Fire(Signals::MergeStart{MatColor::Blue, c.first, glm::vec3(0)});
    // No time runs between the two signals, which keeps both effects in flight together.
    bus->Fire(Signals::MergeStart{MatColor::Blue, c.second, glm::vec3(1, 0, 0)});
    world->RunFor(2.0f);
    EXPECT_FALSE(objectives->GoalEffectsInFlight());
    EXPECT_EQ(game->GetGameState(), c.outcome);
}

// Neither count reaches 5 alone: 2 + 3 = 5 wins, 1 + 2 = 3 loses. The names become part of the
// test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Goals, LastCollection,
    ::testing::Values(LastCollectionCase{"TogetherTheyMeetTheGoal", 2, 3, GameState::GameOverWin},
                      LastCollectionCase{"TogetherTheyFallShort", 1, 2, GameState::GameOverLose}),
    [](const auto& info) { return std::string(info.param.name); });

// The green 3 is added in full to both green goals, not shared out between them, and the blue goal
// stays at 0.
TEST_F(GoalTest, TwoGoalsOfOneColourBothCountEveryMergeOfIt) {
    StartWith(
        R"([{"ColorIndex": 1, "ColorCount": 6}, {"ColorIndex": 1, "ColorCount": 9}, {"ColorIndex": 0, "ColorCount": 5}])");
    Merge(MatColor::Green, 3);
    Merge(MatColor::Red, 4);  // no goal of red: counts nothing
    EXPECT_EQ(GoalAt(0).ItemCollected.Value(), 3);
    EXPECT_EQ(GoalAt(1).ItemCollected.Value(), 3);
    EXPECT_EQ(GoalAt(2).ItemCollected.Value(), 0);
}

TEST_F(GoalTest, AnAnyColourGoalCountsEveryMergeAndBoxesCountNothing) {
    StartWith(R"([{"ColorIndex": -1, "ColorCount": 30}])");
    ASSERT_EQ(objectives->CurrentGoals().size(), 1u);
    EXPECT_EQ(GoalAt(0).GoalNodeColor, MatColor::Rainbow);
    Merge(MatColor::Blue, 3);
    Merge(MatColor::Red, 5);
    bus->Fire(Signals::BoxBreakStart{glm::vec3(0)});
    world->RunFor(2.0f);
    // 3 blue + 5 red = 8; a counted box would have made it 9.
    EXPECT_EQ(GoalAt(0).ItemCollected.Value(), 8);
}

TEST_F(GoalTest, ABoxGoalCountsBrokenBoxesOnly) {
    StartWith(R"([{"ColorIndex": -2, "ColorCount": 1}])");
    EXPECT_EQ(GoalAt(0).GoalNodeColor, MatColor::Box);
    Merge(MatColor::Blue, 5);
    EXPECT_EQ(GoalAt(0).ItemCollected.Value(), 0);
    bus->Fire(Signals::BoxBreakStart{glm::vec3(0)});
    world->RunFor(2.0f);
    EXPECT_EQ(GoalAt(0).ItemCollected.Value(), 1);
    EXPECT_EQ(game->GetGameState(), GameState::GameOverWin);
}

// Green is listed from the start because no goal names it, and blue joins at 3 of 3. Red stays out
// while its goal of 30 is open. The list follows colour order, not the order of finishing, so blue
// comes before green.
TEST_F(GoalTest, TheDockIsToldWhichColoursNoUnfinishedGoalNeeds) {
    StartWith(R"([{"ColorIndex": 0, "ColorCount": 3}, {"ColorIndex": 2, "ColorCount": 30}])");
    EXPECT_EQ(objectives->GetDoneColorsAndNotInGoals(), std::vector<MatColor>{MatColor::Green});
    Merge(MatColor::Blue, 3);
    EXPECT_EQ(objectives->GetDoneColorsAndNotInGoals(),
              (std::vector<MatColor>{MatColor::Blue, MatColor::Green}));
}

}  // namespace Stackfold::Testing
