// Slider, toggle and dropdown behaviour, driven through the real pointer path where the player
// would touch them.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// Drives sliders, toggles and dropdowns built by UiBuilder on one unscaled canvas, and checks both
// the value they end with and the listener calls on the way there. WidgetTest places a widget at a
// known screen point; a test then calls setters directly or posts pointer events through the
// fixture, each of which steps the world one frame, and reads the widget back. DropdownTest adds a
// shared three-option dropdown and a record of what was picked. An open list is read one frame
// after the click that opened it.
class WidgetTest : public Testing::UiFixture {
protected:
    // Member initialisers run after the UiFixture constructor, so the world and the event system
    // already exist here.
    Canvas* canvas = PlainCanvas();

    // Centre and size are screen pixels because the canvas does not scale: a slider 488 wide at x
    // = 270 spans 26 to 514. The step brings the layout up to date before a test reads corners.
    template <class W>
    W* At(W* widget, glm::vec2 centre, glm::vec2 size) {
        widget->rectTransform()->Place({0, 0}, size);
        widget->rectTransform()->SetPivot({0.5f, 0.5f});
        widget->rectTransform()->SetAnchoredPosition(centre);
        world.Step();
        return widget;
    }
};

TEST_F(WidgetTest, SliderClampsRoundsAndNotifiesOnRealChanges) {
    Slider* slider = UiBuilder::Slider(canvas->transform(), 0, 10, 2, true);
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    slider->SetValue(3.4f);
    slider->SetValue(3.2f);  // rounds to the same whole number
    slider->SetValue(25);
    slider->SetValue(-1);
    // 3.4 rounds to 3, 3.2 is no change, 25 clamps to 10 and -1 to 0, so four calls give three
    // notifications.
    EXPECT_EQ(seen, (std::vector<float>{3, 10, 0}));
    slider->SetMinValue(4);
    EXPECT_EQ(slider->value(), 4) << "a raised minimum pulls the value up";
}

TEST_F(WidgetTest, PressingTheSliderTrackJumpsAndDraggingTheHandleFollows) {
    Slider* slider = At(UiBuilder::Slider(canvas->transform(), 0, 100, 0, true), {270, 480}, {488, 130});
    // The handle slides over the track: 400 wide, from x = 70 to 470.
    Rect area = Rect::MinMax(glm::vec2(slider->handleRect->parentRectTransform()->GetWorldCorners()[0]),
                             glm::vec2(slider->handleRect->parentRectTransform()->GetWorldCorners()[2]));
    ASSERT_FLOAT_EQ(area.width, 400);
    Click({area.x + 300, 480});
    // 300 of the 400 track pixels is three quarters of the range 0 to 100.
    EXPECT_EQ(slider->value(), 75);
    world.Step();
    glm::vec2 handle = CentreOf(slider->handleRect.Get());
    EXPECT_FLOAT_EQ(handle.x, area.x + 300) << "the handle shows the value";

    // Grabbing the handle off-centre does not make it jump; moving it 40 px adds 10.
    Drag(handle + glm::vec2(15, 0), handle + glm::vec2(55, 0), 4);
    EXPECT_EQ(slider->value(), 85);
    // The press uses the old handle centre for 75, though the handle now stands at 85. Either way
    // x = 1000 is far beyond the track's right end at 470, so the value is clamped.
    Drag(handle, {1000, 480}, 2);
    EXPECT_EQ(slider->value(), 100) << "dragging past the end stops at the maximum";
}

TEST_F(WidgetTest, TogglesFlipOnClickAndAGroupKeepsExactlyOneOn) {
    auto* group = UiBuilder::Object("Group", canvas->transform())->gameObject()->AddComponent<ToggleGroup>();
    Toggle* easy = At(UiBuilder::Toggle(canvas->transform(), "Easy", true, group), {270, 700}, {400, 130});
    Toggle* hard = At(UiBuilder::Toggle(canvas->transform(), "Hard", false, group), {270, 500}, {400, 130});
    Toggle* sound = At(UiBuilder::Toggle(canvas->transform(), "Sound", false), {270, 300}, {400, 130});
    std::vector<std::string> log;
    easy->onValueChanged.AddListener([&](bool on) { log.push_back(on ? "easy on" : "easy off"); });
    hard->onValueChanged.AddListener([&](bool on) { log.push_back(on ? "hard on" : "hard off"); });

    Click(CentreOf(hard));
    // The order matters: the toggle that loses its place reports before the one that takes over.
    EXPECT_EQ(log, (std::vector<std::string>{"easy off", "hard on"}));
    EXPECT_EQ(group->ActiveToggle(), hard);
    EXPECT_FALSE(easy->graphic->gameObject()->activeSelf()) << "the check mark hides while off";
    Click(CentreOf(hard));
    EXPECT_TRUE(hard->isOn()) << "the group does not let the last one switch off";
    group->allowSwitchOff = true;
    Click(CentreOf(hard));
    EXPECT_FALSE(group->AnyTogglesOn());

    // This toggle has no group and starts off, so three clicks give on, off, on.
    Click(CentreOf(sound));
    Click(CentreOf(sound));
    Click(CentreOf(sound));
    EXPECT_TRUE(sound->isOn());
}

class DropdownTest : public WidgetTest {
protected:
    Dropdown* dropdown =
        UiBuilder::Dropdown(canvas->transform(), {"Ascending", "Descending", "ByTypeAsc"}, 0);
    std::vector<int> picked;
    // Every notified value goes into `picked`, which lets a test tell a real change from a silent
    // one.
    void SetUp() override {
        At(dropdown, {270, 600}, {500, 130});
        dropdown->onValueChanged.AddListener([this](int v) { picked.push_back(v); });
    }
};

TEST_F(DropdownTest, ClickingOpensTheListAboveEverythingAndAPickClosesIt) {
    Image* cover = Box(canvas->transform(), "Later sibling", {0, 0, 540, 540});  // where the list will open
    Click(CentreOf(dropdown));
    ASSERT_TRUE(dropdown->IsExpanded());
    world.Step();
    auto items = dropdown->ListItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_LT(CentreOf(items[0]).y, CentreOf(dropdown).y) << "the list opens below the dropdown";
    // The dropdown spans y = 535 to 665, so the list below it lies over the cover, which reaches
    // up to 540. The first hit is the topmost one.
    auto hits = events->RaycastAll(CentreOf(items[1]));
    ASSERT_FALSE(hits.empty());
    EXPECT_TRUE(hits.front().gameObject.Is(items[1]->gameObject()))
        << "the list is above the sibling drawn later";
    (void)cover;

    Click(CentreOf(items[1]));
    world.Step();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(dropdown->captionText->text, "Descending");
    EXPECT_EQ(picked, (std::vector<int>{1}));
}

TEST_F(DropdownTest, PressingBesideTheListClosesItUnchanged) {
    Click(CentreOf(dropdown));
    // This point is near the top left corner, well above the dropdown's upper edge at 665.
    Click({20, 940});
    world.Step();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(picked.empty());
    Click(CentreOf(dropdown));
    world.Step();
    Click(CentreOf(dropdown->ListItems()[0]));  // picking the current value again
    EXPECT_TRUE(picked.empty());
}

TEST_F(DropdownTest, TheListOpensUpwardsWhenThereIsNoRoomBelow) {
    // The dropdown now spans y = 35 to 165, and 35 pixels cannot hold three items.
    At(dropdown, {270, 100}, {500, 130});
    Click(CentreOf(dropdown));
    world.Step();
    auto items = dropdown->ListItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_GT(CentreOf(items[2]).y, CentreOf(dropdown).y);
}

TEST_F(DropdownTest, ValuesAreClampedToTheOptions) {
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->value(), 2);
    dropdown->SetValue(-3);
    EXPECT_EQ(dropdown->value(), 0);
    // 7 becomes the last index and -3 the first. Both differ from the value before them, so both
    // notify.
    EXPECT_EQ(picked, (std::vector<int>{2, 0}));
}

}  // namespace
