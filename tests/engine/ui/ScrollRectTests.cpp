// Scroll view movement: dragging moves the content with the finger, elastic edges spring back,
// a flick keeps going and slows down, the wheel stops at the edges, and a button inside the list
// is pressed by a tap but not by a drag.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// The fixture fills the canvas with a scroll view holding twenty buttons and counts the clicks on
// the first one. Tests send presses, drags and wheel turns through the pointer helpers and read
// the content's position, which is 0 at the top and grows as the list scrolls down. Movement after
// a release needs further world steps, so tests on springing and flicking run the world before
// checking again.
class ScrollRectTest : public Testing::UiFixture {
protected:
    Canvas* canvas = PlainCanvas();
    ScrollRect* scroll = UiBuilder::ScrollView(canvas->transform());
    Button* firstButton = nullptr;
    int clicks = 0;

    void SetUp() override {
        scroll->rectTransform()->Stretch({0, 0, 0, 0});
        for (int i = 0; i < 20; ++i) {
            Button* b = UiBuilder::Button(scroll->content.Get(), "Item " + std::to_string(i));
            if (i == 0) firstButton = b;
        }
        firstButton->onClick.AddListener([this] { ++clicks; });
        world.Step();
        world.Step();
    }
    float ContentY() const { return scroll->content->anchoredPosition().y; }
};

TEST_F(ScrollRectTest, TheContentFollowsTheFingerOnceTheDragHasStarted) {
    // The list has to be more than two screens high so that the drag below stays well away from
    // the elastic bottom edge.
    ASSERT_GT(scroll->content->rect().height, 960 * 2);
    glm::vec2 from = CentreOf(firstButton);
    Press(from);
    for (int i = 1; i <= 10; ++i) MoveTo(from + glm::vec2(0, 20.0f * i));
    // The first step only decides that this is a drag; the content moves with every step after it.
    EXPECT_FLOAT_EQ(ContentY(), 200 - 20);
    Release(from + glm::vec2(0, 200));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollRectTest, ATapOnAButtonInTheListStillClicks) {
    Click(CentreOf(firstButton));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, PullingPastTheTopStretchesLessAndSpringsBack) {
    glm::vec2 from = CentreOf(firstButton);
    Press(from);
    for (int i = 1; i <= 10; ++i) MoveTo(from - glm::vec2(0, 30.0f * i));
    float stretched = ContentY();
    EXPECT_LT(stretched, 0);
    // Content that followed the finger rigidly would move by about the pull of 300 less the drag
    // threshold, so the bound shows resistance.
    EXPECT_GT(stretched, -(300 - events->pixelDragThreshold)) << "elastic content gives less than the pull";
    Release(from - glm::vec2(0, 300));
    world.RunFor(1.0f);
    EXPECT_NEAR(ContentY(), 0, 0.5f);
    EXPECT_FALSE(world.IsAnimating()) << "at rest the scroll view lets the loop sleep";
}

TEST_F(ScrollRectTest, AFlickKeepsMovingAndSlowsDown) {
    glm::vec2 from = CentreOf(firstButton);
    // Five moves of 60 units give the content speed at release. The distance covered in the first
    // frame is then compared with that of one frame about half a second later.
    Drag(from, from + glm::vec2(0, 300), 5);
    float released = ContentY();
    EXPECT_GT(scroll->velocity().y, 0);
    EXPECT_TRUE(world.IsAnimating());
    world.Step();
    float afterOne = ContentY() - released;
    world.RunFor(0.5f);
    float later = ContentY();
    world.Step();
    float afterHalfSecond = ContentY() - later;
    EXPECT_GT(afterOne, 0);
    EXPECT_LT(afterHalfSecond, afterOne);
    world.RunFor(10.0f, 0.1f);
    // The velocity has to reach exactly zero rather than fade for ever.
    EXPECT_EQ(scroll->velocity(), glm::vec2(0));
}

TEST_F(ScrollRectTest, TheWheelScrollsAndStopsAtTheEdges) {
    Wheel({270, 480}, -2);  // towards the user: further down the list
    EXPECT_FLOAT_EQ(ContentY(), 2 * scroll->scrollSensitivity);
    // Five notches up are more than the two scrolled down, so the extra three are cut off at the
    // top.
    Wheel({270, 480}, 5);
    EXPECT_FLOAT_EQ(ContentY(), 0) << "no overshoot at the top";
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    Wheel({270, 480}, -1000);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, NormalizedPositionRunsFromTheBottomToTheTop) {
    scroll->SetVerticalNormalizedPosition(0);
    // The hidden height is the furthest the content can move, so normalised 0 means this offset
    // and 1 means none.
    float hidden = scroll->content->rect().height - scroll->rectTransform()->rect().height;
    EXPECT_FLOAT_EQ(ContentY(), hidden);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(ContentY(), hidden / 2);
}

TEST_F(ScrollRectTest, AVerticalDragOnAHorizontalStripScrollsThePage) {
    ScrollRect* strip = UiBuilder::ScrollView(scroll->content.Get(), "Strip");
    strip->horizontal = true;
    strip->vertical = false;
    // As the first item the strip lies at the top of the page, within view of the drag.
    strip->transform()->SetSiblingIndex(0);
    UiBuilder::Size(strip, -1, 200);
    world.Step();
    glm::vec2 on = CentreOf(strip);
    Drag(on, on + glm::vec2(0, 150), 5);
    // One of the five 30 unit moves is spent on recognising the drag, which leaves about 120 for
    // the page.
    EXPECT_GT(ContentY(), 100) << "the page took the drag";
    EXPECT_FALSE(strip->isDragging());
    world.RunFor(5.0f, 0.1f);  // let the flick die out
    float pageY = ContentY();
    // The strip has moved with the page, so its centre must be read again before the second drag.
    on = CentreOf(strip);
    Drag(on, on + glm::vec2(-150, 0), 5);
    EXPECT_FLOAT_EQ(ContentY(), pageY) << "a sideways drag stays with the strip";
}

TEST_F(ScrollRectTest, ADragStartingOnAnInputFieldThatIsNotBeingEditedScrollsThePage) {
    InputField* field = UiBuilder::InputField(scroll->content.Get(), "Value");
    field->transform()->SetSiblingIndex(0);
    world.Step();
    glm::vec2 on = CentreOf(field);
    // The field has not been clicked, so the drag goes to the page instead of selecting text.
    Drag(on, on + glm::vec2(0, 150), 5);
    EXPECT_GT(ContentY(), 100);
}

}  // namespace
