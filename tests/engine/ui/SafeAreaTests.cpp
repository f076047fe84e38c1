// The safe area: the platform's top-left rectangle turned into UI space, and the anchors that keep
// a panel inside it.
#include <gtest/gtest.h>

#include "engine/ui/SafeAreaFitter.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

TEST(ScreenTest, ThePlatformSafeAreaIsFlippedToUiSpace) {
    // A phone with a 132 px notch at the top and a 102 px home bar at the bottom.
    Screen::Set(1080, 2340, PixelRect{0, 132, 1080, 2340 - 132 - 102});
    EXPECT_EQ(ScreenSafeArea(), (Rect{0, 102, 1080, 2106}));
    Screen::Set(540, 960, PixelRect{});
    EXPECT_EQ(ScreenSafeArea(), (Rect{0, 0, 540, 960})) << "no safe area means the whole screen";
    SetScreenSize(540, 960);
}

TEST(SafeAreaFitterTest, AnchorsCoverTheSafeArea) {
    auto [fullMin, fullMax] = SafeAreaFitter::AnchorsFor({0, 0, 1080, 1920}, {1080, 1920});
    EXPECT_EQ(fullMin, glm::vec2(0, 0));
    EXPECT_EQ(fullMax, glm::vec2(1, 1));
    auto [min, max] = SafeAreaFitter::AnchorsFor({0, 102, 1080, 2106}, {1080, 2340});
    EXPECT_FLOAT_EQ(min.y, 102.0f / 2340);
    EXPECT_FLOAT_EQ(max.y, 2208.0f / 2340);
}

class SafeAreaPanelTest : public Testing::UiFixture {};

TEST_F(SafeAreaPanelTest, APanelKeepsOutOfTheNotchAndFollowsChanges) {
    Screen::Set(540, 960, PixelRect{0, 60, 540, 860});
    Canvas* canvas = UiBuilder::Canvas("Screen");
    RectTransform* safe =
        UiBuilder::SafeArea(canvas->transform())->gameObject()->GetComponent<RectTransform>();
    world.Step();
    auto corners = safe->GetWorldCorners();
    EXPECT_NEAR(corners[0].y, 40, 1e-3f);   // above the home bar
    EXPECT_NEAR(corners[2].y, 900, 1e-3f);  // below the notch

    SetScreenSize(540, 960);  // the device turned: no notch any more
    world.Step();
    world.Step();
    corners = safe->GetWorldCorners();
    EXPECT_NEAR(corners[2].y, 960, 1e-3f);
}

}  // namespace
