// The screens follow the game state: each state change removes and opens screens in a fixed order,
// through the real screen controller, and the manager listens only between the container's
// initialise and dispose.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/CanvasGroup.h"
#include "game/gui/GUIManager.h"
#include "game/signals/Signals.h"
#include "vorn/auto_gui/GUISignals.h"
#include "vorn/auto_gui/screens/GUIAPIConfigurator.h"
#include "vorn/auto_gui/screens/GUIInstaller.h"
#include "vorn/auto_gui/screens/ScreenController.h"

namespace Stackfold {
namespace {

using VornExtensions::AutoGUI::ScreenController;
using VornExtensions::AutoGUI::Settings::GUIAPIConfigurator;

// The UI library in a container whose screen templates write "open <kind>" when they are made;
// the closes are read from ScreenClosed, which the screen fires as it starts closing.
class GUIManagerTest : public ::testing::Test {
protected:
    // The order matters: signals are declared and the bus bound before Initialize, because that is
    // when GUIManager subscribes. The templates are in the configurator before the installer is
    // run. The log's own subscription comes last, once the controller can be resolved.
    GUIManagerTest() {
        Signals::DeclareAll(*bus);
        container->BindInstance(bus.get());
        for (GUIScreenType type :
             {GUIScreenType::Gameplay, GUIScreenType::GameoverWin, GUIScreenType::GameoverLose,
              GUIScreenType::Tutorial, GUIScreenType::Home, GUIScreenType::Pause})
            configurator.AddGUIScreen(type, RecordingTemplate(type));
        VornExtensions::AutoGUI::Installers::GUIInstaller installer(&configurator);
        container->Install(installer);
        // Nothing in the fixture asks for GUIManager before the first state change, so the
        // container has to create it unprompted.
        container->BindSingle<GUIManager>().NonLazy();
        container->Initialize();
        screens = container->Resolve<ScreenController>();
        closed = bus->Subscribe<VornExtensions::AutoGUI::GUISignals::ScreenClosed>(
            [this](const VornExtensions::AutoGUI::GUISignals::ScreenClosed& m) {
                log.push_back("close " + ToString(m.GUIScreen->GUIScreenType));
            });
    }

    // The log line is written while the screen is being built, so opens and closes share one list
    // in the order they happened. The lambda keeps this fixture's address, so the template must
    // not be used after the fixture is gone.
    Engine::Template<GUIScreen> RecordingTemplate(GUIScreenType type) {
        return {ToString(type), [this, type](Engine::GameObject& root) {
                    log.push_back("open " + ToString(type));
                    root.AddComponent<Engine::UI::CanvasGroup>();
                    auto* screen = root.AddComponent<GUIScreen>();
                    // The close log and OpenKinds both read the kind back from the screen, so it
                    // has to be set here.
                    screen->GUIScreenType = type;
                    return screen;
                }};
    }

    // Fires the signal directly, with no game manager involved. The second field is Menu in every
    // test, so what differs between cases is the new state and the screens already open.
    void Change(GameState to) { bus->Fire(Signals::PreGameStateChange{to, GameState::Menu}); }

    // Kinds come in the order the screens were opened. No time is run between Change and this
    // check, so a closing screen must leave the list at once.
    std::vector<GUIScreenType> OpenKinds() {
        std::vector<GUIScreenType> kinds;
        for (const auto& screen : screens->OpenedScreens()) kinds.push_back(screen->GUIScreenType);
        return kinds;
    }

    // Members are destroyed from the bottom up, so their order here matters. The close
    // subscription goes before the container, the container before the bus it holds by raw
    // pointer, and the world outlives them all.
    Engine::World world;
    GUIAPIConfigurator configurator;
    std::unique_ptr<Engine::SignalBus> bus = std::make_unique<Engine::SignalBus>();
    std::unique_ptr<Engine::Container> container = std::make_unique<Engine::Container>();
    ScreenController* screens = nullptr;
    Engine::Subscription closed;
    std::vector<std::string> log;
};

// One row of the table: openBefore is opened in the order given, state is then fired, and
// expectedLog holds the closes and opens together so their order is checked too.
struct StateCase {
    const char* name;
    std::vector<GUIScreenType> openBefore;
    GameState state;
    std::vector<std::string> expectedLog;
    std::vector<GUIScreenType> openAfter;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of StateCase. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const StateCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds the parameter to the plain fixture, so TEST_P and TEST_F cases share the same container
// setup.
class GUIManagerStates : public GUIManagerTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(GUIManagerStates, RemovesThenOpensInOrder) {
    const StateCase& c = GetParam();
    for (GUIScreenType type : c.openBefore) screens->GetGUIScreen(type, true, true);
    // Drops the "open" lines written while preparing the case, leaving only what the state change
    // causes.
    log.clear();
    Change(c.state);
    EXPECT_EQ(log, c.expectedLog);
    EXPECT_EQ(OpenKinds(), c.openAfter);
}

using T = GUIScreenType;
// The closing order belongs to the manager, not to the order of opening: in the first row Lose was
// opened before Win, yet Win closes first. An empty log means that the state neither opens nor
// closes a screen. The function at the end turns each row's name into the test's suffix, so names
// must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, GUIManagerStates,
    ::testing::Values(
        StateCase{"GameplayClosesBothEndScreensWinFirst",
                  {T::GameoverLose, T::GameoverWin},
                  GameState::Gameplay,
                  {"close GameoverWin", "close GameoverLose", "open Gameplay"},
                  {T::Gameplay}},
        StateCase{
            "GameplayFromNothingOpensGameplay", {}, GameState::Gameplay, {"open Gameplay"}, {T::Gameplay}},
        StateCase{"GameplayKeepsTheTutorial",
                  {T::Tutorial},
                  GameState::Gameplay,
                  {"open Gameplay"},
                  {T::Tutorial, T::Gameplay}},
        StateCase{"WinReplacesGameplay",
                  {T::Gameplay},
                  GameState::GameOverWin,
                  {"close Gameplay", "open GameoverWin"},
                  {T::GameoverWin}},
        StateCase{"LoseReplacesGameplay",
                  {T::Gameplay},
                  GameState::GameOverLose,
                  {"close Gameplay", "open GameoverLose"},
                  {T::GameoverLose}},
        StateCase{"LoseLeavesAnOpenWinScreen",
                  {T::GameoverWin},
                  GameState::GameOverLose,
                  {"open GameoverLose"},
                  {T::GameoverWin, T::GameoverLose}},
        StateCase{"MenuClosesEveryScreenOfALevelAndOpensHome",
                  {T::Gameplay, T::Tutorial, T::Pause},
                  GameState::Menu,
                  {"close Gameplay", "close Tutorial", "close Pause", "open Home"},
                  {T::Home}},
        StateCase{"MenuFromALostLevelOpensHome",
                  {T::GameoverLose},
                  GameState::Menu,
                  {"close GameoverLose", "open Home"},
                  {T::Home}},
        StateCase{"ALevelStartClosesHome", {T::Home}, GameState::PreGameplay, {"close Home"}, {}},
        StateCase{"PauseTouchesNothing", {T::Gameplay}, GameState::Pause, {}, {T::Gameplay}},
        StateCase{
            "SplashScreenTouchesNothing", {T::GameoverWin}, GameState::SplashScreen, {}, {T::GameoverWin}},
        StateCase{
            "PreGameplayTouchesNothing", {T::GameoverLose}, GameState::PreGameplay, {}, {T::GameoverLose}},
        StateCase{"SettingsTouchesNothing", {T::Gameplay}, GameState::Settings, {}, {T::Gameplay}}),
    [](const auto& info) { return std::string(info.param.name); });

// The same pointer and a single "open Gameplay" in the log show that the screen was kept, not
// closed and made again.
TEST_F(GUIManagerTest, ASecondGameplayKeepsTheOpenScreen) {
    Change(GameState::Gameplay);
    GUIScreen* first = screens->OpenedScreens().at(0).Get();
    Change(GameState::Gameplay);
    ASSERT_EQ(screens->OpenedScreens().size(), 1u);
    EXPECT_EQ(screens->OpenedScreens()[0].Get(), first);
    EXPECT_EQ(log, (std::vector<std::string>{"open Gameplay"}));
}

// Here the manager is disposed of while the bus and container live on. GameOverWin would normally
// replace Gameplay with the win screen, so an unchanged list shows that the signal no longer
// reaches it.
TEST_F(GUIManagerTest, ListensOnlyUntilTheContainerDisposesOfIt) {
    Change(GameState::Gameplay);
    EXPECT_EQ(OpenKinds(), (std::vector<GUIScreenType>{T::Gameplay}));
    auto* manager = container->Resolve<GUIManager>();
    manager->Dispose();
    Change(GameState::GameOverWin);
    EXPECT_EQ(OpenKinds(), (std::vector<GUIScreenType>{T::Gameplay}));
}

TEST(GUIManagerLifetime, TheContainerSubscribesOnInitialiseAndUnsubscribesOnDispose) {
    Engine::World world;
    // Kept outside the block below so that it outlives the container and can still be asked about
    // subscribers afterwards.
    auto bus = std::make_unique<Engine::SignalBus>();
    Signals::DeclareAll(*bus);
    GUIAPIConfigurator configurator;
    {
        Engine::Container container;
        container.BindInstance(bus.get());
        VornExtensions::AutoGUI::Installers::GUIInstaller installer(&configurator);
        container.Install(installer);
        container.BindSingle<GUIManager>().NonLazy();
        // Binding alone must not subscribe. This also shows that nothing else installed here
        // listens to this signal, so the later checks speak for GUIManager.
        EXPECT_FALSE(bus->HasSubscribers<Signals::PreGameStateChange>());
        container.Initialize();
        EXPECT_TRUE(bus->HasSubscribers<Signals::PreGameStateChange>());
    }
    // No Dispose was called by hand: the container going out of scope has to end the subscription.
    EXPECT_FALSE(bus->HasSubscribers<Signals::PreGameStateChange>());
}

}  // namespace
}  // namespace Stackfold
