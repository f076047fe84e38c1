// The connection registry: get-or-create by kind, typed look-ups, binding to the modules of open
// screens one frame after they are asked for, unbinding and hiding, and the failure texts.
#include <functional>
#include <memory>
#include <string>

#include "engine/reactive/ReactiveProperty.h"
#include "tests/vorn/auto_gui/GuiTestSupport.h"
#include "vorn/auto_gui/GUIAssert.h"
#include "vorn/auto_gui/Version.h"
#include "vorn/auto_gui/modules/ButtonModule.h"
#include "vorn/auto_gui/modules/TargetModule.h"
#include "vorn/auto_gui/modules/TextModule.h"

namespace VornExtensions::AutoGUI::Testing {
namespace {

using Engine::ReactiveProperty;
using Exceptions::GUIException;

// The selector most tests here use. Its prefix shows that a text went through the selector: with
// coins at 3 a bound probe shows "count 3".
std::string Count(const int& x) {
    return "count " + std::to_string(x);
}

// Registers two probe screens that both have a module for GameplayCoinsCount, so tests can tell
// which screen holds the connection. WinNextLevelButton exists on the first screen alone. Probe
// modules record the calls they receive and the last text shown.
class RegistryTest : public GuiFixture {
protected:
    RegistryTest() {
        ProbeScreen(GUIScreenType::Gameplay, {ID::GameplayCoinsCount, ID::WinNextLevelButton});
        ProbeScreen(GUIScreenType::GameoverWin, {ID::GameplayCoinsCount});
    }
    ReactiveProperty<int> coins{3};
};

TEST_F(RegistryTest, LibraryVersionIsV123) {
    // The version is compared as a whole string, so changing it means changing this test too.
    EXPECT_STREQ(Version::Number, "V1.23");
}

// Connect is get-or-create. The second call returns the existing connection and drops its own
// observable, but the selector chained to it is still added to the shared list, where it stays
// behind Count.
TEST_F(RegistryTest, SecondConnectOfTheSameKindReturnsTheFirstConnectionAndKeepsItsObservable) {
    ReactiveProperty<int> other{100};
    auto& first = api->Connect(ID::GameplayCoinsCount, coins).AddSelector<std::string>(Count);
    auto& second = api->Connect(ID::GameplayCoinsCount, other).AddSelector<std::string>([](const int&) {
        return std::string("second selector");
    });
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.SelectorCount(), 2u) << "selectors added again are appended";

    ProbeModule* probe = ModuleOf(OpenAndBind(GUIScreenType::Gameplay), ID::GameplayCoinsCount);
    EXPECT_EQ(probe->shown, "count 3") << "the first selector of a result type wins";
    coins.SetValue(7);
    EXPECT_EQ(probe->shown, "count 7");
    other.SetValue(8);
    EXPECT_EQ(probe->shown, "count 7") << "the observable of the second Connect is ignored";
}

// A connection made without a value cannot later be used as one with a value. The refused request
// must leave the registry as it was: one entry, still the original object.
TEST_F(RegistryTest, ConnectingAnotherKindFailsWithTheIncompatibleTextAndChangesNothing) {
    auto& action = api->Connect(ID::GameplayCoinsCount);
    try {
        api->Connect(ID::GameplayCoinsCount, coins);
        FAIL() << "expected the incompatible-connection failure";
    } catch (const GUIException& failure) {
        // Compared in full, with markup and line breaks. The first type named is the kind already
        // stored, the second the one requested.
        EXPECT_EQ(std::string(failure.what()),
                  "Incompatible connection <b><color=red>type</color></b>, the connection is of the\n"
                  "<b><color=yellow>VornExtensions::AutoGUI::Internal::Connections::APIConnectionAction<>"
                  "</color></b> <b><color=red>type</color></b> and you requested the\n<b><color=yellow>"
                  "VornExtensions::AutoGUI::Internal::Connections::APIConnectionAction<int>"
                  "</color></b>> <b><color=red>type</color></b>!");
    }
    ASSERT_EQ(api->Connections().size(), 1u);
    EXPECT_EQ(api->GetConnection(ID::GameplayCoinsCount), &action);

    // Ends the connection that action refers to, so the reference must not be used below this
    // point.
    api->Disconnect(ID::GameplayCoinsCount);
    EXPECT_NO_THROW(api->Connect(ID::GameplayCoinsCount, coins))
        << "after Disconnect the new kind is allowed";
}

// Missing stands for a null result and Fails for an exception. A look-up returns null when the
// identifier has no connection, and throws when there is one of an unsuitable kind.
enum class LookUp { Found, Missing, Fails };

// The look-ups return pointers to different connection types. Erasing them to const void* lets one
// table hold them all, at the price that the test can check just null or not null.
struct LookUpCase {
    const char* name;
    std::function<const void*(ApiUI&)> lookUp;
    LookUp expected;
};

class FamilyLookUps : public RegistryTest, public ::testing::WithParamInterface<LookUpCase> {};

// Sets up three kinds for the table below: Target1 has an int value with string extra data,
// Target2 is a plain action, and Target3 is an action taking a float, with an int value. Target4
// is left without a connection.
TEST_P(FamilyLookUps, FindEveryKindDerivedFromTheOneAskedFor) {
    api->Connect(ID::Target1, coins, std::string("extra"));
    api->Connect(ID::Target2);
    api->ConnectParams<float>(ID::Target3, coins);
    const LookUpCase& c = GetParam();
    // The throwing cases return here, as they have no pointer to compare.
    if (c.expected == LookUp::Fails) {
        EXPECT_THROW(c.lookUp(*api), GUIException);
        return;
    }
    const void* found = c.lookUp(*api);
    EXPECT_EQ(found != nullptr, c.expected == LookUp::Found);
}

// A look-up succeeds when the stored kind is the requested one or derives from it. The int
// connection with extra data is thus found as a value connection and as a plain action, while a
// plain action is not found as a value connection. An action with a float parameter does not pass
// for one without a parameter or with an int.
INSTANTIATE_TEST_SUITE_P(
    Registry, FamilyLookUps,
    ::testing::Values(
        LookUpCase{"PlainActionLookUpFindsAValueConnection",
                   [](ApiUI& a) { return a.GetConnection(ID::Target1); }, LookUp::Found},
        LookUpCase{"ValueLookUpFindsAValueWithExtraData",
                   [](ApiUI& a) { return a.GetConnection<int>(ID::Target1); }, LookUp::Found},
        LookUpCase{"ConnectWithoutValueReturnsTheValueConnection",
                   [](ApiUI& a) { return &a.Connect(ID::Target1); }, LookUp::Found},
        LookUpCase{"ValueLookUpOfAPlainActionFails",
                   [](ApiUI& a) { return a.GetConnection<int>(ID::Target2); }, LookUp::Fails},
        LookUpCase{"WrongExtraDataTypeFails", [](ApiUI& a) { return a.GetConnection<int, int>(ID::Target1); },
                   LookUp::Fails},
        LookUpCase{"BaseLookUpFindsAnyKind", [](ApiUI& a) { return a.GetConnectionBase(ID::Target2); },
                   LookUp::Found},
        LookUpCase{"ParameterFamilyIsFoundAsItsPlainAction",
                   [](ApiUI& a) { return a.GetConnectionAction<float>(ID::Target3); }, LookUp::Found},
        LookUpCase{"ParameterFamilyIsNotAnActionWithoutParameter",
                   [](ApiUI& a) { return a.GetConnection(ID::Target3); }, LookUp::Fails},
        LookUpCase{"ParameterOfAnotherTypeFails",
                   [](ApiUI& a) { return a.GetConnectionAction<int>(ID::Target3); }, LookUp::Fails},
        LookUpCase{"NothingUnderTheIdentifierIsMissing",
                   [](ApiUI& a) { return a.GetConnection<int>(ID::Target4); }, LookUp::Missing}),
    [](const auto& info) { return std::string(info.param.name); });

// Target4 has no connection, so the call must neither throw nor touch the entry of another
// identifier.
TEST_F(RegistryTest, DisconnectOfAnIdentifierWithoutConnectionDoesNothing) {
    api->Connect(ID::GameplayCoinsCount, coins);
    api->Disconnect(ID::Target4);
    EXPECT_EQ(api->Connections().size(), 1u);
}

TEST_F(RegistryTest, ModulesBindOnlyOnceTheScreenMessageAndTheFrameWaitHavePassed) {
    api->Connect(ID::GameplayCoinsCount, coins).AddSelector<std::string>(Count);
    // Opened directly instead of through OpenAndBind, so that the test can count the frames
    // itself: the first delivers the opened message, the second does the binding.
    GUIScreen* screen = screens->GetGUIScreen(GUIScreenType::Gameplay, true, true);
    ProbeModule* probe = ModuleOf(screen, ID::GameplayCoinsCount);
    Frames(1);
    EXPECT_TRUE(probe->calls.empty()) << "the opened message is delivered at the end of the first frame";
    Frames(1);
    // The module is hidden first, then gets its command, then its value, and is shown last.
    // Because showing comes at the end, a failure in either connect step leaves the module hidden.
    EXPECT_EQ(probe->calls,
              (std::vector<std::string>{"OnDisconnected", "ActionConnect", "Connect", "OnConnected"}));
    EXPECT_EQ(probe->shown, "count 3");
}

// The screen is already open, so there is no message to wait for and a single frame is enough. The
// delay matters because Connect returns before AddSelector runs; binding inside Connect would take
// a connection without its selector.
TEST_F(RegistryTest, AConnectionMadeWhileItsScreenIsOpenBindsOneFrameLater) {
    ProbeModule* probe = ModuleOf(OpenAndBind(GUIScreenType::Gameplay), ID::GameplayCoinsCount);
    api->Connect(ID::GameplayCoinsCount, coins).AddSelector<std::string>(Count);
    EXPECT_TRUE(probe->calls.empty()) << "chained set-up calls finish before anything binds";
    Frames(1);
    EXPECT_EQ(probe->shown, "count 3");
}

// A bare Connect gives the module nothing to run and nothing to show, so it is passed over even
// though its screen is open and the identifier matches.
TEST_F(RegistryTest, AConnectionWithoutActionOrSelectorNeverBinds) {
    api->Connect(ID::WinNextLevelButton);
    ProbeModule* probe = ModuleOf(OpenAndBind(GUIScreenType::Gameplay), ID::WinNextLevelButton);
    Frames(2);
    EXPECT_TRUE(probe->calls.empty());
}

// Both screens have a module for the identifier, but the new connection goes to one of them. The
// earlier screen's module must receive no call at all, not even the one that hides it.
TEST_F(RegistryTest, WithTwoOpenScreensANewConnectionBindsToTheScreenListedLast) {
    ProbeModule* first = ModuleOf(OpenAndBind(GUIScreenType::Gameplay), ID::GameplayCoinsCount);
    ProbeModule* second = ModuleOf(OpenAndBind(GUIScreenType::GameoverWin), ID::GameplayCoinsCount);
    api->Connect(ID::GameplayCoinsCount, coins).AddSelector<std::string>(Count);
    Frames(1);
    EXPECT_TRUE(first->calls.empty());
    EXPECT_EQ(second->shown, "count 3");
}

TEST_F(RegistryTest, AskingForAnOpenScreenAgainRebindsItsModules) {
    api->Connect(ID::GameplayCoinsCount, coins).AddSelector<std::string>(Count);
    GUIScreen* screen = OpenAndBind(GUIScreenType::Gameplay);
    ProbeModule* probe = ModuleOf(screen, ID::GameplayCoinsCount);
    // Clears the first round of calls, so the list below holds the second round alone.
    probe->calls.clear();

    // Asking again gives back the same screen object, yet its modules go through the whole
    // sequence, starting with the hide. This is how a module picks up selectors added after its
    // last binding.
    EXPECT_EQ(OpenAndBind(GUIScreenType::Gameplay), screen);
    EXPECT_EQ(probe->calls,
              (std::vector<std::string>{"OnDisconnected", "ActionConnect", "Connect", "OnConnected"}));
}

// A connection is bound to one module at a time. When the second screen opens, the first module
// keeps its last text "count 3" and no longer hears the change to 4.
TEST_F(RegistryTest, TheScreenOpenedLastTakesTheConnectionFromTheOther) {
    api->Connect(ID::GameplayCoinsCount, coins).AddSelector<std::string>(Count);
    ProbeModule* first = ModuleOf(OpenAndBind(GUIScreenType::Gameplay), ID::GameplayCoinsCount);
    ProbeModule* second = ModuleOf(OpenAndBind(GUIScreenType::GameoverWin), ID::GameplayCoinsCount);
    EXPECT_EQ(second->shown, "count 3");
    coins.SetValue(4);
    EXPECT_EQ(second->shown, "count 4");
    EXPECT_EQ(first->shown, "count 3") << "the earlier module's subscriptions ended with its binding";
}

TEST_F(RegistryTest, AModuleWithAutoAwakeOffIsBoundAndUnboundWithoutShowOrHide) {
    // This screen is registered here rather than in the fixture, because its module needs
    // autoAwake off. OnConnected and OnDisconnected are then left out both at binding and when the
    // screen is removed, so showing and hiding are up to others.
    ProbeScreen(GUIScreenType::Tutorial, {ID::TutorialText}, /*autoAwake*/ false);
    api->Connect(ID::TutorialText, coins).AddSelector<std::string>(Count);
    ProbeModule* probe = ModuleOf(OpenAndBind(GUIScreenType::Tutorial), ID::TutorialText);
    screens->RemoveGUIScreen(GUIScreenType::Tutorial);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"ActionConnect", "Connect"}));
}

TEST_F(RegistryTest, ClosingAScreenUnbindsItsModulesBeforeTheFadeOut) {
    api->Connect(ID::GameplayCoinsCount, coins).AddSelector<std::string>(Count);
    ProbeModule* probe = ModuleOf(OpenAndBind(GUIScreenType::Gameplay), ID::GameplayCoinsCount);
    // No frame runs between this call and the check, so the unbinding has to happen inside
    // RemoveGUIScreen and may not wait for the screen to disappear.
    screens->RemoveGUIScreen(GUIScreenType::Gameplay);
    EXPECT_EQ(probe->calls.back(), "OnDisconnected");
    coins.SetValue(9);
    EXPECT_EQ(probe->shown, "count 3");
}

// A screen that closes drops every connection it has a module for, wherever that connection is
// bound at the moment: here the module of the other, still open screen stops following it.
TEST_F(RegistryTest, ClosingAScreenDisposesItsConnectionsEvenWhenBoundInAnotherScreen) {
    api->Connect(ID::GameplayCoinsCount, coins).AddSelector<std::string>(Count);
    OpenAndBind(GUIScreenType::Gameplay);
    ProbeModule* stillOpen = ModuleOf(OpenAndBind(GUIScreenType::GameoverWin), ID::GameplayCoinsCount);
    ASSERT_EQ(stillOpen->shown, "count 3");

    // The connection is bound in GameoverWin at this point, as that screen was opened last.
    // Gameplay merely has a module with the same identifier, and that is enough for its closing to
    // end the binding.
    screens->RemoveGUIScreen(GUIScreenType::Gameplay);

    EXPECT_EQ(stillOpen->calls.back(), "OnDisconnected");
    coins.SetValue(5);
    EXPECT_EQ(stillOpen->shown, "count 3");
}

// Real modules: a text label and a goal widget, built the way game screens are.
class BoundModules : public GuiFixture {
protected:
    // The label starts with the text "moves", which no selector in these tests produces. Finding
    // it later proves that the label was not bound.
    BoundModules() {
        settings.AddGUIScreen(
            GUIScreenType::Gameplay,
            GUIScreenBuilder::MakeTemplate("Gameplay", GUIScreenType::Gameplay, [](auto& b) {
                b.Text(b.Content(), ID::GameplayMoves, "moves");
                b.Target(b.Content(), ID::Target1);
                b.Button(b.Content(), ID::WinNextLevelButton, "Next");
            }));
    }
    ReactiveProperty<int> moves{12};
};

TEST_F(BoundModules, DisconnectHidesTheModuleUntilANewConnectionBindsToIt) {
    api->Connect(ID::GameplayMoves, moves).AddSelector<std::string>([](const int& x) {
        return std::to_string(x);
    });
    auto* text = ModuleOf<Modules::TextModule>(OpenAndBind(GUIScreenType::Gameplay), ID::GameplayMoves);
    ASSERT_TRUE(text->gameObject()->activeSelf());
    EXPECT_EQ(text->TMP->text, "12");

    // Hiding takes effect within the call, without a frame. The three frames that follow check
    // that no delayed step shows the label again.
    api->Disconnect(ID::GameplayMoves);
    EXPECT_FALSE(text->gameObject()->activeSelf());
    Frames(3);
    EXPECT_FALSE(text->gameObject()->activeSelf());

    ReactiveProperty<int> next{30};
    // Since the old connection is gone, this creates a new one that follows next. Without the
    // Disconnect the call would have returned the old connection, still following moves.
    api->Connect(ID::GameplayMoves, next).AddSelector<std::string>([](const int& x) {
        return "left " + std::to_string(x);
    });
    Frames(1);
    EXPECT_TRUE(text->gameObject()->activeSelf());
    EXPECT_EQ(text->TMP->text, "left 30");
}

// The screen is open before Connect, so a binding is already due on the next frame when Disconnect
// withdraws it. The label keeps its template text instead of turning to "12".
TEST_F(BoundModules, DisconnectCancelsABindingThatIsStillWaitingForItsFrame) {
    auto* text = ModuleOf<Modules::TextModule>(OpenAndBind(GUIScreenType::Gameplay), ID::GameplayMoves);
    api->Connect(ID::GameplayMoves, moves).AddSelector<std::string>([](const int& x) {
        return std::to_string(x);
    });
    api->Disconnect(ID::GameplayMoves);
    Frames(2);
    EXPECT_EQ(text->TMP->text, "moves");
}

TEST_F(BoundModules, AMissingSelectorFailsTheBindingAndTheNextBindingTakesSelectorsAddedSince) {
    // Binding runs inside a frame, where the test cannot catch its exception, so the failure is
    // read from the log. The recorder must exist before the screen opens.
    LogRecorder log;
    Engine::Sprite picture{Engine::IconAtlasTexture, {0, 0, 1, 1}, {64, 64}};
    // The selector returning int is left out here, and the goal widget needs it to choose between
    // count and check.
    auto& goal = api->Connect(ID::Target1, moves, picture)
                     .AddSelector<std::string>([](const int& x) { return std::to_string(x) + "/20"; })
                     .AddDataSelector<Engine::Sprite>([](const Engine::Sprite& s) { return s; });
    GUIScreen* screen = OpenAndBind(GUIScreenType::Gameplay);
    auto* target = ModuleOf<Modules::TargetModule>(screen, ID::Target1);
    EXPECT_TRUE(log.Contains("Not found selector of return type int in \"Target Target1\"!"));
    EXPECT_FALSE(target->gameObject()->activeSelf()) << "a failed binding does not show its module";

    // Adding the missing selector changes the connection but does not start a new binding, so the
    // frames that follow leave the widget hidden.
    goal.AddSelector<int>([](const int& x) { return 20 - x; });
    Frames(2);
    EXPECT_FALSE(target->gameObject()->activeSelf()) << "the bound pack is a snapshot of the selectors";
    // Asking for the open screen again binds with the current selectors. With moves at 12 the new
    // selector gives 20 - 12 = 8 missing, so the count is shown and reads "12/20".
    OpenAndBind(GUIScreenType::Gameplay);
    EXPECT_TRUE(target->gameObject()->activeSelf());
    EXPECT_EQ(target->countTMP->text, "12/20");
}

// Two actions share one button. The handle passed with the second action removes that action
// alone, which is why the counts part: runs ends at 2 and others stays at 1.
TEST_F(BoundModules, ButtonFollowsCanExecuteAndRunsEveryAction) {
    int runs = 0, others = 0;
    Engine::DisposablePtr removable;
    auto& next = api->Connect(ID::WinNextLevelButton)
                     .AddAction([&] { ++runs; })
                     .AddAction([&] { ++others; }, removable);
    auto* button =
        ModuleOf<Modules::ButtonModule>(OpenAndBind(GUIScreenType::Gameplay), ID::WinNextLevelButton);

    button->button->onClick.Invoke();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(others, 1);
    removable->Dispose();
    next.SetCanExecute(false);
    EXPECT_FALSE(button->button->interactable());
    // The click is invoked on the event itself, past the button's disabled state, so it is the
    // command that has to refuse it.
    button->button->onClick.Invoke();
    EXPECT_EQ(runs, 1) << "a command that cannot execute does nothing";
    next.SetCanExecute(true);
    EXPECT_TRUE(button->button->interactable());
    button->button->onClick.Invoke();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(others, 1) << "the removed action is gone";
}

TEST_F(BoundModules, AGameHandleToADisconnectedConnectionTurnsFalse) {
    // The handle follows the lifetime of the connection, which Disconnect ends. A plain pointer or
    // reference kept here would dangle, while the handle can be tested before use.
    Engine::Ref<APIConnectionAction<>> kept(&api->Connect(ID::WinNextLevelButton));
    api->Disconnect(ID::WinNextLevelButton);
    EXPECT_FALSE(kept);
}

}  // namespace
}  // namespace VornExtensions::AutoGUI::Testing
