// Pointer input: what a hold on a stack, a tile, the interface or nothing reports, the drag plane,
// the input mask, and the input-lock protocol with its per-input priorities.
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/move/MoveFixture.h"

namespace Stackfold::Testing {
namespace {

// Each test builds a stackless level of two rows by three columns, feeds pointer events through
// screen positions, and judges the input code by the signals it puts on the bus. A press that
// finds a dock stack should yield a hold and then a stream of drag points, a press on a tile
// yields that tile's node, and a release yields one cancel whatever was under the pointer. Later
// cases replay gestures event by event to control how many frames separate them. The lock cases
// fire lock messages instead and read back which input actions remain enabled and which priorities
// are stored.
class PlayerInputTest : public MoveFixture {
protected:
    void SetUp() override {
        MoveFixture::SetUp();
        // The stacks in these tests hold two pieces, far below this count of 20, and the drop
        // tests rely on the same stack still standing on its node afterwards.
        Build(R"({"MergeCount": 20})");
        LoadLevel(LevelJson(R"([["0","0","0"],["0","0","0"]])"));
    }
};

TEST_F(PlayerInputTest, HoldOnADockStackStartsADragAlongTheDragPlane) {
    Stack* stack = PutInDock(0, {MatColor::Red, MatColor::Red}, UnfoldDirection::Up);
    Recorder<Signals::OnHoldPerformed> performed(bus);
    Recorder<Signals::OnHold> holds(bus);
    // Both subscriptions below append to this one list, so its first two entries are the frames of
    // the first two signals of either kind. It is declared before the lambdas that capture it by
    // reference and so outlives them.
    std::vector<long> frames;
    auto performedFrame =
        bus.Subscribe<Signals::OnHoldPerformed>([&] { frames.push_back(Engine::Time::frameCount); });
    auto holdFrame = bus.Subscribe<Signals::OnHold>([&] { frames.push_back(Engine::Time::frameCount); });

    PressAt(stack->GetPosition() + glm::vec3(0, 0.2f, 0), 2);
    ASSERT_EQ(performed.seen.size(), 1u);
    EXPECT_EQ(performed.seen[0].Stack, stack);
    EXPECT_TRUE(input->DragIsActive());
    // The first point goes out in the same frame as the hold itself.
    ASSERT_GE(frames.size(), 2u);
    // Equal numbers mean the drag point did not wait for the next frame. Had it come one frame
    // later, the entries would differ by one.
    EXPECT_EQ(frames[0], frames[1]);

    MoveTo(OverNode(2, 1), 5);
    // The count is kept so that the last check can show that no further point is sent once the
    // pointer is up.
    const size_t beforeRelease = holds.seen.size();
    EXPECT_GE(beforeRelease, 5u);
    // The drag plane lies at height 1: the last point must have y = 1 and also coincide with the
    // spot over node (2, 1), so the pointer is projected onto the plane and not onto the floor.
    EXPECT_NEAR(holds.seen.back().Position.y, 1.0f, 1e-4f);
    EXPECT_NEAR(glm::length(holds.seen.back().Position - OverNode(2, 1)), 0.0f, 1e-3f);

    // Recording starts only now, so the single cancel counted below belongs to the release and not
    // to the press or the move.
    Recorder<Signals::OnHoldCanceled> canceled(bus);
    Release(OverNode(2, 1));
    EXPECT_EQ(canceled.seen.size(), 1u);
    EXPECT_FALSE(input->DragIsActive());
    // Time has to pass here, because a drag that was still running would add points only in later
    // frames.
    world.RunFor(0.1f);
    EXPECT_EQ(holds.seen.size(), beforeRelease);
}

TEST_F(PlayerInputTest, HoldOnAnEmptyTileReportsItsNodeAndStartsNoDrag) {
    Recorder<Signals::OnHoldPerformed> performed(bus);
    // Despite its name, this signal carries the grid node that was pressed, as the check on
    // gridNode shows.
    Recorder<Signals::OnTapNotOnGridNode> taps(bus);
    Recorder<Signals::OnHold> holds(bus);
    Recorder<Signals::OnHoldCanceled> canceled(bus);
    PressAt(Node(2, 0)->Position);
    Release(Node(2, 0)->Position);
    EXPECT_TRUE(performed.seen.empty());
    ASSERT_EQ(taps.seen.size(), 1u);
    EXPECT_EQ(taps.seen[0].gridNode, Node(2, 0));
    EXPECT_TRUE(holds.seen.empty());
    // The cancel comes although no drag was started, so listeners must accept an end without a
    // beginning.
    EXPECT_EQ(canceled.seen.size(), 1u);
}

TEST_F(PlayerInputTest, HoldOverNothingOnlyEnds) {
    Recorder<Signals::OnHoldPerformed> performed(bus);
    Recorder<Signals::OnTapNotOnGridNode> taps(bus);
    Recorder<Signals::OnHoldCanceled> canceled(bus);
    // This point must stay clear of both the tiles and the dock. If the layout grows to reach it,
    // the two empty checks below stop holding.
    PressAt(glm::vec3(4.0f, 0, 2.5f));
    Release(glm::vec3(4.0f, 0, 2.5f));
    EXPECT_TRUE(performed.seen.empty());
    EXPECT_TRUE(taps.seen.empty());
    EXPECT_EQ(canceled.seen.size(), 1u);
}

TEST_F(PlayerInputTest, LayersOutsideTheInputMaskAreNotHit) {
    // The mask has one bit per layer, so shifting 1 by the layer's index leaves the node layer as
    // the only one that can be hit.
    gameplay.InputMask = 1u << Utility::Layers::NODE_VISUAL_INT;
    Stack* stack = PutInDock(0, {MatColor::Red, MatColor::Red}, UnfoldDirection::Up);
    Recorder<Signals::OnHoldPerformed> performed(bus);
    Recorder<Signals::OnTapNotOnGridNode> taps(bus);
    PressAt(stack->GetPosition() + glm::vec3(0, 0.2f, 0));
    Release(stack->GetPosition());
    EXPECT_TRUE(performed.seen.empty());
    PressAt(Node(0, 0)->Position);
    Release(Node(0, 0)->Position);
    // The count covers both presses. One tap in total means the press on the masked stack reported
    // no node either, while the tile stayed reachable.
    EXPECT_EQ(taps.seen.size(), 1u);
}

TEST_F(PlayerInputTest, AHoldOnTheInterfaceReachesNoStackButStillEnds) {
    Stack* stack = PutInDock(0, {MatColor::Red, MatColor::Red}, UnfoldDirection::Up);
    world.CreateGameObject("EventSystem")->AddComponent<Engine::UI::EventSystem>();
    Engine::GameObject* canvasObject = world.CreateGameObject("Canvas");
    canvasObject->ReplaceTransform<Engine::UI::RectTransform>();
    canvasObject->AddComponent<Engine::UI::Canvas>();
    Engine::GameObject* button = world.CreateGameObject("Button", canvasObject->transform());
    // The button is placed at the same screen point that is pressed later, so it covers the stack
    // exactly where a hold would otherwise pick it up.
    const glm::vec2 at = ScreenOf(stack->GetPosition() + glm::vec3(0, 0.2f, 0));
    button->ReplaceTransform<Engine::UI::RectTransform>()->Place({0, 0}, {200, 200}, at);
    button->AddComponent<Engine::UI::Image>();
    world.Step();
    // Checked before the press so that a badly placed button shows up as a setup failure rather
    // than as a fault in the input code.
    ASSERT_TRUE(Engine::UI::EventSystem::current()->IsPointerOverGameObject(at));

    Recorder<Signals::OnHoldPerformed> performed(bus);
    Recorder<Signals::OnHoldCanceled> canceled(bus);
    PressAt(stack->GetPosition() + glm::vec3(0, 0.2f, 0));
    Release(stack->GetPosition());
    EXPECT_TRUE(performed.seen.empty());
    EXPECT_EQ(canceled.seen.size(), 1u);
}

// --- quick gestures: the press picks where it went down, the drop lands under the finger, and
// no press-release pair is lost, however few frames it spans

enum class At { DockStack, OverNode21, OverNode00, Nothing };

// One pointer event and the number of world steps that follow it. With framesAfter at 0 no step
// runs, so the next event is injected before the game has seen this one.
struct Touch {
    Engine::PointerPhase phase;
    At at;
    int framesAfter;  // 0: the next touch comes within the same frame
};

// A named list of touches replayed in order. The name becomes part of the test's name, so it must
// be unique and use only letters, digits or underscores.
struct GestureCase {
    const char* name;
    std::vector<Touch> touches;
};
// GoogleTest finds this overload through the type's namespace and prints the case by name instead
// of as raw bytes.
void PrintTo(const GestureCase& c, std::ostream* os) {
    *os << c.name;
}

class QuickGestureTest : public PlayerInputTest, public ::testing::WithParamInterface<GestureCase> {
protected:
    // Turns a symbolic place into a world point. The dock case reads the stack's current position,
    // so its result changes when the stack moves.
    glm::vec3 Where(At at, const Stack* dockStack) const {
        switch (at) {
            case At::DockStack:
                return dockStack->GetPosition() + glm::vec3(0, 0.2f, 0);
            case At::OverNode21:
                return OverNode(2, 1);
            case At::OverNode00:
                return OverNode(0, 0);
            case At::Nothing:
                return {4.0f, 0.0f, 2.5f};
        }
        // Reached only by a value outside the enumerators, since each case above returns.
        return {};
    }
};

TEST_P(QuickGestureTest, TheStackLandsOnTheNodeUnderTheFingerAtRelease) {
    Stack* stack = PutInDock(0, {MatColor::Red, MatColor::Red}, UnfoldDirection::Up);
    // Taken before the first touch, because a stack that has been picked up moves and would no
    // longer mark the place of the press.
    const glm::vec3 dockPoint = Where(At::DockStack, stack);
    for (const Touch& touch : GetParam().touches) {
        const glm::vec3 at = touch.at == At::DockStack ? dockPoint : Where(touch.at, stack);
        Engine::Input::InjectPointer(touch.phase, ScreenOf(at));
        for (int frame = 0; frame < touch.framesAfter; ++frame) world.Step();
    }
    FinishMove();
    // A press and release that were lost would leave this at 0, and a gesture handled twice would
    // make it 2.
    EXPECT_EQ(levels.movesDone, 1);
    EXPECT_EQ(StackAt(2, 1), stack);
}

using Phase = Engine::PointerPhase;

// Zero frame counts make the hard cases. In FlickWithinOneFrame all three events are queued before
// the single step, so press, drag and drop must be worked out from one frame. In
// PressMovedOnBeforeTheHoldWasSeen the pointer is already over nothing at the first step, yet the
// stack under the original press must be picked. The last two rest 20 frames over node (0, 0) and
// then jump to (2, 1) with 3 or 0 frames left before the release, so a drop point that lags behind
// the finger would pick the wrong node.
INSTANTIATE_TEST_SUITE_P(Gestures, QuickGestureTest,
                         ::testing::Values(GestureCase{"FlickWithinOneFrame",
                                                       {{Phase::Down, At::DockStack, 0},
                                                        {Phase::Move, At::OverNode21, 0},
                                                        {Phase::Up, At::OverNode21, 1}}},
                                           GestureCase{"FlickOverTwoFrames",
                                                       {{Phase::Down, At::DockStack, 1},
                                                        {Phase::Move, At::OverNode21, 0},
                                                        {Phase::Up, At::OverNode21, 1}}},
                                           GestureCase{"PressMovedOnBeforeTheHoldWasSeen",
                                                       {{Phase::Down, At::DockStack, 0},
                                                        {Phase::Move, At::Nothing, 2},
                                                        {Phase::Move, At::OverNode21, 10},
                                                        {Phase::Up, At::OverNode21, 1}}},
                                           GestureCase{"ReleaseThreeFramesAfterAFastMove",
                                                       {{Phase::Down, At::DockStack, 3},
                                                        {Phase::Move, At::OverNode00, 20},
                                                        {Phase::Move, At::OverNode21, 3},
                                                        {Phase::Up, At::OverNode21, 1}}},
                                           GestureCase{"ReleasedJustAfterAMoveInTheSameFrame",
                                                       {{Phase::Down, At::DockStack, 3},
                                                        {Phase::Move, At::OverNode00, 20},
                                                        {Phase::Move, At::OverNode21, 0},
                                                        {Phase::Up, At::OverNode21, 1}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerInputTest, ATapWithinOneFrameOnATileReportsItsNode) {
    Recorder<Signals::OnTapNotOnGridNode> taps(bus);
    Recorder<Signals::OnHoldCanceled> canceled(bus);
    Engine::Input::InjectPointer(Engine::PointerPhase::Down, ScreenOf(Node(1, 1)->Position));
    Engine::Input::InjectPointer(Engine::PointerPhase::Up, ScreenOf(Node(1, 1)->Position));
    // Down and Up are both waiting when this one step runs, so the node report and the cancel must
    // both come out of it.
    world.Step();
    ASSERT_EQ(taps.seen.size(), 1u);
    EXPECT_EQ(taps.seen[0].gridNode, Node(1, 1));
    EXPECT_EQ(canceled.seen.size(), 1u);
}

TEST_F(PlayerInputTest, APressThatALockEndsBeforeItsHoldPicksNothing) {
    Stack* stack = PutInDock(0, {MatColor::Red, MatColor::Red}, UnfoldDirection::Up);
    Recorder<Signals::OnHoldPerformed> performed(bus);
    Engine::Input::InjectPointer(Engine::PointerPhase::Down,
                                 ScreenOf(stack->GetPosition() + glm::vec3(0, 0.2f, 0)));
    // One step lets the press register without completing the hold, so the lock arrives between
    // the two.
    world.Step();
    bus.Fire(Signals::LockInput(true, InputType::All, 0));
    // Gives a hold that had survived the lock time to fire. The recorder was set up before the
    // press, so it would also show a hold that came too early.
    world.RunFor(0.2f);
    EXPECT_TRUE(performed.seen.empty());
    EXPECT_EQ(stacks->CurrentStack(), nullptr);
}

// --- the lock protocol

struct LockStep {
    // Set just before the message is fired, because whether an unlock is accepted depends on the
    // state at that moment.
    GameState state;
    Signals::LockInput message;
};

// The steps to play and the state expected after the last of them; nothing is checked in between.
struct LockCase {
    const char* name;
    std::vector<LockStep> steps;
    bool tapEnabled, holdEnabled, positionEnabled;
    // Each input type stores its own priority. A lock on All raises only the All value, even
    // though it disables all three actions.
    int allPriority, tapPriority, holdPriority;
};
void PrintTo(const LockCase& c, std::ostream* os) {
    *os << c.name;
}

class LockProtocolTest : public PlayerInputTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockProtocolTest, LocksAndUnlocks) {
    const LockCase& c = GetParam();
    for (const LockStep& step : c.steps) {
        // Written straight into the game object, so a case can jump to a state such as GameOverWin
        // without playing up to it.
        game.state = step.state;
        bus.Fire(step.message);
    }
    InputController& actions = *input->Input();
    EXPECT_EQ(actions.Tap().enabled(), c.tapEnabled);
    EXPECT_EQ(actions.Hold().enabled(), c.holdEnabled);
    EXPECT_EQ(actions.Position().enabled(), c.positionEnabled);
    EXPECT_EQ(input->LockPriority(InputType::All), c.allPriority);
    EXPECT_EQ(input->LockPriority(InputType::Tap), c.tapPriority);
    EXPECT_EQ(input->LockPriority(InputType::Hold), c.holdPriority);
}

using Lock = Signals::LockInput;
constexpr GameState Play = GameState::Gameplay;

// Locks are taken even in the menu, but an unlock counts only during gameplay and only if its
// priority is at least the stored one. After a lock at 5, an unlock at 0 changes nothing, while
// one at 5 enables the actions and resets the priority to 0. An unlock is compared with the
// priority of its own type: after a Tap lock at 3, unlocking All at 0 meets a stored All priority
// of 0, so it enables everything, yet the Tap priority stays 3. A Hold lock leaves Tap and
// Position enabled.
INSTANTIATE_TEST_SUITE_P(
    Locks, LockProtocolTest,
    ::testing::Values(
        LockCase{"LockAll", {{Play, Lock(true, InputType::All, 0)}}, false, false, false, 0, 0, 0},
        LockCase{"UnlockLiftsALock",
                 {{Play, Lock(true, InputType::All, 0)}, {Play, Lock(false, InputType::All, 0)}},
                 true,
                 true,
                 true,
                 0,
                 0,
                 0},
        LockCase{"LocksAreAcceptedOutsideGameplay",
                 {{GameState::Menu, Lock(true, InputType::All, 2)}},
                 false,
                 false,
                 false,
                 2,
                 0,
                 0},
        LockCase{
            "UnlockDuringGameOverIsIgnored",
            {{Play, Lock(true, InputType::All, 0)}, {GameState::GameOverWin, Lock(false, InputType::All, 0)}},
            false,
            false,
            false,
            0,
            0,
            0},
        LockCase{
            "UnlockBeforeGameplayIsIgnoredWhateverItsPriority",
            {{Play, Lock(true, InputType::All, 4)}, {GameState::PreGameplay, Lock(false, InputType::All, 9)}},
            false,
            false,
            false,
            4,
            0,
            0},
        LockCase{"LowerPriorityUnlockIsIgnored",
                 {{Play, Lock(true, InputType::All, 5)}, {Play, Lock(false, InputType::All, 0)}},
                 false,
                 false,
                 false,
                 5,
                 0,
                 0},
        LockCase{"EqualPriorityUnlockLiftsAndResets",
                 {{Play, Lock(true, InputType::All, 5)}, {Play, Lock(false, InputType::All, 5)}},
                 true,
                 true,
                 true,
                 0,
                 0,
                 0},
        LockCase{"TapLockDoesNotStopAnUnlockOfAll",
                 {{Play, Lock(true, InputType::Tap, 3)}, {Play, Lock(false, InputType::All, 0)}},
                 true,
                 true,
                 true,
                 0,
                 3,
                 0},
        LockCase{"HoldOnly", {{Play, Lock(true, InputType::Hold, 1)}}, true, false, true, 0, 0, 1},
        LockCase{"TapOnlyUnlockedAgain",
                 {{Play, Lock(true, InputType::Tap, 2)}, {Play, Lock(false, InputType::Tap, 2)}},
                 true,
                 true,
                 true,
                 0,
                 0,
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerInputTest, ALockFiredAsTheInterfaceReachesNoGameHandler) {
    // The message goes out under the interface signal type, so handlers subscribed to LockInput
    // itself must not receive it. The plain Fire below sends the same values and does lock, which
    // shows that the type made the difference.
    bus.FireAs<VornExtensions::AutoGUI::GUISignals::ILockSignal>(Signals::LockInput(true, InputType::All, 0));
    EXPECT_TRUE(input->Input()->Hold().enabled());
    bus.Fire(Signals::LockInput(true, InputType::All, 0));
    EXPECT_FALSE(input->Input()->Hold().enabled());
}

TEST_F(PlayerInputTest, ALockDuringADragEndsTheHold) {
    Stack* stack = PutInDock(0, {MatColor::Red, MatColor::Red}, UnfoldDirection::Up);
    PressAt(stack->GetPosition() + glm::vec3(0, 0.2f, 0));
    MoveTo(stack->GetPosition() + glm::vec3(0, 1, 1));
    // Created after the drag is under way, so the one cancel can only come from the lock, as the
    // pointer is never released in this test.
    Recorder<Signals::OnHoldCanceled> canceled(bus);
    bus.Fire(Signals::LockInput(true, InputType::All, 0));
    EXPECT_EQ(canceled.seen.size(), 1u);
    EXPECT_FALSE(input->DragIsActive());
    // Leaves time for the dropped stack to get back to its dock slot before its place is checked.
    world.RunFor(0.7f);
    EXPECT_EQ(DockStack(0), stack);
    EXPECT_EQ(stacks->CurrentStack(), nullptr);
}

}  // namespace
}  // namespace Stackfold::Testing
