// The game flow on the real scene: start-up, the state walk, win and loss, rewards, saving.
#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "configuration/GameplayConfiguration.h"
#include "configuration/vocabulary/EnumText.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/scene/Camera.h"
#include "game/board/Block.h"
#include "game/board/GridManager.h"
#include "game/board/GridNode.h"
#include "game/move/StackHolder.h"
#include "game/move/StackManager.h"
#include "tests/game/core/GameFixture.h"

namespace Stackfold::Testing {

using VornExtensions::AutoGUI::Modules::Identity::ID;

TEST_F(GameFixture, StartWalksFromMenuToGameplayAndThenUnlocksInput) {
    // The progress has to be saved before Start, which builds the session that reads it.
    GivenProgress(1, 0);  // past the tutorial, which reports steps of its own
    Start(OpenLevel());
    EXPECT_EQ(game->GetGameState(), GameState::Menu);
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    // One frame past the state change, so that anything sent right after it is in the list as
    // well.
    world->Step();
    // The whole list is compared, so a message too many, too few or out of order fails. The
    // fixture subscribes at the end of Start; whatever is sent while the session is being built is
    // not recorded.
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
    // Half a second of frames with the SDK still not ready: the start must wait for it and not
    // merely be slow.
    world->RunFor(0.5f);
    EXPECT_EQ(game->GetGameState(), GameState::Menu);
    sdk->FinishInitialization();
    EXPECT_TRUE(RunUntilState(GameState::Gameplay));
}

TEST_F(GameFixture, ANewPlayerGetsTheTutorialDockAndOthersARandomOne) {
    // No progress is saved first and the data folder is empty, which is what makes this a new
    // player.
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
    // ColorIndex counts from 0 in availableColors: 0 is Blue, 1 Green, 2 Red. The only goal is
    // therefore Red, while three other colours are on offer to be picked by mistake.
    Start(R"({"availableColors": ["Blue", "Green", "Red", "Yellow"], "NumberOfMoves": 10,
              "Goals": [{"ColorIndex": 2, "ColorCount": 10}], "minMaxStackCount": [2, 3],
              "LevelGrid": [["0", "0", "0"], ["0", "0", "0"]]})");
    // Gathers the distinct colours of all docked blocks. It reads MyStack without a null check, so
    // call it only when every holder has a stack, as at the start of play.
    const auto dockColors = [this] {
        std::set<MatColor> colors;
        for (auto* holder : stacks->StackHolders)
            for (const Block* block : holder->MyStack->Blocks()) colors.insert(block->GetMatColor());
        return colors;
    };
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    EXPECT_EQ(dockColors(), std::set<MatColor>{MatColor::Red});

    // Meets the only goal, so a dock filled from the old goals would no longer find Red needed.
    // The next level has to renew its goals before it fills the dock.
    CompleteGoals();
    levels->CheckLevelWin();
    ASSERT_EQ(game->GetGameState(), GameState::GameOverWin);
    Press(ID::WinNextLevelButton);
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    EXPECT_EQ(dockColors(), std::set<MatColor>{MatColor::Red});
}

// One row of the outcome table: the position to set up and the state the check must lead to. The
// name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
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
    // Set directly instead of through MoveDone, so that the number of moves is the only thing that
    // changes before the check.
    levels->MovesLeft.SetValue(c.movesLeft);
    if (c.goalsMet) CompleteGoals();
    // This one call decides both outcomes: it looks for a win first and goes on to the loss only
    // when goals are still open. With 0 moves left and all goals met it must end in GameOverWin.
    levels->CheckLevelWin();
    EXPECT_EQ(game->GetGameState(), c.expected);
    // The level counts as done after a loss as well as after a win; only a game still in play
    // leaves it open.
    EXPECT_EQ(levels->IsLevelDone(), c.expected != GameState::Gameplay);
}

// The rows with 0 and 1 moves mark the border of a loss: one move left still plays on, none ends
// the level. The full board is tried with moves left, so that the board alone causes the loss.
INSTANTIATE_TEST_SUITE_P(
    Game, OutcomeTest,
    ::testing::Values(OutcomeCase{"LastMoveMeetsTheGoals", 0, true, false, GameState::GameOverWin},
                      OutcomeCase{"NoMovesLeft", 0, false, false, GameState::GameOverLose},
                      OutcomeCase{"MovesLeftAndRoom", 3, false, false, GameState::Gameplay},
                      OutcomeCase{"OneMoveLeftAndRoom", 1, false, false, GameState::Gameplay},
                      OutcomeCase{"FullBoardWithMovesLeft", 3, false, true, GameState::GameOverLose},
                      OutcomeCase{"FullBoardButGoalsMet", 3, true, true, GameState::GameOverWin}),
    [](const auto& info) { return std::string(info.param.name); });

// A win or a loss reported while the game is not in play (before the level has started, or after
// it ended) changes nothing: no state, no report, no reward, no lock.
struct OffPlayCase {
    const char* name;
    // The state the game is put into before the outcome is reported, and the one it must still be
    // in afterwards.
    GameState state;
    bool win;
};

class OutcomeOutsideGameplay : public GameFixture, public ::testing::WithParamInterface<OffPlayCase> {};

TEST_P(OutcomeOutsideGameplay, IsIgnored) {
    const OffPlayCase& c = GetParam();
    GivenProgress(2, 30);
    Start(OpenLevel());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    // Changing the state sends messages of its own, so the events are cleared and the reports
    // counted only after it. Otherwise the setup would look like an effect of the ignored call.
    game->SetGameState(c.state);
    events.clear();
    const size_t reports = sdk->Reports().size();

    // Calls the game's handlers directly, past the level's own checks, so that the guard under
    // test is the one in the handlers.
    c.win ? game->OnLevelWin() : game->OnLevelLose();

    EXPECT_EQ(game->GetGameState(), c.state);
    // The message part runs only when the check fails, that is when there is at least one event,
    // so front() is never called on an empty list.
    EXPECT_TRUE(events.empty()) << events.front();
    EXPECT_EQ(sdk->Reports().size(), reports);
    EXPECT_EQ(game->Progress().Level.Value(), 2);
    EXPECT_EQ(game->Progress().Coins.Value(), 30);
}

INSTANTIATE_TEST_SUITE_P(Game, OutcomeOutsideGameplay,
                         ::testing::Values(OffPlayCase{"WinInTheMenu", GameState::Menu, true},
                                           OffPlayCase{"LossInTheMenu", GameState::Menu, false},
                                           OffPlayCase{"WinBeforePlay", GameState::PreGameplay, true},
                                           OffPlayCase{"LossBeforePlay", GameState::PreGameplay, false},
                                           OffPlayCase{"WinAfterAWin", GameState::GameOverWin, true},
                                           OffPlayCase{"LossAfterALoss", GameState::GameOverLose, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Handlers of PreGameStateChange still see the old state; those of PostGameStateChange the new one.
TEST_F(GameFixture, TheStateIsStoredBetweenItsTwoMessages) {
    Start(OpenLevel());
    std::vector<std::string> seen;
    // The handlers write to a local list, so no frame may run after this body ends. TearDown drops
    // the subscriptions before it ends the session.
    subscriptions.push_back(
        bus->Subscribe<Signals::PreGameStateChange>([&](const Signals::PreGameStateChange& m) {
            seen.push_back("pre " + ToString(m.NewGameState) + ": " + ToString(game->GetGameState()) +
                           " after " + ToString(game->PreviousGameState));
        }));
    subscriptions.push_back(
        bus->Subscribe<Signals::PostGameStateChange>([&](const Signals::PostGameStateChange& m) {
            seen.push_back("post " + ToString(m.NewGameState) + ": " + ToString(game->GetGameState()));
        }));
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    // PreviousGameState is already updated when the first message goes out: it equals the state
    // being left, which is also still the current one. Hence "Menu after Menu" before the change
    // to PreGameplay.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "pre PreGameplay: Menu after Menu", "post PreGameplay: PreGameplay",
                        "pre Gameplay: PreGameplay after PreGameplay", "post Gameplay: Gameplay"}));
}

// A level start shows the level for one frame before play begins: Retry leaves the game in
// PreGameplay, with input still locked and no level reported, until the next frame.
TEST_F(GameFixture, PlayBeginsOneFrameAfterTheLevelIsBuilt) {
    const std::string unlock = "LockInput { Locked = False, InputType = All, Priority = 0 }";
    // Counts the level starts reported so far; it is a count over the whole session, so the first
    // start stays in it.
    auto starts = [this] {
        const auto kinds = sdk->Kinds();
        return std::count(kinds.begin(), kinds.end(), "LevelStarted");
    };
    Start(OpenLevel());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    world->Step();
    // Forgets the unlock of the first start, so that the count below sees only what Retry causes.
    events.clear();

    // Press runs the button's action at once and no frame passes before the checks, so they see
    // the game exactly as Retry leaves it.
    Press(ID::GameplayRetryButton);
    EXPECT_EQ(game->GetGameState(), GameState::PreGameplay);
    EXPECT_EQ(std::count(events.begin(), events.end(), unlock), 0);
    EXPECT_EQ(starts(), 1);

    // A single frame must bring the state, the unlock and the second start report together.
    world->Step();
    EXPECT_EQ(game->GetGameState(), GameState::Gameplay);
    EXPECT_EQ(events.back(), unlock);
    EXPECT_EQ(starts(), 2);
}

// The HUD shows the 0-based level of the progress as the player counts it, from 1.
TEST_F(GameFixture, TheLevelLabelCountsFromOne) {
    GivenProgress(4, 0);
    Start(OpenLevel());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    world->RunFor(0.2f);
    EXPECT_EQ(LevelLabel(), "Level 5");
    // No frame runs between this change and the check: the label has to follow the value itself
    // rather than wait for an update. Level 0 is the lowest and must read as 1.
    game->MutableProgress().Level.SetValue(0);
    EXPECT_EQ(LevelLabel(), "Level 1");
}

TEST_F(GameFixture, ALevelEndsAtMostOnce) {
    Start(OpenLevel());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    CompleteGoals();
    levels->CheckLevelWin();
    // A second win check and then a loss check with no moves left: both would have an effect if
    // the finished level were judged again.
    levels->CheckLevelWin();
    levels->MovesLeft.SetValue(0);
    levels->CheckLevelLose();
    EXPECT_EQ(game->GetGameState(), GameState::GameOverWin);
    const auto kinds = sdk->Kinds();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "LevelCompleted"), 1);
    // A new player starts at level 0, so a win counted twice would give 2 here.
    EXPECT_EQ(game->Progress().Level.Value(), 1);
}

// A goal's collection that lands while the last move still unfolds decides no loss: the move may
// still merge, and its own end decides.
TEST_F(GameFixture, ALossWaitsForTheLastMoveToFinishUnfolding) {
    Start(OpenLevel(3));
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    // Leaves one move, so the drop below uses up the last one while the goals are still open.
    levels->MovesLeft.SetValue(1);
    world->RunFor(0.5f);
    Stack* stack = stacks->StackHolders[0]->MyStack.Get();
    ASSERT_NE(stack, nullptr);
    const auto* gameplay = Container().Resolve<GameplayConfiguration>();
    // The drop is aimed at node (1, 0), less the two offsets the configuration gives a dragged
    // stack. Without taking them off, the pointer would lead the stack beside the node.
    glm::vec3 over = (*grid)(1, 0)->Position - gameplay->StackMoveOffset - gameplay->StackPerspectiveOffset;
    over.y = 1.0f;
    // The pointer lives in screen coordinates, so both ends of the drag go through the main
    // camera; the depth is dropped.
    auto screen = [](glm::vec3 p) {
        const glm::vec3 s = Engine::Camera::main()->WorldToScreenPoint(p);
        return glm::vec2(s.x, s.y);
    };
    const glm::vec2 from = screen(stack->transform()->position()), to = screen(over);
    Engine::Input::InjectPointer(Engine::PointerPhase::Down, from);
    world->RunFor(3.0f / 60);
    // Twelve small moves, one per frame, as a finger would make them. The last has i = 12, a
    // factor of exactly 1, so the pointer is at the target before it is lifted there.
    for (int i = 1; i <= 12; ++i) {
        Engine::Input::InjectPointer(Engine::PointerPhase::Move, glm::mix(from, to, i / 12.0f));
        world->Step();
    }
    Engine::Input::InjectPointer(Engine::PointerPhase::Up, to);
    world->Step();
    // Both are conditions for the test to mean anything: the move is counted as soon as the stack
    // is dropped, while its placing still goes on.
    ASSERT_TRUE(stacks->IsPlacing());
    ASSERT_EQ(levels->MovesLeft.Value(), 0);

    // Stands for a goal's collection landing now. With no moves left and goals open this check
    // would normally end in a loss; only the placing in progress holds it back.
    levels->CheckLevelWin();
    EXPECT_EQ(game->GetGameState(), GameState::Gameplay) << "lost while the move was still unfolding";
    ASSERT_TRUE(world->RunUntil([&] { return !stacks->IsPlacing(); }, 10.0f));
    // The test makes no further check itself, so the loss can come only from the end of the move.
    EXPECT_TRUE(RunUntilState(GameState::GameOverLose)) << "the move's end decides";
}

TEST_F(GameFixture, MovesNeverGoBelowZero) {
    Start(OpenLevel(3));
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    // One move more than the level has: 3, 2, 1, 0 and again 0.
    for (int move = 0; move < 4; ++move) levels->MoveDone();
    EXPECT_EQ(levels->MovesLeft.Value(), 0);
}

TEST_F(GameFixture, AWinRewardsSavesAndLocksInputThenNextLevelStarts) {
    GivenProgress(0, 20);
    Start(OpenLevel());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    // Cleared so that the first event below is the first one the win sends: the input lock has to
    // come before the messages of the state change.
    events.clear();
    CompleteGoals();
    levels->CheckLevelWin();
    EXPECT_EQ(events.front(), "LockInput { Locked = True, InputType = All, Priority = 0 }");
    // The whole text is compared, so the order of the fields counts too. Level goes from 0 to 1
    // and the coins from 20 to 70, and the file is already written when the win check returns.
    EXPECT_EQ(SavedProgressText(),
              R"({"Level":{"Value":1},"Coins":{"Value":70},"HammerBoostersCount":{"Value":3},)"
              R"("ReshuffleBoostersCount":{"Value":3},"musicOn":true,"sfxOn":true,"hapticOn":true,)"
              R"("appQuitTime":0.0,"appQuitDateTime":"0001-01-01T00:00:00","LevelStars":{"Value":[3]}})");
    const auto& flow = sdk->Reports().back();
    EXPECT_EQ(flow.kind, "ResourceFlow");
    // Both numbers are the 20 coins held before the reward, not the 70 after it.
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
    // Taken during play, after anything the start itself may have saved, so the later comparison
    // shows only what the loss does.
    const std::string before = SavedProgressText();
    Press(ID::FailRetryButton);  // not executable during play
    world->RunFor(0.2f);
    // A retry that went through would have reported a second level start; the one report is that
    // of the first.
    EXPECT_EQ(sdk->Kinds().size(), 1u);
    levels->MovesLeft.SetValue(0);
    levels->CheckLevelWin();
    ASSERT_EQ(game->GetGameState(), GameState::GameOverLose);
    EXPECT_EQ(SavedProgressText(), before);
    EXPECT_NE(sdk->Reports().back().json.find("NoMoreMoves"), std::string::npos);

    Press(ID::FailRetryButton);
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    EXPECT_EQ(game->Progress().Level.Value(), 2);
    // The count went to 0 for the loss and must come from the level again, not from the attempt
    // before.
    EXPECT_EQ(levels->MovesLeft.Value(), 4);
}

TEST_F(GameFixture, RetryAsksOnceMovesWereMadeAndKeepPlayingKeepsThem) {
    Start(OpenLevel(6));
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    // Nothing to lose yet: the level starts again at once.
    Press(ID::GameplayRetryButton);
    EXPECT_FALSE(game->RetryConfirmShown().Value());

    // The retry goes through PreGameplay, so play has to begin again before a move can be made.
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    levels->MoveDone();
    Press(ID::GameplayRetryButton);
    EXPECT_TRUE(game->RetryConfirmShown().Value());
    // Time passes with the question open, so that a restart already under way would show: it would
    // bring the 6 moves back.
    world->RunFor(0.3f);
    EXPECT_EQ(levels->MovesLeft.Value(), 5) << "asked, not restarted";
    Press(ID::RetryKeepPlayingButton);
    EXPECT_FALSE(game->RetryConfirmShown().Value());
    world->RunFor(0.3f);
    EXPECT_EQ(levels->MovesLeft.Value(), 5);

    // The earlier "keep playing" must not count as an answer for good: the question is asked again
    // and this time confirmed.
    Press(ID::GameplayRetryButton);
    Press(ID::RetryConfirmButton);
    EXPECT_FALSE(game->RetryConfirmShown().Value());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    EXPECT_EQ(levels->MovesLeft.Value(), 6) << "the level started again";
}

TEST_F(GameFixture, LosingFocusStopsTheGameClockUntilItComesBack) {
    Start(OpenLevel());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    // The clock stops only once the intro is over, so the test waits for that first; otherwise
    // time would still run after the pause.
    ASSERT_TRUE(world->RunUntil([&] { return !world->IsAnimating(); })) << "the intro is over";
    Engine::Application::NotifyPause(true);
    Engine::Application::NotifyPause(true);  // focus lost, then minimised
    EXPECT_TRUE(game->IsPaused());
    const double before = Engine::Time::time;
    world->RunFor(0.5f);
    EXPECT_EQ(Engine::Time::time, before) << "routines and tweens wait";
    // One resume must undo both pauses: they set a state and are not counted.
    Engine::Application::NotifyPause(false);
    EXPECT_FALSE(game->IsPaused());
    EXPECT_EQ(Engine::Time::timeScale, 1.0f);
    world->RunFor(0.5f);
    // Half a second of frames has to move the clock by almost that much; the 0.1 left over allows
    // for rounding to whole frames.
    EXPECT_GT(Engine::Time::time, before + 0.4);
}

// Focus lost while the level comes in: its screens finish fading in and its stacks growing before
// the clock stops, so the paused picture is whole; then nothing moves until focus comes back.
TEST_F(GameFixture, FocusLostDuringTheIntroStopsTheClockOnceTheIntroIsOver) {
    Start(OpenLevel());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    ASSERT_TRUE(world->IsAnimating()) << "the intro plays";
    Engine::Application::NotifyPause(true);
    // Runs beyond the longest time the pause may wait for the intro, so the clock must have
    // stopped by now however long the intro takes.
    world->RunFor(GameManager::MaxIntroWaitSeconds + 0.5f);
    EXPECT_TRUE(game->IsPaused());
    EXPECT_FALSE(world->IsAnimating()) << "nothing stopped half way";
    for (const auto& screen : session->Screens().OpenedScreens()) {
        // Closed entries and screens without a view group have no fade to check.
        if (!screen || !screen->viewCG()) continue;
        EXPECT_EQ(screen->viewCG()->alpha, 1.0f) << "a screen faded in whole";
    }
    const double before = Engine::Time::time;
    world->RunFor(0.5f);
    EXPECT_EQ(Engine::Time::time, before);
    Engine::Application::NotifyPause(false);
    EXPECT_FALSE(game->IsPaused());
    world->RunFor(0.5f);
    EXPECT_GT(Engine::Time::time, before + 0.4);
}

// Focus that comes back before the intro is over leaves the clock running.
TEST_F(GameFixture, FocusBackDuringTheIntroNeverStopsTheClock) {
    Start(OpenLevel());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    Engine::Application::NotifyPause(true);
    // One frame lets the waiting pause begin, so the resume has something to call off.
    world->Step();
    Engine::Application::NotifyPause(false);
    // Runs past the longest wait: a pause that was only delayed and not called off would stop the
    // clock in this time.
    world->RunFor(GameManager::MaxIntroWaitSeconds + 0.5f);
    EXPECT_FALSE(game->IsPaused());
    EXPECT_EQ(Engine::Time::timeScale, 1.0f);
}

TEST_F(GameFixture, PausingSavesTheQuitTimeAndResumingDoesNot) {
    Start(OpenLevel());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    Engine::Application::NotifyPause(true);
    const std::string paused = SavedProgressText();
    EXPECT_GT(game->Progress().appQuitTime, 1e6) << "minutes since the year 1";
    EXPECT_EQ(paused.find(R"("appQuitTime":0.0)"), std::string::npos) << paused;
    // Changed in memory only. If resuming saved the progress, the 999 would appear in the file and
    // the texts would differ.
    game->MutableProgress().Coins.SetValue(999);
    Engine::Application::NotifyPause(false);
    EXPECT_EQ(SavedProgressText(), paused);
}

// The report of the level start, the last one of its kind.
const Engine::PublisherReport& LastOfKind(const Engine::MemoryPublisherSdk& sdk, const std::string& kind) {
    const auto& reports = sdk.Reports();
    // Searches from the newest report back, so a level played again yields its latest start.
    const auto it =
        std::find_if(reports.rbegin(), reports.rend(), [&](const auto& r) { return r.kind == kind; });
    // Throws because the fatal checks of GoogleTest work only in functions that return nothing;
    // the exception still fails the calling test.
    if (it == reports.rend()) throw std::runtime_error("no " + kind + " report");
    // Hands out a reference and not a copy: read it at once, as the callers here do, before
    // further reports are added.
    return *it;
}

// The win's reward is a coin source of 50 triggered by the level-completed report, with the coins
// held before the reward as its final amount.
TEST_F(GameFixture, AWinIsReportedAsASourceOfFiftyCoinsTriggeredByTheCompletion) {
    GivenProgress(1, 20);
    Start(OpenLevel());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    CompleteGoals();
    levels->CheckLevelWin();

    const auto flow = nlohmann::json::parse(LastOfKind(*sdk, "ResourceFlow").json);
    EXPECT_EQ(flow.at("flowType"), "Source");
    // The coins held appear twice in the report, here as text and in finalAmount as a number; both
    // are the 20 from before the reward.
    EXPECT_EQ(flow.at("currency"), "20");
    EXPECT_EQ(flow.at("amount"), 50.0);
    EXPECT_EQ(flow.at("finalAmount"), 20.0);
    EXPECT_EQ(flow.at("itemType"), "Level Complete");
    EXPECT_EQ(flow.at("itemId"), "Level Complete");
    EXPECT_EQ(flow.at("reason"), "Progression");
    // The link is the id of the completion report, so that report must exist before the coins are
    // reported.
    EXPECT_EQ(flow.at("triggeredBy"), LastOfKind(*sdk, "LevelCompleted").id);
    EXPECT_EQ(game->Progress().Coins.Value(), 70);
}

// Every booster use, free, owned or bought, is a coin sink of the booster's price, triggered by
// the start of the level it was used on.
TEST_F(GameFixture, EveryBoosterUseIsReportedAsACoinSinkOfItsPrice) {
    GivenProgress(1, 40);
    Start(OpenLevel());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    const std::string levelStart = LastOfKind(*sdk, "LevelStarted").id;
    const auto& gameplay = *Container().Resolve<GameplayConfiguration>();

    for (BoosterType type : {BoosterType::Bomb, BoosterType::Reshuffle}) {
        SCOPED_TRACE(ToString(type));
        // Fires only the message, without using a booster on the board or paying for one. The
        // coins therefore stay at 40, and both rounds expect the same amount held.
        bus->Fire(Signals::BoosterUsed{type});
        const auto flow = nlohmann::json::parse(sdk->Reports().back().json);
        EXPECT_EQ(flow.at("flowType"), "Sink");
        EXPECT_EQ(flow.at("currency"), "40");
        EXPECT_EQ(flow.at("amount"), static_cast<double>(gameplay.GetBoosterParamsByType(type).Price));
        EXPECT_EQ(flow.at("finalAmount"), 40.0);
        EXPECT_EQ(flow.at("itemType"), ToString(type));
        EXPECT_EQ(flow.at("itemId"), ToString(type));
        EXPECT_EQ(flow.at("reason"), "Progression");
        EXPECT_EQ(flow.at("triggeredBy"), levelStart);
    }
    // A use without a booster type is refused with an exception, which passes through the bus to
    // whoever fired the message.
    EXPECT_THROW(bus->Fire(Signals::BoosterUsed{BoosterType::None}), std::exception);
}

}  // namespace Stackfold::Testing
