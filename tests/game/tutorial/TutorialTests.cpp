// The tutorial steps: banner, frame, hand, completion events, the chain from dragging to merging
// and the analytics reports, on the shipped first level and on small boards.
#include "tests/game/boosters/BoostersFixture.h"

#include "engine/core/Time.h"
#include "engine/render/scene/SpriteRenderer.h"
#include "game/tutorial/HandAnimator.h"

namespace Stackfold::Testing {
namespace {

// A three by three board with a single block in the middle node, (1, 1), which is also where the
// bomb test aims.
const std::string Board = R"([["0","0","0"],["0","1","0"],["0","0","0"]])";
const std::string DragText = "Drag & drop blocks";
// The code's default banner text, and the shipped configuration's, which replaces it at load.
const std::string MergeText = "Connect 5 small block to collect them!";
const std::string ShippedMergeText = "Connect 5 blocks of the same colour to collect them!";

// The keys in the table are player levels, while the analytics reports carry the number of the
// step. Level 4 teaches Box, whose value is 5, so its report reads started(5) and not started(4).
class TutorialTest : public BoostersFixture {
protected:
    // Levels 0, 3, 4, 5 and 6 teach dragging, the bomb, boxes, the reshuffle and merging.
    static constexpr const char* Steps = R"({"TutorialData": [
        {"Key": 0, "Value": "Input"}, {"Key": 3, "Value": "Bomb"}, {"Key": 4, "Value": "Box"},
        {"Key": 5, "Value": "Reshuffle"}, {"Key": 6, "Value": "MergeAndCollect"}]})";

    // The step table and the extra settings are combined before the game is built, and the level
    // starts afterwards. A test that needs other texts must pass them here.
    void Play(int playerLevel, const std::string& rows = Board, const std::string& extraGameplay = "{}") {
        BuildGame(Merge(Steps, extraGameplay));
        StartLevel(LevelJson(rows), playerLevel);
    }

    std::string Banner() const { return tutorial->TutorialText().Value(); }
    bool Frame() const { return tutorial->TutorialFrameOnOff().Value(); }
    // This is null until a step has created a hand. The two helpers below dereference it without a
    // check, so they belong in tests where a step with a hand has started.
    TutorialHandController* Hand() const { return tutorial->HandController(); }
    float HandAlpha() const { return Hand()->HandSprite->color.a; }
    // Activation and opacity are separate: the drag step ends with a transparent hand that is
    // still switched on, while the bomb step switches it off.
    bool HandShown() const { return Hand()->Hand->activeSelf(); }
};

// The shipped first level: the hand shows the first dock stack going to (-2, 0, 0); that drop
// lines up four small blocks without a merge, the banner then asks for five, and the next stack
// dropped beside them merges.
TEST_F(TutorialTest, TheFirstLevelTeachesDraggingThenMergingAsTheBannerPromises) {
    nlohmann::json gameplay = nlohmann::json::parse(ReadAsset("_Configuration/Gameplay.json"));
    // The fixture's pointer helpers drop a stack exactly under the finger.
    gameplay["StackMoveOffset"] = {0, 0, 0};
    gameplay["StackPerspectiveOffset"] = {0, 0, 0};
    gameplay["StackSpawnOffset"] = {0, 0, -4.5};
    // The offsets must be changed before this call, as it builds the game from the finished text.
    // The recorder follows at once, so that no merge from the level's start can be missed.
    BuildGame(gameplay.dump());
    Recorder<Signals::MergeStart> merges(bus);
    // The tutorial picks its step from the player's level when LevelCreated arrives, so the level
    // has to be set before that message is fired.
    Progress().Level.SetValue(0);
    LoadLevel(ReadAsset("Levels/Level_0.json"));
    stacks->SpawnTutorialInputStack();
    bus.Fire(Signals::LevelCreated{});

    EXPECT_EQ(tutorial->CurrentStep(), TutorialStep::Input);
    EXPECT_EQ(Banner(), DragText);
    EXPECT_TRUE(Frame());
    ASSERT_NE(Hand(), nullptr);
    const glm::vec3 dockStart = stacks->StackHolders.front()->transform()->position();
    // After 1.5 seconds the hand rests at the target, and 0.8 seconds later it is back over the
    // dock for the next round.
    world.RunFor(1.5f);
    EXPECT_LT(glm::distance(Hand()->transform()->position(), glm::vec3(-2, 0, 0)), 1e-3f);
    world.RunFor(0.8f);
    EXPECT_LT(glm::distance(Hand()->transform()->position(), dockStart), 1e-3f) << "the drag loops";

    // This ties the point shown by the hand to the node used by the drop below. If the level or
    // the grid layout moved, the player would be pointed at a different node.
    ASSERT_EQ(grid->GetFreeNode({-2, 0, 0}), Node(0, 2));
    DropOnNode(0, 0, 2);
    // At 0.3 seconds the hand has faded, but the second before the merge step has not passed, so
    // the old banner must still be there.
    world.RunFor(0.3f);
    EXPECT_FLOAT_EQ(HandAlpha(), 0.0f);
    EXPECT_TRUE(HandShown()) << "the drag step fades the hand but leaves it switched on";
    EXPECT_EQ(Banner(), DragText) << "the merge step waits a second";
    FinishMove(0.5f);
    EXPECT_TRUE(merges.seen.empty());
    EXPECT_EQ((std::vector<int>{CountAt(0, 2), CountAt(1, 2), CountAt(2, 2), CountAt(3, 2)}),
              (std::vector<int>{1, 1, 1, 2}));
    EXPECT_EQ(tutorial->CurrentStep(), TutorialStep::MergeAndCollect);
    EXPECT_EQ(Banner(), ShippedMergeText);
    EXPECT_TRUE(Frame());

    DropOnNode(1, 1, 1);
    FinishMove();
    EXPECT_FALSE(merges.seen.empty());
    EXPECT_EQ(tutorial->CurrentStep(), TutorialStep::None);
    EXPECT_EQ(Banner(), "");
    EXPECT_FALSE(Frame());
    // Input is step 1 and MergeAndCollect is step 2, and each is completed before the next report.
    // Nothing is reported twice.
    EXPECT_EQ(TutorialReports(),
              (std::vector<std::string>{"started(1)", "completed", "started(2)", "completed"}));
}

TEST_F(TutorialTest, ASecondDropWithinTheSecondDoesNotCompleteTheDragStepAgain) {
    Play(0);
    bus.Fire(Signals::PutGroupNodeToGrid{});
    // Counting from the first drop, the second comes at 0.5 seconds and the banner is read at 1.1.
    // Had the second drop restarted the wait, the merge step would not begin before 1.5 and the
    // old text would still show.
    world.RunFor(0.5f);
    bus.Fire(Signals::PutGroupNodeToGrid{});
    world.RunFor(0.6f);
    EXPECT_EQ(Banner(), MergeText);

    // The merge step is done before the second drop's second would have passed: it stays done.
    bus.Fire(Signals::MergeStart(MatColor::Blue, 5, glm::vec3(0)));
    // This runs to 2.1 seconds after the first drop, well past 1.5, where a wait started by the
    // second drop would have brought the merge step back.
    world.RunFor(1.0f);
    EXPECT_EQ(tutorial->CurrentStep(), TutorialStep::None);
    EXPECT_EQ(Banner(), "");
    EXPECT_EQ(TutorialReports(),
              (std::vector<std::string>{"started(1)", "completed", "started(2)", "completed"}));
}

// The merge step follows the drag one second later in real time, however slow the game's clock.
TEST_F(TutorialTest, TheMergeStepFollowsASecondOfRealTime) {
    Play(0);
    // The time scale is global to the process, so the destructor puts it back on every way out of
    // the test. Without that, later tests would run on the slow clock.
    struct SlowClock {
        SlowClock() { Engine::Time::timeScale = 0.1f; }
        ~SlowClock() { Engine::Time::timeScale = 1.0f; }
    } slowClock;
    bus.Fire(Signals::PutGroupNodeToGrid{});
    // At 0.8 real seconds the step is unchanged, and at 1.1 it has moved on. By the scaled clock
    // just 0.11 seconds have passed then, so a wait in game time would fail.
    world.RunFor(0.8f);
    EXPECT_EQ(tutorial->CurrentStep(), TutorialStep::Input);
    world.RunFor(0.3f);
    EXPECT_EQ(tutorial->CurrentStep(), TutorialStep::MergeAndCollect);
    EXPECT_EQ(Banner(), MergeText);
}

TEST_F(TutorialTest, ALevelStartedWithinTheSecondKeepsItsOwnStep) {
    Play(0);
    bus.Fire(Signals::PutGroupNodeToGrid{});
    world.RunFor(0.5f);
    // The new level arrives halfway through the wait and must cancel the pending merge step. The
    // run continues to 1.5 seconds after the drop, and the reports hold a second started(1) but no
    // started(2).
    bus.Fire(Signals::LevelCreated{});
    world.RunFor(1.0f);

    EXPECT_EQ(tutorial->CurrentStep(), TutorialStep::Input);
    EXPECT_EQ(Banner(), DragText);
    EXPECT_EQ(TutorialReports(), (std::vector<std::string>{"started(1)", "completed", "started(1)"}));
}

TEST_F(TutorialTest, TheBombStepHidesItsBannerWhileArmedAndPointsAtTheBoard) {
    Play(3);
    EXPECT_EQ(Banner(), "bomb");
    EXPECT_TRUE(Frame());
    ASSERT_NE(Hand(), nullptr);
    EXPECT_FALSE(HandShown()) << "the hand waits hidden until the bomb is armed";

    PressBomb();
    EXPECT_EQ(Banner(), "");
    EXPECT_FALSE(Frame());
    // The hand's fade-in is over after 0.3 seconds, so it is opaque and in its pressed pose. Half
    // a second later the press flag is off again, as the pressing repeats.
    world.RunFor(0.3f);
    EXPECT_EQ(Hand()->transform()->position(), glm::vec3(0));
    EXPECT_TRUE(HandShown());
    EXPECT_FLOAT_EQ(HandAlpha(), 1.0f);
    EXPECT_TRUE(Hand()->Animator->GetBool(TutorialHandController::Press_b));
    world.RunFor(0.5f);
    EXPECT_FALSE(Hand()->Animator->GetBool(TutorialHandController::Press_b)) << "the hand pulses";

    // Cancelling hides the hand but brings back neither the banner nor an earlier step. Arming
    // again must show the hand once more, which the second PressBomb checks.
    PressCancel();
    world.RunFor(0.3f);
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(tutorial->CurrentStep(), TutorialStep::Bomb) << "a cancelled bomb leaves the step open";
    EXPECT_EQ(Banner(), "");

    PressBomb();
    world.RunFor(0.3f);
    EXPECT_TRUE(HandShown());
    boostersManager->UseBomb(Node(1, 1));
    world.RunFor(0.3f);
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(tutorial->CurrentStep(), TutorialStep::None);
    EXPECT_EQ(TutorialReports(), (std::vector<std::string>{"started(3)", "completed"}));
}

// The bomb hits a box and no coloured block, so the step has to finish without relying on a merge.
// The single "completed" shows that one explosion is not reported twice.
TEST_F(TutorialTest, ABombThatOnlyHitsABoxCompletesTheBombStepOnce) {
    Play(3, R"([["0","0","0"],["0","b1","0"],["0","0","0"]])");
    PressBomb();
    boostersManager->UseBomb(Node(1, 1));
    EXPECT_EQ(tutorial->CurrentStep(), TutorialStep::None);
    EXPECT_EQ(TutorialReports(), (std::vector<std::string>{"started(3)", "completed"}));
}

struct CompletionCase {
    const char* name;
    int level;
    // The bus is a parameter because the cases are created before any fixture, and so before any
    // bus, exists.
    std::function<void(Engine::SignalBus&)> fire;
    bool completes;
};

class StepCompletion : public TutorialTest, public ::testing::WithParamInterface<CompletionCase> {};

void FireMerge(Engine::SignalBus& bus) {
    bus.Fire(Signals::MergeStart(MatColor::Red, 5, glm::vec3(0)));
}
void FireBombUsed(Engine::SignalBus& bus) {
    bus.Fire(Signals::BoosterUsed(BoosterType::Bomb));
}
void FireReshuffleUsed(Engine::SignalBus& bus) {
    bus.Fire(Signals::BoosterUsed(BoosterType::Reshuffle));
}
void FireBoxBroken(Engine::SignalBus& bus) {
    bus.Fire(Signals::BoxBreakStart(glm::vec3(0)));
}
void FireStackPut(Engine::SignalBus& bus) {
    bus.Fire(Signals::PutGroupNodeToGrid{});
}

// A merge also ends the bomb and reshuffle steps, besides the merge step itself, but not the box
// or drag step. A booster ends its own step and not that of the other booster.
INSTANTIATE_TEST_SUITE_P(Cases, StepCompletion,
                         ::testing::Values(CompletionCase{"BombByAnOrdinaryMerge", 3, FireMerge, true},
                                           CompletionCase{"BombByItsUse", 3, FireBombUsed, true},
                                           CompletionCase{"BombNotByAReshuffle", 3, FireReshuffleUsed, false},
                                           CompletionCase{"ReshuffleByItsUse", 5, FireReshuffleUsed, true},
                                           CompletionCase{"ReshuffleByAMerge", 5, FireMerge, true},
                                           CompletionCase{"ReshuffleNotByABomb", 5, FireBombUsed, false},
                                           CompletionCase{"BoxByABrokenBox", 4, FireBoxBroken, true},
                                           CompletionCase{"BoxNotByAMerge", 4, FireMerge, false},
                                           CompletionCase{"MergeByAMerge", 6, FireMerge, true},
                                           CompletionCase{"MergeNotByADrop", 6, FireStackPut, false},
                                           CompletionCase{"DragNotByAMerge", 0, FireMerge, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(StepCompletion, EachStepEndsOnlyOnTheActionItTeaches) {
    const CompletionCase& c = GetParam();
    Play(c.level);
    // The step is read from the game instead of being stored in each case. The assertion below
    // stops a level without a step from passing the negative cases with nothing to complete.
    const TutorialStep step = tutorial->CurrentStep();
    ASSERT_NE(step, TutorialStep::None);
    const std::string started = "started(" + std::to_string(static_cast<int>(step)) + ")";

    c.fire(bus);

    // The checks follow the message directly, without a world step, so completion has to happen
    // while the message is being delivered.
    if (c.completes) {
        EXPECT_EQ(tutorial->CurrentStep(), TutorialStep::None);
        EXPECT_FALSE(Frame());
        EXPECT_EQ(TutorialReports(), (std::vector<std::string>{started, "completed"}));
    } else {
        EXPECT_EQ(tutorial->CurrentStep(), step);
        EXPECT_EQ(TutorialReports(), std::vector<std::string>{started});
    }
}

TEST_F(TutorialTest, ALevelWithoutAStepLeavesTheOpenBannerAndHandAsTheyWere) {
    Play(3);
    TutorialHandController* hand = Hand();
    // Level 2 has no entry in the step table. The step becomes None, yet the banner, the frame and
    // the same hand object stay, and the unfinished bomb step gets no "completed" report.
    Progress().Level.SetValue(2);
    bus.Fire(Signals::LevelCreated{});
    world.Step();

    EXPECT_EQ(tutorial->CurrentStep(), TutorialStep::None);
    EXPECT_EQ(Banner(), "bomb");
    EXPECT_TRUE(Frame());
    EXPECT_EQ(Hand(), hand);
    EXPECT_EQ(TutorialReports(), std::vector<std::string>{"started(3)"});
}

TEST_F(TutorialTest, EachStepStartAnimatesTheFrameInAgainAndReplacesTheHand) {
    Play(3);
    std::vector<bool> frame;
    VornExtensions::AutoGUI::Internal::Connections::APIConnectionAction<bool>* published =
        api->GetConnection<bool>(ID::TutorialFrameOnOff);
    ASSERT_NE(published, nullptr);
    auto subscription = published->Observable().Subscribe([&](const bool& on) { frame.push_back(on); });
    // The raw pointer would dangle once the old hand is destroyed. The Ref can still be tested
    // afterwards and then reads as false.
    Engine::Ref<TutorialHandController> first(Hand());

    bus.Fire(Signals::LevelCreated{});
    world.Step();

    // The frame is already on from the first start, so it has to go off and on again for listeners
    // to see a change and play the animation anew.
    EXPECT_EQ(frame, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(first) << "the previous level's hand is destroyed";
    EXPECT_NE(Hand(), nullptr);
    // Exactly one hand may remain in the world, so repeated level starts do not pile them up.
    EXPECT_EQ(world.FindObjectsOfType<TutorialHandController>().size(), 1u);
    EXPECT_NE(api->GetConnection<std::string>(ID::TutorialText), nullptr);
}

TEST_F(TutorialTest, AStepWithAnEmptyTextShowsNoBannerButStillRuns) {
    // The empty text replaces the default for the Box step alone, and the frame stays off together
    // with the banner. Start and completion are still reported, so the step's logic does not
    // depend on having a text.
    Play(4, Board, R"({"TutorialTexts": [{"Key": "Box", "Value": ""}]})");
    EXPECT_EQ(Banner(), "");
    EXPECT_FALSE(Frame());

    bus.Fire(Signals::BoxBreakStart(glm::vec3(0)));
    EXPECT_EQ(TutorialReports(), (std::vector<std::string>{"started(5)", "completed"}));
}

}  // namespace
}  // namespace Stackfold::Testing
