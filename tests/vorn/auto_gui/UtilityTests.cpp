// Screen utilities: the UI input lock, the safe-area panel, the input field observable and the
// scale tween from animation parameters.
#include <string>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/ui/InputField.h"
#include "tests/vorn/auto_gui/GuiTestSupport.h"
#include "vorn/auto_gui/utilities/InputFieldObservable.h"
#include "vorn/auto_gui/utilities/TweenExtensions.h"
#include "vorn/auto_gui/utilities/Vorn_GUIEventSystemLock.h"
#include "vorn/auto_gui/utilities/Vorn_SafeAreaPanel.h"

namespace VornExtensions::AutoGUI::Testing {
namespace {

using Engine::UI::UiBuilder;

// Checks four independent helpers: the lock that switches the event system off, the panel that
// fits its anchors to the safe area, the stream of input field texts, and the scale tween. The
// tests set up an object, let the world step or run for a chosen time, and read the result from
// the component. The timing checks use moments just before and after an expected change, and the
// safe area tests set the screen before the panel is created.
class EventSystemLock : public GuiFixture {
protected:
    EventSystemLock() { lock = events->gameObject()->AddComponent<Vorn_GUIEventSystemLock>(); }
    Vorn_GUIEventSystemLock* lock = nullptr;
};

// The second call comes at 0.1 s. At 0.18 s the lock still holds and at 0.23 s it is gone; had the
// second call restarted the time, it would have lasted until 0.3 s.
TEST_F(EventSystemLock, LockingForTimeTwiceUnlocksOnceAfterTheFirstCall) {
    lock->LockForTime();
    EXPECT_FALSE(events->enabled()) << "no pointer input reaches the UI";
    world.RunFor(0.1f);
    lock->LockForTime();
    world.RunFor(0.08f);
    EXPECT_TRUE(lock->IsLocked());
    world.RunFor(0.05f);
    EXPECT_FALSE(lock->IsLocked()) << "0.2 s after the first call; the second did not extend it";
    EXPECT_TRUE(events->enabled());
}

// The end of the timed lock must not release the explicit one. One second is far beyond the 0.2 s
// of the timer, and a single Unlock then frees the input.
TEST_F(EventSystemLock, ALockOutlastsALockForTimeUntilUnlocked) {
    lock->Lock();
    lock->LockForTime();
    world.RunFor(1.0f);
    EXPECT_TRUE(lock->IsLocked());
    lock->Unlock();
    EXPECT_TRUE(events->enabled());
}

// The first lock stays the current one. The newcomer takes its whole game object with it, so the
// component should not be put on an object that carries anything else.
TEST_F(EventSystemLock, ASecondLockRemovesItsOwnObject) {
    Engine::GameObject* other = world.CreateGameObject("Second Lock");
    other->AddComponent<Vorn_GUIEventSystemLock>();
    Engine::Ref<Engine::GameObject> alive(other);
    world.Step();
    EXPECT_FALSE(alive);
    EXPECT_EQ(Vorn_GUIEventSystemLock::Current(), lock);
}

// The rectangle is x, y, width and height in pixels counted from the top, while the anchors are
// fractions of the screen counted from the bottom, so the vertical values are flipped.
struct SafeAreaCase {
    const char* name;
    Engine::PixelRect platformSafeArea;  // origin top-left
    glm::vec2 anchorMin, anchorMax;
};

class SafeArea : public GuiFixture, public ::testing::WithParamInterface<SafeAreaCase> {};

TEST_P(SafeArea, AnchorsFollowTheSafeAreaBeforeTheFirstFrame) {
    Engine::Screen::Set(540, 960, GetParam().platformSafeArea);
    auto* panel = UiBuilder::Object("Panel")->gameObject()->AddComponent<Vorn_SafeAreaPanel>();
    auto* rt = static_cast<Engine::UI::RectTransform*>(panel->transform());
    world.Step();
    EXPECT_EQ(rt->anchorMin(), GetParam().anchorMin);
    EXPECT_EQ(rt->anchorMax(), GetParam().anchorMax);
}

// For the notch with the home bar on a height of 960, the top inset 96/960 gives an upper anchor
// of 0.9. The area ends at 96 + 816 = 912, leaving 48 pixels below, and 48/960 gives a lower
// anchor of 0.05.
INSTANTIATE_TEST_SUITE_P(
    Utilities, SafeArea,
    ::testing::Values(SafeAreaCase{"FullScreen", {0, 0, 540, 960}, {0, 0}, {1, 1}},
                      SafeAreaCase{"NotchAtTheTop", {0, 96, 540, 864}, {0, 0}, {1, 0.9f}},
                      SafeAreaCase{"RoundedSides", {27, 0, 486, 960}, {0.05f, 0}, {0.95f, 1}},
                      SafeAreaCase{"HomeBarAtTheBottom", {0, 0, 540, 912}, {0, 0.05f}, {1, 1}},
                      SafeAreaCase{"NotchAndHomeBar", {0, 96, 540, 816}, {0, 0.05f}, {1, 0.9f}}),
    [](const auto& info) { return std::string(info.param.name); });

// A phone turned in the browser cannot be stopped from turning: the panel follows the new safe area.
TEST_F(GuiFixture, SafeAreaPanelFollowsTheSafeAreaWhenThePhoneIsTurned) {
    Engine::Screen::Set(540, 960, {0, 96, 540, 864});
    auto* panel = UiBuilder::Object("Panel")->gameObject()->AddComponent<Vorn_SafeAreaPanel>();
    auto* rt = static_cast<Engine::UI::RectTransform*>(panel->transform());
    world.Step();
    // The same panel is kept across the change. Sideways the anchors become 96/960 = 0.1 and (96 +
    // 768)/960 = 0.9; below, 540 - 516 leaves 24 pixels of 540.
    Engine::Screen::Set(960, 540, {96, 0, 768, 516});
    world.Step();
    EXPECT_EQ(rt->anchorMin(), glm::vec2(0.1f, 24.0f / 540.0f));
    EXPECT_EQ(rt->anchorMax(), glm::vec2(0.9f, 1.0f));
}

TEST_F(GuiFixture, InputFieldObservableGivesEachSubscriberTheCurrentTextFirst) {
    Engine::UI::InputField* field =
        UiBuilder::InputField(nullptr, "name", Engine::UI::ContentType::Standard, "ada");
    auto texts = VornExtensions::OnValueChangedAsObservable(field);
    std::vector<std::string> first, second;
    auto a = texts->Subscribe([&](const std::string& t) { first.push_back(t); });
    field->SetText("adam");
    // This subscriber arrives after the change, so it starts with "adam" and never sees "ada",
    // while the first one got the initial text on subscribing and the change afterwards.
    auto b = texts->Subscribe([&](const std::string& t) { second.push_back(t); });
    EXPECT_EQ(first, (std::vector<std::string>{"ada", "adam"}));
    EXPECT_EQ(second, (std::vector<std::string>{"adam"}));
}

// Halfway is the scale expected at 0.5 s of a tween lasting one second.
struct ScaleCase {
    const char* name;
    VornExtensions::AnimParams params;
    float halfway;
};

class ScaleTo : public GuiFixture, public ::testing::WithParamInterface<ScaleCase> {};

// From scale 1 to 3, the linear ease stands at 1 + 2 * 0.5 = 2 after half the time. The tolerance
// of 0.05 allows for frame steps, being 0.025 s of movement at that speed. After 1.1 s the target
// must be exact.
TEST_P(ScaleTo, EasesByTheCustomCurveOnlyWhenAskedTo) {
    Engine::Transform* target = world.CreateGameObject("Tray")->transform();
    VornExtensions::ScaleTo(target, 3.0f, GetParam().params);
    world.RunFor(0.5f);
    EXPECT_NEAR(target->localScale().y, GetParam().halfway, 0.05f);
    world.RunFor(0.6f);
    EXPECT_EQ(target->localScale(), glm::vec3(3.0f));
}

// Stays at the start until the very end, so at half time the custom curve gives scale 1 where the
// linear ease gives 2, and the two cannot be confused.
float Late(float t) {
    return t < 1 ? 0.0f : 1.0f;
}

INSTANTIATE_TEST_SUITE_P(
    Utilities, ScaleTo,
    ::testing::Values(ScaleCase{"StandardEase", {false, Engine::Ease::Linear, 1.0f, Late}, 2.0f},
                      ScaleCase{"CustomCurve", {true, Engine::Ease::Linear, 1.0f, Late}, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace VornExtensions::AutoGUI::Testing
