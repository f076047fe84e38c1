// The layout rules a phone player relies on: every button is big enough for a thumb, the gameplay
// HUD leaves the board and the dock clear, and nothing is drawn outside the safe area.
#include <gtest/gtest.h>

#include "engine/ui/Selectable.h"
#include "vorn/config_gui/GUIConfigSceneManager.h"

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTheme.h"
#include "tests/game/gui/ScreensFixture.h"

namespace Stackfold {
namespace {

using Engine::UI::Rect;

std::string Describe(const Engine::Component* c, const Rect& r) {
    std::ostringstream out;
    out << c->gameObject()->name() << " at (" << r.x << ", " << r.y << ") size " << r.width << " x "
        << r.height;
    return out.str();
}

// What is drawn or takes presses: visible graphics and the transparent press areas of buttons.
std::vector<Engine::UI::Graphic*> DrawnOrPressable(GUIScreen* screen) {
    std::vector<Engine::UI::Graphic*> found;
    for (auto* g : screen->GetComponentsInChildren<Engine::UI::Graphic>())
        if (g->enabled() && (g->color.a > 0 || g->raycastTarget)) found.push_back(g);
    return found;
}

class ScreenLayout : public Testing::ScreensFixture {
protected:
    // Every part of the gameplay screen that can show at once: the hint arrow, the owned badge
    // and the bomb help panel with its cancel button.
    ScreensPreview* GameplayWithEverythingShown() {
        ScreensPreview* preview = OpenPreview(GUIScreenType::Gameplay);
        preview->Boosters[0].OwnCount.SetValue(3);
        preview->Boosters[0].ShowArrow.SetValue(1);
        preview->Boosters[0].HelpPanelVisible.SetValue(u'b');
        Settle();
        return preview;
    }
};

TEST_F(ScreenLayout, EveryButtonIsBigEnoughForAThumb) {
    const float thumb = Engine::UI::UiTheme::Current().touchTarget;
    ScreensPreview* preview = GameplayWithEverythingShown();
    preview->Open(GUIScreenType::GameoverWin);
    preview->Open(GUIScreenType::GameoverLose);
    preview->Open(GUIScreenType::Settings);
    Settle();
    int pressables = 0;
    for (const auto& screen : preview->Screens().OpenedScreens())
        for (auto* pressable : screen->GetComponentsInChildren<Engine::UI::Selectable>()) {
            ++pressables;
            Rect r = WorldRect(pressable);
            EXPECT_GE(r.width, thumb) << Describe(pressable, r);
            EXPECT_GE(r.height, thumb) << Describe(pressable, r);
        }
    EXPECT_GE(pressables, 11) << "settings gear, retry, bomb cancel, two boosters, next level, retry after a "
                                 "loss, three switches and done";
}

// The console's gear (shown to testers only) sits clear of every HUD control, the bomb panel's
// Cancel included, so a press meant for the game never leaves it.
TEST_F(ScreenLayout, TheConsoleGearCoversNoControlOfTheGame) {
    ScreensPreview* preview = GameplayWithEverythingShown();
    auto* console = VornExtensions::ConfigGUI::GUIConfigSceneManager::Create(true);
    Settle();
    auto gears = console->overlayButton->GetComponentsInChildren<Engine::UI::Button>();
    ASSERT_EQ(gears.size(), 1u);
    const Rect gear = WorldRect(gears[0]);
    int controls = 0;
    for (const auto& screen : preview->Screens().OpenedScreens())
        for (auto* pressable : screen->GetComponentsInChildren<Engine::UI::Selectable>()) {
            ++controls;
            const Rect r = WorldRect(pressable);
            const bool apart =
                gear.xMax() <= r.x || r.xMax() <= gear.x || gear.yMax() <= r.y || r.yMax() <= gear.y;
            EXPECT_TRUE(apart) << Describe(pressable, r);
        }
    EXPECT_GE(controls, 5);
    Engine::DestroyImmediate(console->gameObject());
}

// A popup opened over the game covers the console's gear (drawn and pressed under its dimmer)
// rather than the gear covering the popup's corner; over the HUD the gear is on top.
TEST_F(ScreenLayout, APopupCoversTheConsoleGear) {
    ScreensPreview* preview = GameplayWithEverythingShown();
    auto* console = VornExtensions::ConfigGUI::GUIConfigSceneManager::Create(true);
    Engine::UI::EventSystem* events = Engine::UI::UiBuilder::EnsureEventSystem();
    Settle();
    auto gears = console->overlayButton->GetComponentsInChildren<Engine::UI::Button>();
    ASSERT_EQ(gears.size(), 1u);
    const Rect gear = WorldRect(gears[0]);
    const glm::vec2 centre{gear.x + gear.width / 2, gear.y + gear.height / 2};
    auto topIsGear = [&] {
        const auto hits = events->RaycastAll(centre);
        return !hits.empty() && hits.front().gameObject.Get() &&
               hits.front().gameObject->transform()->IsChildOf(gears[0]->transform());
    };
    EXPECT_TRUE(topIsGear()) << "over the HUD";
    preview->Open(GUIScreenType::Settings);
    Settle();
    EXPECT_FALSE(topIsGear()) << "over the settings popup";
    Engine::DestroyImmediate(console->gameObject());
}

// From under the goals card down to above the booster bar: where the camera puts the board and,
// just below it, the dock.
TEST_F(ScreenLayout, GameplayHudLeavesTheBoardAndTheDockClear) {
    const float bandBottom = 420, bandTop = 1920 - 450;
    ScreensPreview* preview = GameplayWithEverythingShown();
    GUIScreen* screen = OpenScreen(preview, GUIScreenType::Gameplay);
    ASSERT_NE(screen, nullptr);
    for (auto* g : DrawnOrPressable(screen)) {
        Rect r = WorldRect(g);
        EXPECT_TRUE(r.yMax() <= bandBottom || r.y >= bandTop) << Describe(g, r);
    }
}

struct DeviceCase {
    const char* name;
    int width, height;
    Engine::PixelRect safeArea;  // top-left origin, as the platform reports it
};
void PrintTo(const DeviceCase& c, std::ostream* out) {
    *out << c.name;
}

class ScreenSafeArea : public ScreenLayout, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(ScreenSafeArea, NothingIsDrawnOutsideTheSafeArea) {
    const DeviceCase& c = GetParam();
    Engine::Screen::Set(c.width, c.height, c.safeArea);
    const Rect safe = Engine::UI::ScreenSafeArea();
    ScreensPreview* preview = GameplayWithEverythingShown();
    preview->Open(GUIScreenType::Tutorial);
    preview->Open(GUIScreenType::GameoverWin);
    Settle();
    for (const auto& screen : preview->Screens().OpenedScreens()) {
        SCOPED_TRACE(ToString(screen->GUIScreenType));
        for (auto* g : DrawnOrPressable(screen.Get())) {
            if (g->gameObject()->name() == "Dimmer") continue;  // covers the whole screen on purpose
            Rect r = WorldRect(g);
            const float slack = 0.5f;
            EXPECT_TRUE(r.x >= safe.x - slack && r.y >= safe.y - slack && r.xMax() <= safe.xMax() + slack &&
                        r.yMax() <= safe.yMax() + slack)
                << Describe(g, r);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Devices, ScreenSafeArea,
    ::testing::Values(DeviceCase{"Reference", 1080, 1920, {0, 0, 1080, 1920}},
                      DeviceCase{"TallPhoneWithNotch", 1080, 2340, {0, 130, 1080, 2340 - 130 - 60}},
                      DeviceCase{"SmallWindow", 540, 960, {0, 0, 540, 960}},
                      DeviceCase{"Tablet", 1536, 2048, {0, 40, 1536, 2048 - 40 - 40}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Stackfold
