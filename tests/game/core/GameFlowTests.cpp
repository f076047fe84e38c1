// The game flow on the real scene: start-up, the state walk, win and loss, rewards, saving.
#include <cmath>
#include <set>

#include "configuration/vocabulary/EnumText.h"
#include "engine/core/Time.h"
#include "game/board/Block.h"
#include "tests/game/core/GameFixture.h"

namespace Stackfold::Testing {

using VornExtensions::AutoGUI::Modules::Identity::ID;

TEST_F(GameFixture, StartWalksFromMenuToGameplayAndThenUnlocksInput) {
    GivenProgress(1, 0);  // past the tutorial, which reports steps of its own
    Start(OpenLevel());
    EXPECT_EQ(game->GetGameState(), GameState::Menu);
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    world->Step();
    EXPECT_EQ(events, (std::vector<std::string>{
                          "LevelCreated { }",
                          "PreGameStateChange { NewGameState = PreGameplay, PreviousGameState = Menu }",
                          "PostGameStateChange { NewGameState = PreGameplay, PreviousGameState = Menu }",
                          "PreGameStateChange { NewGameState = Gameplay, PreviousGameState = PreGameplay }",
                          "PostGameStateChange { NewGameState = Gameplay, PreviousGameState = PreGameplay }",
                          "LockInput { Locked = False, InputType = All, Priority = 0 }"}));
    EXPECT_EQ(sdk->Kinds(), std::vector<std::string>{"LevelStarted"});
    EXPECT_EQ(levels->MovesLeft.Value(), 10);
}

TEST_F(GameFixture, TheFirstLevelWaitsForThePublisherSdk) {
    Start(OpenLevel(), /*sdkReady*/ false);
    world->RunFor(0.5f);
    EXPECT_EQ(game->GetGameState(), GameState::Menu);
    sdk->FinishInitialization();
    EXPECT_TRUE(RunUntilState(GameState::Gameplay));
}

TEST_F(GameFixture, ANewPlayerGetsTheTutorialDockAndOthersARandomOne) {
    Start();
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    std::vector<int> counts;
    for (auto* holder : stacks->StackHolders)
        counts.push_back(holder->MyStack ? holder->MyStack->Count() : 0);
    EXPECT_EQ(counts, (std::vector<int>{5, 4, 3}));
}

// The dock offers only colours an open goal still needs (the board is empty here), so every first
// dock of a level is Red: at the first start and after a win, when the old goals were all met.
TEST_F(GameFixture, TheFirstDockOfALevelFollowsThatLevelsGoals) {
    GivenProgress(1, 0);
    Start(R"({"availableColors": ["Blue", "Green", "Red", "Yellow"], "NumberOfMoves": 10,
              "Goals": [{"ColorIndex": 2, "ColorCount": 10}], "minMaxStackCount": [2, 3],
              "LevelGrid": [["0", "0", "0"], ["0", "0", "0"]]})");
    const auto dockColors = [this] {
        std::set<MatColor> colors;
        for (auto* holder : stacks->StackHolders)
            for (const Block* block : holder->MyStack->Blocks()) colors.insert(block->GetMatColor());
        return colors;
    };
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    EXPECT_EQ(dockColors(), std::set<MatColor>{MatColor::Red});

    CompleteGoals();
    levels->CheckLevelWin();
    ASSERT_EQ(game->GetGameState(), GameState::GameOverWin);
    Press(ID::WinNextLevelButton);
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    EXPECT_EQ(dockColors(), std::set<MatColor>{MatColor::Red});
}

struct OutcomeCase {
    const char* name;
    int movesLeft;
    bool goalsMet;
    bool fullBoard;
    GameState expected;
};

class OutcomeTest : public GameFixture, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(OutcomeTest, WinComesBeforeLoss) {
    const OutcomeCase& c = GetParam();
    Start(c.fullBoard ? FullLevel() : OpenLevel());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    levels->MovesLeft.SetValue(c.movesLeft);
    if (c.goalsMet) CompleteGoals();
    levels->CheckLevelWin();
    EXPECT_EQ(game->GetGameState(), c.expected);
    EXPECT_EQ(levels->IsLevelDone(), c.expected != GameState::Gameplay);
}

INSTANTIATE_TEST_SUITE_P(
    Game, OutcomeTest,
    ::testing::Values(OutcomeCase{"LastMoveMeetsTheGoals", 0, true, false, GameState::GameOverWin},
                      OutcomeCase{"NoMovesLeft", 0, false, false, GameState::GameOverLose},
                      OutcomeCase{"MovesLeftAndRoom", 3, false, false, GameState::Gameplay},
                      OutcomeCase{"FullBoardWithMovesLeft", 3, false, true, GameState::GameOverLose},
                      OutcomeCase{"FullBoardButGoalsMet", 3, true, true, GameState::GameOverWin}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameFixture, ALevelEndsAtMostOnce) {
    Start(OpenLevel());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    CompleteGoals();
    levels->CheckLevelWin();
    levels->CheckLevelWin();
    levels->MovesLeft.SetValue(0);
    levels->CheckLevelLose();
    EXPECT_EQ(game->GetGameState(), GameState::GameOverWin);
    const auto kinds = sdk->Kinds();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "LevelCompleted"), 1);
    EXPECT_EQ(game->Progress().Level.Value(), 1);
}

TEST_F(GameFixture, MovesNeverGoBelowZero) {
    Start(OpenLevel(3));
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    for (int move = 0; move < 4; ++move) levels->MoveDone();
    EXPECT_EQ(levels->MovesLeft.Value(), 0);
}

TEST_F(GameFixture, AWinRewardsSavesAndLocksInputThenNextLevelStarts) {
    GivenProgress(0, 20);
    Start(OpenLevel());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    events.clear();
    CompleteGoals();
    levels->CheckLevelWin();
    EXPECT_EQ(events.front(), "LockInput { Locked = True, InputType = All, Priority = 0 }");
    EXPECT_EQ(SavedProgressText(),
              R"({"Level":{"Value":1},"Coins":{"Value":70},"HammerBoostersCount":{"Value":3},)"
              R"("ReshuffleBoostersCount":{"Value":3},"musicOn":true,"sfxOn":true,"hapticOn":true,)"
              R"("appQuitTime":0.0,"appQuitDateTime":"0001-01-01T00:00:00"})");
    const auto& flow = sdk->Reports().back();
    EXPECT_EQ(flow.kind, "ResourceFlow");
    EXPECT_NE(flow.json.find(R"("currency":"20")"), std::string::npos) << flow.json;
    EXPECT_NE(flow.json.find(R"("finalAmount":20.0)"), std::string::npos) << flow.json;

    Press(ID::WinNextLevelButton);
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    EXPECT_FALSE(levels->IsLevelDone());
}

TEST_F(GameFixture, ALossSavesNothingAndRetryReplaysTheSameLevelAfresh) {
    GivenProgress(2, 5);
    Start(OpenLevel(4));
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    const std::string before = SavedProgressText();
    Press(ID::FailRetryButton);  // not executable during play
    world->RunFor(0.2f);
    EXPECT_EQ(sdk->Kinds().size(), 1u);
    levels->MovesLeft.SetValue(0);
    levels->CheckLevelWin();
    ASSERT_EQ(game->GetGameState(), GameState::GameOverLose);
    EXPECT_EQ(SavedProgressText(), before);
    EXPECT_NE(sdk->Reports().back().json.find("NoMoreMoves"), std::string::npos);

    Press(ID::FailRetryButton);
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    EXPECT_EQ(game->Progress().Level.Value(), 2);
    EXPECT_EQ(levels->MovesLeft.Value(), 4);
}

TEST_F(GameFixture, RetryAsksOnceMovesWereMadeAndKeepPlayingKeepsThem) {
    Start(OpenLevel(6));
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    // Nothing to lose yet: the level starts again at once.
    Press(ID::GameplayRetryButton);
    EXPECT_FALSE(game->RetryConfirmShown().Value());

    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    levels->MoveDone();
    Press(ID::GameplayRetryButton);
    EXPECT_TRUE(game->RetryConfirmShown().Value());
    world->RunFor(0.3f);
    EXPECT_EQ(levels->MovesLeft.Value(), 5) << "asked, not restarted";
    Press(ID::RetryKeepPlayingButton);
    EXPECT_FALSE(game->RetryConfirmShown().Value());
    world->RunFor(0.3f);
    EXPECT_EQ(levels->MovesLeft.Value(), 5);

    Press(ID::GameplayRetryButton);
    Press(ID::RetryConfirmButton);
    EXPECT_FALSE(game->RetryConfirmShown().Value());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    EXPECT_EQ(levels->MovesLeft.Value(), 6) << "the level started again";
}

TEST_F(GameFixture, LosingFocusStopsTheGameClockUntilItComesBack) {
    Start(OpenLevel());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    Engine::Application::NotifyPause(true);
    Engine::Application::NotifyPause(true);  // focus lost, then minimised
    EXPECT_TRUE(game->IsPaused());
    const double before = Engine::Time::time;
    world->RunFor(0.5f);
    EXPECT_EQ(Engine::Time::time, before) << "routines and tweens wait";
    Engine::Application::NotifyPause(false);
    EXPECT_FALSE(game->IsPaused());
    EXPECT_EQ(Engine::Time::timeScale, 1.0f);
    world->RunFor(0.5f);
    EXPECT_GT(Engine::Time::time, before + 0.4);
}

TEST_F(GameFixture, PausingSavesTheQuitTimeAndResumingDoesNot) {
    Start(OpenLevel());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    Engine::Application::NotifyPause(true);
    const std::string paused = SavedProgressText();
    EXPECT_GT(game->Progress().appQuitTime, 1e6) << "minutes since the year 1";
    EXPECT_EQ(paused.find(R"("appQuitTime":0.0)"), std::string::npos) << paused;
    game->MutableProgress().Coins.SetValue(999);
    Engine::Application::NotifyPause(false);
    EXPECT_EQ(SavedProgressText(), paused);
}

TEST_F(GameFixture, EveryBoosterUseIsReportedAsACoinSink) {
    GivenProgress(0, 40);
    Start(OpenLevel());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    bus->Fire(Signals::BoosterUsed{BoosterType::Bomb});
    const auto& flow = sdk->Reports().back();
    EXPECT_NE(flow.json.find(R"("flowType":"Sink")"), std::string::npos) << flow.json;
    EXPECT_NE(flow.json.find(R"("itemId":"Bomb")"), std::string::npos) << flow.json;
    EXPECT_THROW(bus->Fire(Signals::BoosterUsed{BoosterType::None}), std::exception);
}

}  // namespace Stackfold::Testing
