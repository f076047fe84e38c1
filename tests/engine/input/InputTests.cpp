// Input: the frame state of pointer, keys and text, and action maps with tap and hold gestures
// that are enabled and disabled the way the game's input lock does it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputActionMap.h"
#include "engine/platform/Screen.h"

using namespace Engine;

namespace {

// Feeds pointer, key and text events to the static Input and steps a World frame by frame to see
// what Input and an action map report. Events wait in a queue until the next step, so several can
// fall within one frame. The fixture binds Tap and Hold to the same press and appends each
// callback to one log. Tests compare the whole log, so the order between the two actions matters
// as much as the events themselves.
constexpr float Frame = 1.0f / 60;
const glm::vec2 Spot{200, 300};

// The game's pointer map: a position, a quick tap and an almost immediate hold.
struct ActionMapTest : ::testing::Test {
    World world;
    InputActionMap map{"Player"};
    std::vector<std::string> log;
    // Declared last and so destroyed first: the callbacks hang on the map's actions and write to
    // the log.
    std::vector<EventSubscription> subscriptions;

    ActionMapTest() {
        map.AddAction("Position", InputActionType::Value, InputBinding::PointerPosition);
        // 0.15 s is nine frames at 60 a second; the cases below hold for 6 and 15 frames, one on
        // either side.
        map.AddAction("Tap", InputActionType::Button, InputBinding::PointerPress,
                      TapInteraction{0.15f, 0.1f});
        // 0.01 s is shorter than one frame of about 0.0167 s, so a press held over a few frames
        // performs the hold.
        map.AddAction("Hold", InputActionType::Button, InputBinding::PointerPress,
                      HoldInteraction{0.01f, 0.01f});
        for (const char* name : {"Tap", "Hold"}) {
            InputAction& action = map[name];
            // Captured by value, because the callbacks run long after this loop has ended.
            std::string n = name;
            subscriptions.push_back(
                action.started.Subscribe([this, n](auto&) { log.push_back(n + ".started"); }));
            subscriptions.push_back(
                action.performed.Subscribe([this, n](auto&) { log.push_back(n + ".performed"); }));
            subscriptions.push_back(
                action.canceled.Subscribe([this, n](const InputAction::CallbackContext& c) {
                    // Keeps a pointer that was taken away apart from a gesture that ended in the
                    // ordinary way.
                    log.push_back(n + (c.interrupted ? ".interrupted" : ".canceled"));
                }));
        }
        map.Enable();
    }

    void Press() { Input::InjectPointer(PointerPhase::Down, Spot); }
    void Release() { Input::InjectPointer(PointerPhase::Up, Spot); }
    // A count of zero takes no step, which leaves a press and its release waiting for the same
    // frame.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(Frame);
    }
};

struct GestureCase {
    const char* name;
    int framesHeld;  // 0: pressed and released within one frame
    std::vector<std::string> expected;
};

class GestureTest : public ActionMapTest, public ::testing::WithParamInterface<GestureCase> {};

}  // namespace

TEST_P(GestureTest, TapAndHoldFollowHowLongThePointerIsHeld) {
    const GestureCase& c = GetParam();
    Press();
    Frames(c.framesHeld);
    Release();
    // The first step handles the release; the second would show any callback that came late.
    Frames(2);
    EXPECT_EQ(log, c.expected);
}

// At 6 frames (0.1 s) both gestures perform. At 15 (0.25 s) the tap has run out of time and is
// canceled. Hold.canceled also closes a hold that has performed, so it appears in each case.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, GestureTest,
    ::testing::Values(
        GestureCase{"WithinOneFrame", 0, {"Tap.started", "Hold.started", "Tap.performed", "Hold.canceled"}},
        GestureCase{
            "Short", 6, {"Tap.started", "Hold.started", "Hold.performed", "Tap.performed", "Hold.canceled"}},
        GestureCase{
            "Long", 15, {"Tap.started", "Hold.started", "Hold.performed", "Tap.canceled", "Hold.canceled"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionMapTest, DisablingAnActionCancelsItsHoldAndTheNextPressMustBeFresh) {
    Press();
    Frames(3);
    log.clear();
    map["Hold"].Disable();
    // No frame is stepped in between: Disable itself fires the cancel.
    EXPECT_EQ(log, (std::vector<std::string>{"Hold.canceled"}));
    Release();
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Hold.canceled", "Tap.performed"})) << "the tap still works";

    log.clear();
    Press();
    Frames(1);
    // The pointer is still down here, yet enabling the action must not start a hold from the old
    // press.
    map["Hold"].Enable();
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"Tap.started"})) << "a press made while disabled does not count";
    Release();
    // Release and press reach the same frame, and both must count: the first tap performs before
    // the second one starts.
    Press();
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"Tap.started", "Tap.performed", "Tap.started", "Hold.started",
                                             "Hold.performed"}));
}

TEST_F(ActionMapTest, DisabledMapFiresNothingUntilEnabledAgain) {
    map.Disable();
    EXPECT_FALSE(map.enabled());
    Press();
    Frames(5);
    Input::InjectPointer(PointerPhase::Move, {10, 10});
    Release();
    Frames(2);
    // Nothing fires while the map is off, neither on the press, nor on the move, nor on the
    // release.
    EXPECT_TRUE(log.empty());
    map.Enable();
    Press();
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"Tap.started", "Hold.started", "Hold.performed"}));
}

TEST_F(ActionMapTest, ACallbackThatDisablesTheMapCancelsEveryGestureInProgress) {
    // Disables the map from inside one of its own callbacks, while its gestures are being
    // processed. The tap is canceled along with the hold, and the later release adds nothing.
    auto lock = map["Hold"].performed.Subscribe([this](auto&) { map.Disable(); });
    Press();
    Frames(3);
    Release();
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"Tap.started", "Hold.started", "Hold.performed", "Tap.canceled",
                                             "Hold.canceled"}));
}

TEST_F(ActionMapTest, PositionActionReadsThePointerAndReportsMoves) {
    std::vector<glm::vec2> seen;
    auto sub = map["Position"].performed.Subscribe(
        [&](const InputAction::CallbackContext& c) { seen.push_back(c.ReadValue<glm::vec2>()); });
    Input::InjectPointer(PointerPhase::Move, {5, 6});
    Input::InjectPointer(PointerPhase::Move, {7, 8});
    Frames(1);
    // Two moves within one frame are reported one by one, while ReadValue afterwards gives the
    // last position.
    EXPECT_EQ(seen, (std::vector<glm::vec2>{{5, 6}, {7, 8}}));
    EXPECT_EQ(map["Position"].ReadValue<glm::vec2>(), glm::vec2(7, 8));
    // Looking up an unknown name throws; it does not add an action as std::map would.
    EXPECT_THROW(map["Missing"], std::out_of_range);
}

// A pointer taken away (the app paused, a touch cancelled) lets go of what it held without being a
// release: the gestures in progress are interrupted, a quick tap is not performed, and the
// release that may come later changes nothing.
struct TakenAwayCase {
    const char* name;
    PlatformEvent event;
    int framesHeld;
    std::vector<std::string> expected;
};

class TakenAwayTest : public ActionMapTest, public ::testing::WithParamInterface<TakenAwayCase> {};

TEST_P(TakenAwayTest, InterruptsTheGesturesAndTheLateReleaseDoesNothing) {
    const TakenAwayCase& c = GetParam();
    Press();
    Frames(c.framesHeld);
    // The event goes in as the platform would send it, since a pause is not a pointer event.
    Input::Feed(c.event);
    Frames(1);
    EXPECT_FALSE(Input::GetPointer());
    // Losing the pointer still shows as an up for one frame, so code that polls sees the press
    // end.
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(log, c.expected);
    Release();
    Frames(3);
    // The late release finds no gesture in progress, so the log stays as it was.
    EXPECT_EQ(log, c.expected);
}

// After 15 frames the tap has already timed out, so it reads canceled and only the hold is
// interrupted. With no frame in between, both gestures are still open and both are interrupted.
INSTANTIATE_TEST_SUITE_P(
    Input, TakenAwayTest,
    ::testing::Values(
        TakenAwayCase{"PausedDuringAHold",
                      AppPausedEvent{},
                      15,
                      {"Tap.started", "Hold.started", "Hold.performed", "Tap.canceled", "Hold.interrupted"}},
        TakenAwayCase{"TouchCancelledDuringAHold",
                      PointerEvent{PointerPhase::Cancel, {0, 0}},
                      15,
                      {"Tap.started", "Hold.started", "Hold.performed", "Tap.canceled", "Hold.interrupted"}},
        // Taken away as quickly as a tap: neither gesture performs.
        TakenAwayCase{"CancelledWithinATap",
                      PointerEvent{PointerPhase::Cancel, {0, 0}},
                      0,
                      {"Tap.started", "Hold.started", "Tap.interrupted", "Hold.interrupted"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionMapTest, AHoldBeingTimedKeepsTheLoopAwake) {
    EXPECT_FALSE(world.IsAnimating());
    // The tap would still be timing after three frames and would keep the world awake by itself.
    map["Tap"].Disable();
    Press();
    EXPECT_TRUE(world.IsAnimating()) << "an event waits for its frame";
    Frames(3);
    EXPECT_FALSE(world.IsAnimating()) << "the hold has performed: nothing waits";
}

TEST(DirectInput, DownsUpsAndTextLastOneFrameAndPlatformPointersArriveYUp) {
    World world;
    Screen::height = 960;
    Input::Feed({PointerEvent{PointerPhase::Down, {100, 60}}, KeyEvent{Key::A, true}, TextInputEvent{"hé"}});
    world.Step(Frame);
    // Platform y runs down from the top, so 60 becomes 960 - 60 = 900. Injected positions are
    // taken as they are.
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(100, 900));
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_TRUE(Input::GetKeyDown(Key::A));
    EXPECT_EQ(Input::inputString(), "hé");
    // The second step ends the one-frame states (down, key down, text), while the held states last
    // until the release.
    world.Step(Frame);
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_TRUE(Input::GetKey(Key::A));
    EXPECT_FALSE(Input::GetKeyDown(Key::A));
    EXPECT_EQ(Input::inputString(), "");
    Input::InjectKey(Key::A, false);
    Input::InjectPointer(PointerPhase::Up, {1, 2});
    world.Step(Frame);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_TRUE(Input::GetKeyUp(Key::A));
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_FALSE(Input::GetKey(Key::A));
}
