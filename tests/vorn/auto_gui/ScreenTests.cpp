// The screen controller and the screen protocol: reuse of open screens, missing templates,
// removing screens, the fades with their lock messages and callbacks, the delayed close on real
// time, and where the installer puts screens and the effects' canvas.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/vorn/auto_gui/GuiTestSupport.h"
#include "vorn/auto_gui/GUISignals.h"
#include "vorn/auto_gui/attraction/GUIAttractionCanvas.h"
#include "vorn/auto_gui/examples/ExampleController.h"
#include "vorn/auto_gui/examples/ExampleGUIScreen.h"
#include "vorn/auto_gui/extensions/GUICanvasScaler.h"

namespace VornExtensions::AutoGUI::Testing {
namespace {

using GUISignals::GUILockInput;
using GUISignals::ILockSignal;
using GUISignals::ScreenClosed;

// Checks how screens are opened, listed, faded, closed and placed, plus the match value a canvas
// scaler picks. A test first registers a template for a screen kind, then asks the controller for
// that kind, and lets the world run so the fade can play. The controller's list of opened screens
// and the screen's own state are read between those steps, since leaving the list and being
// destroyed happen at different moments. Parameterized suites reuse the same fixture for closing
// in bulk and for delayed closing.
class ScreenTest : public GuiFixture {
protected:
    // Registers a template under the given kind, which has to happen before that kind is
    // requested. The configure function is captured by value because the template's builder
    // callback may run after this call has returned; an empty one is skipped, since calling an
    // empty std::function throws.
    void Screen(GUIScreenType type, std::function<void(GUIScreen&)> configure = {}) {
        settings.AddGUIScreen(type,
                              GUIScreenBuilder::MakeTemplate(ToString(type), type, [configure](auto& b) {
                                  if (configure) configure(b.Screen());
                              }));
    }
    // Gives the kinds in the order of the controller's list, so comparisons with it also check the
    // order of opening.
    std::vector<GUIScreenType> OpenKinds() {
        std::vector<GUIScreenType> kinds;
        for (const auto& screen : screens->OpenedScreens()) kinds.push_back(screen->GUIScreenType);
        return kinds;
    }
};

TEST_F(ScreenTest, OpeningSetsUpTheCanvasAndFadesIn) {
    Screen(GUIScreenType::Gameplay, [](GUIScreen& s) { s.SortOrder = 140; });
    GUIScreen* screen = screens->GetGUIScreen(GUIScreenType::Gameplay, true, true);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->canvas()->sortOrder, 140);
    // No time has passed since the request, so this is the start of the fade. Input is already
    // accepted at alpha 0, before the screen can be seen.
    EXPECT_FLOAT_EQ(screen->viewCG()->alpha, 0.0f);
    EXPECT_TRUE(screen->viewCG()->interactable);
    EXPECT_TRUE(screen->viewCG()->blocksRaycasts);
    world.RunFor(0.35f);
    EXPECT_FLOAT_EQ(screen->viewCG()->alpha, 1.0f);
}

// The last alpha check runs without letting time pass after the second request. A restarted fade
// would show there as 0, the value a newly opened screen has.
TEST_F(ScreenTest, AskingForAnOpenKindReturnsTheSameScreenWithoutASecondFade) {
    Screen(GUIScreenType::Gameplay);
    GUIScreen* screen = screens->GetGUIScreen(GUIScreenType::Gameplay, true, true);
    world.RunFor(0.35f);
    EXPECT_EQ(screens->GetGUIScreen(GUIScreenType::Gameplay, true, true), screen);
    EXPECT_FLOAT_EQ(screen->viewCG()->alpha, 1.0f);
    EXPECT_EQ(OpenKinds(), (std::vector<GUIScreenType>{GUIScreenType::Gameplay}));
}

TEST_F(ScreenTest, AKindWithoutTemplateIsLoggedAndGivesNothing) {
    Screen(GUIScreenType::Gameplay);
    // The recorder has to exist before the request, because it collects what is logged during its
    // lifetime.
    LogRecorder log;
    EXPECT_EQ(screens->GetGUIScreen(GUIScreenType::Reshuffle, true, true), nullptr);
    EXPECT_TRUE(log.Contains("No GUIScreen prefab with _panelType: Reshuffle"));
    EXPECT_TRUE(OpenKinds().empty());
}

TEST_F(ScreenTest, RemovingAKindThatIsNotOpenDoesNothing) {
    Screen(GUIScreenType::Gameplay);
    screens->GetGUIScreen(GUIScreenType::Gameplay, true, true);
    screens->RemoveGUIScreen(GUIScreenType::Tutorial);
    EXPECT_EQ(OpenKinds(), (std::vector<GUIScreenType>{GUIScreenType::Gameplay}));
}

// One call to RemoveAllGUIScreens: the kinds passed as exceptions and the kinds expected to stay
// listed, the latter in the order the test opens them.
struct RemoveAllCase {
    const char* name;
    std::vector<GUIScreenType> excluding;
    std::vector<GUIScreenType> remaining;
};

class RemoveAll : public ScreenTest, public ::testing::WithParamInterface<RemoveAllCase> {};

TEST_P(RemoveAll, ClosesEveryOpenScreenNotExcluded) {
    const std::vector<GUIScreenType> kinds{GUIScreenType::Gameplay, GUIScreenType::GameoverWin,
                                           GUIScreenType::Tutorial};
    std::vector<GUIScreen*> opened;
    for (GUIScreenType kind : kinds) {
        Screen(kind);
        opened.push_back(screens->GetGUIScreen(kind, true, true));
    }
    // Removal takes the closed screens off the list at once, while their objects live on for the
    // fade. That is why the list can be checked before time runs and IsClosing can still be read
    // through the stored pointers.
    screens->RemoveAllGUIScreens(GetParam().excluding);
    EXPECT_EQ(OpenKinds(), GetParam().remaining);
    for (GUIScreen* screen : opened) {
        // With Gameplay excluded, Gameplay is found among the remaining kinds and must not be
        // closing, while GameoverWin and Tutorial are not found and must be.
        bool kept = std::find(GetParam().remaining.begin(), GetParam().remaining.end(),
                              screen->GUIScreenType) != GetParam().remaining.end();
        EXPECT_EQ(screen->IsClosing(), !kept) << ToString(screen->GUIScreenType);
    }
    // After this the closed screens are gone, so the pointers in opened must not be followed for
    // them any more.
    world.RunFor(0.4f);
    EXPECT_EQ(OpenKinds(), GetParam().remaining) << "closed screens are destroyed after their fade";
}

// The second case names the exceptions in another order than the screens were opened in, and the
// expected list still follows the opening order: exceptions filter the list and do not reorder it.
INSTANTIATE_TEST_SUITE_P(
    Screens, RemoveAll,
    ::testing::Values(
        RemoveAllCase{"NothingExcluded", {}, {}},
        RemoveAllCase{"EveryKindExcluded",
                      {GUIScreenType::Tutorial, GUIScreenType::Gameplay, GUIScreenType::GameoverWin},
                      {GUIScreenType::Gameplay, GUIScreenType::GameoverWin, GUIScreenType::Tutorial}},
        RemoveAllCase{"GameplayExcluded", {GUIScreenType::Gameplay}, {GUIScreenType::Gameplay}}),
    [](const auto& info) { return std::string(info.param.name); });

// Lock, callbacks and unlock write into one list, so a single comparison checks their order across
// the whole life of the screen.
TEST_F(ScreenTest, LockMessagesFrameTheWholeTimeTheScreenIsShown) {
    std::vector<std::string> events;
    GUIScreen* screen = nullptr;
    Screen(GUIScreenType::GameoverWin, [&events](GUIScreen& s) {
        s.LockInputWhileOpen = true;
        s.PostOpenEvent.AddListener([&events] { events.push_back("post open"); });
        s.PreCloseEvent.AddListener([&events] { events.push_back("pre close"); });
        s.PostCloseEvent.AddListener([&events] { events.push_back("post close"); });
    });
    auto asInterface = bus->Subscribe<ILockSignal>([&](const ILockSignal& m) {
        // The pointer is still null while GetGUIScreen runs, so a lock sent from inside that call
        // is recorded with alpha 0. The cast to int reduces the value to one digit: a fully
        // visible screen would be recorded as 1.
        float alpha = screen ? screen->viewCG()->alpha : 0.0f;
        events.push_back(std::string(m.GetLocked() ? "lock" : "unlock") + " at alpha " +
                         std::to_string(int(alpha)));
    });
    // This subscriber must stay silent. The lock messages are delivered under the interface type,
    // so a listener for the concrete type gets nothing, and its text is absent from the expected
    // list.
    auto asMessage = bus->Subscribe<GUILockInput>([&] { events.push_back("concrete subscriber"); });

    screen = screens->GetGUIScreen(GUIScreenType::GameoverWin, true, true);
    world.RunFor(0.4f);
    // The reference turns false when the screen is destroyed, which lets the wait below end on the
    // destruction itself, with one second as the upper limit.
    Engine::Ref<GUIScreen> alive(screen);
    screens->RemoveGUIScreen(GUIScreenType::GameoverWin);
    ASSERT_TRUE(world.RunUntil([&] { return !alive; }, 1.0f));
    // The lock listener reads through this pointer, so it is cleared once the screen no longer
    // exists.
    screen = nullptr;
    EXPECT_EQ(events, (std::vector<std::string>{"lock at alpha 0", "post open", "pre close", "post close",
                                                "unlock at alpha 0"}));
}

// A closedAfter of 0 means the close is expected inside the ClosePopup call, before the world runs
// at all.
struct DelayCase {
    const char* name;
    float delay;
    float closedAfter;  // seconds of real time
};

class DelayedClose : public ScreenTest, public ::testing::WithParamInterface<DelayCase> {};

// For a delay of 0.5 the world runs 0.45 s with no close reported, then 0.1 s more, and at 0.55 s
// exactly one close has been counted. With the time scale at 0, a delay measured in game time
// would never end.
TEST_P(DelayedClose, RunsOnRealTimeEvenWhileTheGameIsPaused) {
    Screen(GUIScreenType::GameoverLose);
    GUIScreen* screen = screens->GetGUIScreen(GUIScreenType::GameoverLose, true, true);
    int closed = 0;
    auto subscription = bus->Subscribe<ScreenClosed>([&] { ++closed; });
    Engine::Time::timeScale = 0;
    screen->ClosePopup(GetParam().delay);
    if (GetParam().closedAfter > 0) {
        world.RunFor(GetParam().closedAfter - 0.05f);
        EXPECT_EQ(closed, 0);
        world.RunFor(0.1f);
    }
    EXPECT_EQ(closed, 1);
    // The time scale is static and outlives the test body. The checks above are EXPECTs, which
    // carry on after a failure, so this line is still reached; an ASSERT would return early and
    // leave time stopped.
    Engine::Time::timeScale = 1;
}

INSTANTIATE_TEST_SUITE_P(Screens, DelayedClose,
                         ::testing::Values(DelayCase{"ZeroClosesAtOnce", 0.0f, 0.0f},
                                           DelayCase{"HalfASecond", 0.5f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Visibility and input are separate: the fade still reaches alpha 1, but both input flags of the
// canvas group stay off.
TEST_F(ScreenTest, AScreenThatIsNotInteractableFadesInWithoutTakingInput) {
    Screen(GUIScreenType::Tutorial, [](GUIScreen& s) { s.ScreenIsInteractable = false; });
    GUIScreen* screen = screens->GetGUIScreen(GUIScreenType::Tutorial, true, true);
    world.RunFor(0.35f);
    EXPECT_FLOAT_EQ(screen->viewCG()->alpha, 1.0f);
    EXPECT_FALSE(screen->viewCG()->interactable);
    EXPECT_FALSE(screen->viewCG()->blocksRaycasts);
}

TEST_F(ScreenTest, AScreenClosedOnItsOwnIsForgottenOnceDestroyed) {
    Screen(GUIScreenType::Gameplay);
    GUIScreen* first = screens->GetGUIScreen(GUIScreenType::Gameplay, true, true);
    Engine::Ref<GUIScreen> alive(first);
    // The screen is closed directly, not through the controller. It therefore stays in the list
    // until it is destroyed, unlike after RemoveGUIScreen, which delists it immediately.
    first->ClosePopup();
    EXPECT_EQ(OpenKinds().size(), 1u) << "closing alone leaves the screen listed while it fades";
    ASSERT_TRUE(world.RunUntil([&] { return !alive; }, 1.0f));
    EXPECT_TRUE(OpenKinds().empty());
    GUIScreen* second = screens->GetGUIScreen(GUIScreenType::Gameplay, true, true);
    ASSERT_NE(second, nullptr);
    // A reference to a destroyed object is false, so this shows that the controller made a living
    // screen and did not hand back the old pointer. Comparing addresses would prove little, since
    // memory can be reused.
    EXPECT_TRUE(Engine::Ref<GUIScreen>(second));
}

TEST_F(ScreenTest, ScreensAndTheEffectCanvasLiveUnderTheGuiScreensParent) {
    Screen(GUIScreenType::Gameplay);
    GUIScreen* screen = screens->GetGUIScreen(GUIScreenType::Gameplay, true, true);
    Engine::Transform* parent = screen->transform()->parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->gameObject()->name(), "GUIScreens");
    EXPECT_EQ(parent->parent()->gameObject()->name(), "---Dynamic Objects");
    // The effects' canvas is compared by parent pointer, not by name, so it must share the very
    // same object with the screens.
    auto* effects = container.Resolve<GUIAttractionCanvas>();
    EXPECT_EQ(effects->transform()->parent(), parent);
    EXPECT_EQ(effects->Canvas()->sortOrder, 3000);
    EXPECT_EQ(effects->CanvasScaler()->referenceResolution, glm::vec2(1080, 1920));
}

// A screen size in pixels and the match value expected for its width divided by its height.
struct AspectCase {
    int width, height;
    float match;
};

class CanvasMatch : public ::testing::TestWithParam<AspectCase> {};

TEST_P(CanvasMatch, WideScreensMatchTheHeight) {
    Extensions::GUICanvasScaler scaler;
    scaler.standardMatch = 0.25f;
    scaler.ipadMatch = 0.75f;
    EXPECT_FLOAT_EQ(scaler.MatchFor(GetParam().width, GetParam().height), GetParam().match);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasMatch,
                         ::testing::Values(AspectCase{560, 1000, 0.25f},   // exactly 0.56
                                           AspectCase{540, 1080, 0.25f},   // a tall phone
                                           AspectCase{1080, 1920, 0.75f},  // 0.5625
                                           AspectCase{1536, 2048, 0.75f}));

// The screen size is set before the components are added, because the match is read back without
// running a frame. The ratio 1536/2048 = 0.75 lies on the wide side, and the component's fields
// are left at their defaults.
TEST_F(ScreenTest, TheCanvasScalerMatchIsChosenAtCreation) {
    Engine::UI::SetScreenSize(1536, 2048);
    auto* object = world.CreateGameObject("Canvas");
    auto* scaler = object->AddComponent<Engine::UI::CanvasScaler>();
    object->AddComponent<Extensions::GUICanvasScaler>();
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1.0f);
}

}  // namespace
}  // namespace VornExtensions::AutoGUI::Testing

namespace VornExtensions::AutoGUI::Testing {
namespace {

// The example screen: kind Example, a text module and the close button.
Engine::Template<GUIScreen> ExampleScreenTemplate() {
    return GUIScreenBuilder::MakeTemplate(
        "ExampleScreen", GUIScreenType::Example, [](GUIScreenBuilder& build) {
            build.Text(build.Content(), ID::TutorialText, "Example", 72);
            // The component goes on the same object as the screen, which is what lets the test
            // reach it later with GetComponent on the opened screen.
            auto* example = build.Screen().gameObject()->AddComponent<Examples::ExampleGUIScreen>();
            example->CloseButton = Engine::UI::UiBuilder::Button(build.Content(), "Close");
        });
}

TEST_F(ScreenTest, TheExampleControllerOpensItsScreenWhoseCloseButtonRemovesIt) {
    settings.AddGUIScreen(GUIScreenType::Example, ExampleScreenTemplate());
    auto* controller = world.CreateGameObject("Example")->AddComponent<Examples::ExampleController>();
    // Dependencies are handed over by hand before the first step, since the screen is expected to
    // be open once that step has run.
    controller->InjectDependencies(container);
    world.Step();
    ASSERT_EQ(OpenKinds(), (std::vector<GUIScreenType>{GUIScreenType::Example}));
    auto* example = screens->OpenedScreens().front()->GetComponent<Examples::ExampleGUIScreen>();
    // The list is empty with no step in between, so the button leads to a removal through the
    // controller; closing the screen on its own would leave it listed during the fade.
    example->CloseButton->onClick.Invoke();
    EXPECT_TRUE(OpenKinds().empty());
}

}  // namespace
}  // namespace VornExtensions::AutoGUI::Testing
