// What each module does with a binding: the selectors it asks for by result type, the widgets it
// drives on each value, and its failures. Modules are bound directly with hand-made packs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "collections/ArgumentExceptions.h"
#include "engine/reactive/ReactiveCommand.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/render/scene/Camera.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/vorn/auto_gui/GuiTestSupport.h"
#include "vorn/auto_gui/modules/BoosterButtonModule.h"
#include "vorn/auto_gui/modules/InputReciveModule.h"
#include "vorn/auto_gui/modules/OnOffModule.h"
#include "vorn/auto_gui/modules/PositionFitModule.h"
#include "vorn/auto_gui/modules/ProgressbarModule.h"
#include "vorn/auto_gui/modules/SliderReciveModule.h"
#include "vorn/auto_gui/modules/StagesModule.h"
#include "vorn/auto_gui/modules/SwipeDetectionModule.h"
#include "vorn/auto_gui/modules/TargetModule.h"
#include "vorn/auto_gui/modules/ToggleReciveModule.h"

namespace VornExtensions::AutoGUI::Testing {
namespace {

using Engine::ReactiveProperty;
using Engine::UI::UiBuilder;
using Modules::DataPack;

// Wraps a callable in a selector and hands it back under the type that knows only T, so selectors
// with different results fit in one list. R survives in the object's real type, which is what a
// look-up by result type has to match. Callers spell out both T and R, because a lambda is not a
// std::function and R could not be deduced from it.
template <class T, class R>
std::shared_ptr<const APISelector<T>> Selector(std::function<R(const T&)> f) {
    return std::make_shared<APISelector<T, R>>(std::move(f));
}

// A pack over `value` with the given selector lists, as the registry builds it for a module.
template <class T, class E>
DataPack<T, E> Pack(const ReactiveProperty<T>& value, E extra,
                    std::vector<std::shared_ptr<const APISelector<T>>> selectors,
                    std::vector<std::shared_ptr<const APISelector<E>>> dataSelectors,
                    const std::string& name = "Module") {
    // The pack receives the addresses of two lists that are parameters of this function and end
    // when it returns, while callers go on to use the pack. The helper therefore relies on the
    // constructor taking what it needs from the lists before it returns.
    return DataPack<T, E>(ShareObservable(value), std::move(extra), &selectors, &dataSelectors, name);
}

// Shared base of the widget tests. The world comes from GuiFixture; this class adds one screen
// builder per test, created on first use, so a test that handles nothing but packs builds no
// screen.
class ModuleTest : public GuiFixture {
protected:
    // A screen to build widgets on, so they are laid out like in a game screen.
    GUIScreenBuilder& Builder() {
        // Later calls return the same builder, so all widgets of a test land under one "Screen"
        // object. Creating a second builder here would spread them over separate screens.
        if (!builder)
            builder = std::make_unique<GUIScreenBuilder>(*world.CreateGameObject("Screen"),
                                                         GUIScreenType::Gameplay);
        return *builder;
    }
    std::unique_ptr<GUIScreenBuilder> builder;
};

// With the value 2 the long selector gives 20 and the string look-up gives "first", although a
// second string selector follows it in the list. The order of the list is thus part of the
// contract for duplicates, and no numeric conversion is tried between result types.
TEST_F(ModuleTest, SelectorsAreFoundByTheirExactResultTypeAndTheFirstOneWins) {
    ReactiveProperty<int> value{2};
    auto pack = Pack<int, int>(value, 0,
                               {Selector<int, long>([](const int& x) { return x * 10L; }),
                                Selector<int, std::string>([](const int&) { return std::string("first"); }),
                                Selector<int, std::string>([](const int&) { return std::string("second"); })},
                               {}, "Coins Label");
    EXPECT_EQ(pack.GetSelector<std::string>()(2), "first");
    EXPECT_EQ(pack.GetSelector<long>()(2), 20);
    try {
        // The result is not used, as the look-up itself must throw. The failure text carries the
        // requested type and the name given to the pack, here "Coins Label".
        pack.GetSelector<int>();
        // FAIL returns from the test at once, so reaching it cannot be mistaken for the expected
        // exception.
        FAIL() << "an int selector was never added: a long one does not count";
    } catch (const Exceptions::GUIException& failure) {
        EXPECT_STREQ(failure.what(), "Not found selector of return type int in \"Coins Label\"!");
    }
}

// One value for the goal widget and what it must show. A single flag is enough because the count
// label and the completed icon are checked as exact opposites.
struct TargetCase {
    const char* name;
    int missing;
    bool countShown;
};

class TargetCounts : public ModuleTest, public ::testing::WithParamInterface<TargetCase> {};

// The two value selectors play different parts: the string one supplies the label text and the int
// one the number that decides between count and check. With 1 missing the label reads 19/20. With
// -3 missing the check must appear, although the string selector would give 23/20.
TEST_P(TargetCounts, ShowTheCountWhileSomethingIsMissingAndTheCheckOtherwise) {
    auto* target = Builder().Target(Builder().Content(), ID::Target1);
    Engine::Sprite picture{Engine::IconAtlasTexture, {0.1f, 0.1f, 0.2f, 0.2f}, {64, 64}};
    ReactiveProperty<int> missing{GetParam().missing};
    auto binding = target->Connect(Pack<int, Engine::Sprite>(
        missing, picture,
        {Selector<int, std::string>([](const int& x) { return std::to_string(20 - x) + "/20"; }),
         Selector<int, int>([](const int& x) { return x; })},
        {Selector<Engine::Sprite, Engine::Sprite>([](const Engine::Sprite& s) { return s; })}));

    // The picture comes from the extra data through the data selector, not from the value, so it
    // must be in place for each case, completed or not.
    EXPECT_EQ(target->image->sprite, picture);
    EXPECT_EQ(target->countTMP->enabled(), GetParam().countShown);
    EXPECT_EQ(target->completedIcon->activeSelf(), !GetParam().countShown);
    // The label text is compared just where the label is visible; what a hidden label holds is
    // left open.
    if (GetParam().countShown) {
        EXPECT_EQ(target->countTMP->text, std::to_string(20 - GetParam().missing) + "/20");
    }
}

// The cases sit on both sides of zero: 1 still counts as missing, while 0 and the overshoot -3
// count as done. A test for equality with zero in the module would pass the first two and break on
// the third.
INSTANTIATE_TEST_SUITE_P(Modules, TargetCounts,
                         ::testing::Values(TargetCase{"NothingMissing", 0, false},
                                           TargetCase{"OneMissing", 1, true},
                                           TargetCase{"Overshot", -3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Starting from 0 puts the widget in its completed state first, so the change to 4 has to undo
// both halves: the label comes back and the icon goes. A module that could switch in one direction
// alone would still pass the parameterized cases above.
TEST_F(ModuleTest, TargetGoesBackToTheCountWhenItIsMissingAgain) {
    auto* target = Builder().Target(Builder().Content(), ID::Target1);
    ReactiveProperty<int> missing{0};
    // The empty braces make a default sprite. A data selector for it is still supplied, since
    // asking a pack for a selector it lacks throws.
    auto binding = target->Connect(Pack<int, Engine::Sprite>(
        missing, {},
        {Selector<int, std::string>([](const int& x) { return std::to_string(x); }),
         Selector<int, int>([](const int& x) { return x; })},
        {Selector<Engine::Sprite, Engine::Sprite>([](const Engine::Sprite& s) { return s; })}));
    missing.SetValue(4);
    EXPECT_TRUE(target->countTMP->enabled());
    EXPECT_FALSE(target->completedIcon->activeSelf());
    EXPECT_EQ(target->countTMP->text, "4");
}

// The three ways a stage marker can look, in the order a player passes through them from right to
// left. Tests compare lists of these instead of checking the objects of each marker one by one.
enum class Look { Complete, Actual, Next };

struct StageCase {
    const char* name;
    int current;
    std::vector<Look> expected;
};

class StageMarks : public ModuleTest, public ::testing::WithParamInterface<StageCase> {};

// Completed is looked at first, so it wins if both objects were active. Next is the fallback for a
// marker with neither object active; it is not confirmed by an object of its own.
Look LookOf(const Modules::Helpers::StageHelper& stage) {
    if (stage.completed->activeSelf()) return Look::Complete;
    return stage.actual->activeSelf() ? Look::Actual : Look::Next;
}

// Four markers are built but the extra data announces three stages, which leaves the last one to
// be hidden. Stage indices start at 0: with current 1, index 0 is Complete, index 1 is Actual and
// index 2 is Next.
TEST_P(StageMarks, MarkStagesBeforeTheCurrentCompleteAndAfterItNext) {
    auto* stages = Builder().Stages(Builder().Content(), ID::GameplayStages, 4);
    ReactiveProperty<int> current{GetParam().current};
    auto binding = stages->Connect(Pack<int, Modules::Helpers::StageAdditionalData>(
        current, Modules::Helpers::StageAdditionalData(3),
        {Selector<int, int>([](const int& x) { return x; })},
        {Selector<Modules::Helpers::StageAdditionalData, int>(
            [](const Modules::Helpers::StageAdditionalData& d) { return d.StagesCount; })}));

    std::vector<Look> looks;
    // The loop covers the three announced stages; the fourth marker is spare and gets its own
    // check below.
    for (int i = 0; i < 3; ++i) looks.push_back(LookOf(*stages->stages[static_cast<size_t>(i)]));
    EXPECT_EQ(looks, GetParam().expected);
    EXPECT_FALSE(stages->stages[3]->gameObject()->activeSelf())
        << "markers beyond the stage count are hidden";
}

// Values outside 0 to 2 are legal input and leave no marker Actual: -1 turns all three to Next,
// and 3, one past the last index, turns all three to Complete. The value 7 must look the same as
// 3, so nothing may use the current stage as an index without a range check.
INSTANTIATE_TEST_SUITE_P(
    Modules, StageMarks,
    ::testing::Values(StageCase{"BeforeTheFirst", -1, {Look::Next, Look::Next, Look::Next}},
                      StageCase{"AtTheFirst", 0, {Look::Actual, Look::Next, Look::Next}},
                      StageCase{"InTheMiddle", 1, {Look::Complete, Look::Actual, Look::Next}},
                      StageCase{"PastTheLast", 3, {Look::Complete, Look::Complete, Look::Complete}},
                      StageCase{"FarPastTheLast", 7, {Look::Complete, Look::Complete, Look::Complete}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two markers face three stages. Here the extra data is the plain number 3, passed through an int
// data selector, which shows that the module depends on the selector's result and not on the type
// of the extra data.
TEST_F(ModuleTest, StagesFailWhenTheTemplateHasFewerMarkersThanStagesAndShowNone) {
    auto* stages = Builder().Stages(Builder().Content(), ID::GameplayStages, 2);
    ReactiveProperty<int> current{0};
    try {
        // Connect throws before the variable is initialized, so there is no binding to release and
        // the catch block sees the widget as the failed call left it.
        auto binding =
            stages->Connect(Pack<int, int>(current, 3, {Selector<int, int>([](const int& x) { return x; })},
                                           {Selector<int, int>([](const int& n) { return n; })}));
        FAIL() << "expected the stage count failure";
    } catch (const std::exception& failure) {
        EXPECT_STREQ(failure.what(), "Stages count in gui is less than recived stages!");
    }
    // A failed binding must not leave a partial row behind: both existing markers have to be
    // hidden, although each of them would have had a stage to show.
    for (const auto& stage : stages->stages) EXPECT_FALSE(stage->gameObject()->activeSelf());
}

// With nothing in objectsToControll the module falls back to the object it sits on. The extra
// value false is a filler, as the pack type needs some extra data and no data selector reads it.
TEST_F(ModuleTest, OnOffWithoutObjectsSwitchesItsOwnObject) {
    auto* onOff = Builder().OnOff(Builder().Content(), ID::TutorialFrameOnOff, "Frame");
    ReactiveProperty<bool> shown{false};
    auto binding = onOff->Connect(
        Pack<bool, bool>(shown, false, {Selector<bool, bool>([](const bool& v) { return v; })}, {}));
    EXPECT_FALSE(onOff->gameObject()->activeSelf()) << "it hides itself";
    // The object is inactive when this change arrives, so the subscription must not depend on the
    // object being active. Otherwise a module that hid itself could not come back.
    shown.SetValue(true);
    EXPECT_TRUE(onOff->gameObject()->activeSelf()) << "and shows itself again while bound";
}

TEST_F(ModuleTest, OnOffSwitchesTheListedObjectsSkippingDestroyedOnes) {
    auto* onOff = Builder().OnOff(Builder().Content(), ID::TutorialFrameOnOff, "Frame");
    Engine::GameObject* a = world.CreateGameObject("A");
    Engine::GameObject* gone = world.CreateGameObject("Gone");
    Engine::GameObject* b = world.CreateGameObject("B");
    onOff->objectsToControll = {a, gone, b};
    // The object is destroyed after it was listed, so at Connect the list holds a dead entry
    // between two live ones. Checking b as well as a shows that the loop goes on past the gap.
    world.DestroyImmediate(gone);
    ReactiveProperty<bool> shown{true};
    // The selector inverts the value, so true must switch the objects off. This proves the module
    // acts on the selector's result and not on the raw value.
    auto binding = onOff->Connect(
        Pack<bool, bool>(shown, false, {Selector<bool, bool>([](const bool& v) { return !v; })}, {}));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(onOff->gameObject()->activeSelf()) << "with a list, the module's own object stays as it is";
}

TEST_F(ModuleTest, ProgressbarRestartsItsGlideFromWhereTheSliderIsWhenANewValueArrives) {
    auto* bar = Builder().Progressbar(Builder().Content(), ID::GameplayProgressbar);
    ReactiveProperty<float> progress{0.5f};
    auto binding = bar->Connect(
        Pack<float, float>(progress, 0, {Selector<float, float>([](const float& v) { return v; })}, {}));
    Frames(6);  // 0.1 s of the 0.2 s glide
    const float midway = bar->slider->value();
    // Both bounds are strict: at 0 the glide would not have started, and at 0.5 the slider would
    // have jumped to its target instead of gliding.
    ASSERT_GT(midway, 0.0f);
    ASSERT_LT(midway, 0.5f);

    progress.SetValue(1.0f);
    // No frame has run since the change, so the slider may not have moved yet.
    EXPECT_FLOAT_EQ(bar->slider->value(), midway) << "the interrupted glide stops where it is";
    Frames(1);
    EXPECT_GT(bar->slider->value(), midway);
    EXPECT_LT(bar->slider->value(), 1.0f);
    // Together with the frame above this makes 14 frames. Six frames are 0.1 s, so 14 are about
    // 0.23 s, just past the 0.2 s a glide takes.
    Frames(13);
    EXPECT_FLOAT_EQ(bar->slider->value(), 1.0f);
}

TEST_F(ModuleTest, ProgressbarHiddenMidGlideStopsGliding) {
    auto* bar = Builder().Progressbar(Builder().Content(), ID::GameplayProgressbar);
    ReactiveProperty<float> progress{1.0f};
    auto binding = bar->Connect(
        Pack<float, float>(progress, 0, {Selector<float, float>([](const float& v) { return v; })}, {}));
    Frames(3);
    // Called directly while the binding is still held, so it is this call and not the end of the
    // subscriptions that has to stop the glide and hide the object.
    bar->OnDisconnected();
    const float stopped = bar->slider->value();
    // Twenty frames are about 0.33 s, longer than a whole glide, so one that was still running
    // would have reached 1 by now.
    Frames(20);
    EXPECT_FLOAT_EQ(bar->slider->value(), stopped);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
}

// The booster as the game publishes it: price as the value, the booster as extra data.
struct FakeBooster {
    // Counted from 0, as the label adds one: 2 is shown as "Level 3". The comparison with
    // currentLevel uses the raw number.
    int unlockLevel = 2;
    // The unsigned type keeps this property apart from owned. Look-ups go by exact result type and
    // the first match wins, so two ReactiveProperty<int>* selectors would leave one of the two
    // unreachable.
    ReactiveProperty<std::uint32_t> currentLevel{0};
    ReactiveProperty<int> owned{0};
    ReactiveProperty<bool> locked{true};
    // The tests show the arrow at 1 and hide it at 0 and at the starting -1.
    ReactiveProperty<float> showArrow{-1};
    ReactiveProperty<char16_t> help{u'a'};
    ReactiveProperty<std::string> refusal{""};
};

// Binds one booster button completely before each test: the command through ActionConnect, then
// the price and the booster through Connect. The tests change a property and read the panels
// straight away, without running a frame, so the module has to react inside the notification.
class BoosterButton : public ModuleTest {
protected:
    BoosterButton() {
        module = Builder().BoosterButton(Builder().Content(), ID::Booster1, "bomb");
        actionSide = module->ActionConnect(command);
        using B = FakeBooster*;
        // The extra data is a pointer, and all selectors but the first return addresses of the
        // booster's own properties. That lets the module subscribe to them, so later changes to
        // the fake reach the widget without a new Connect.
        valueSide = module->Connect(Pack<int, B>(
            price, &booster, {Selector<int, int>([](const int& p) { return p; })},
            {Selector<B, int>([](const B& b) { return b->unlockLevel; }),
             Selector<B, ReactiveProperty<int>*>([](const B& b) { return &b->owned; }),
             Selector<B, ReactiveProperty<bool>*>([](const B& b) { return &b->locked; }),
             Selector<B, ReactiveProperty<std::uint32_t>*>([](const B& b) { return &b->currentLevel; }),
             Selector<B, ReactiveProperty<float>*>([](const B& b) { return &b->showArrow; }),
             Selector<B, ReactiveProperty<char16_t>*>([](const B& b) { return &b->help; }),
             Selector<B, ReactiveProperty<std::string>*>([](const B& b) { return &b->refusal; })}));
    }
    bool Active(const Engine::Ref<Engine::GameObject>& object) const { return object->activeSelf(); }

    // Declaration order matters from here on. The command is built from canExecute and must follow
    // it. The two binding handles come last, so they are destroyed first, while the booster, the
    // price and the command they are bound to still exist.
    FakeBooster booster;
    ReactiveProperty<int> price{25};
    ReactiveProperty<bool> canExecute{true};
    Engine::ReactiveCommand<> command{canExecute};
    Modules::BoosterButtonModule* module = nullptr;
    Modules::CompositeDisposablePtr actionSide, valueSide;
};

// The starting state comes entirely from binding, as nothing has changed yet: unlock level 2 gives
// "Level 3" and locked starts as true. The change to false must then swap the two objects, not
// just hide one.
TEST_F(BoosterButton, ShowsUnlockLevelPriceAndLockedState) {
    EXPECT_EQ(module->levelTMP->text, "Level 3");
    EXPECT_EQ(module->priceTMP->text, "25");
    EXPECT_TRUE(Active(module->locked));
    EXPECT_FALSE(Active(module->unlocked));
    booster.locked.SetValue(false);
    EXPECT_FALSE(Active(module->locked));
    EXPECT_TRUE(Active(module->unlocked));
}

// With 0 owned the button asks for its price. Any switch to the owned count has to hide the price
// panel too, as the two are alternatives.
TEST_F(BoosterButton, OwnedBoostersReplaceThePrice) {
    EXPECT_TRUE(Active(module->pricePanel));
    EXPECT_FALSE(Active(module->ownCountPanel));
    booster.owned.SetValue(2);
    EXPECT_FALSE(Active(module->pricePanel));
    EXPECT_TRUE(Active(module->ownCountPanel));
    EXPECT_EQ(module->ownCountTMP->text, "2");
}

TEST_F(BoosterButton, OnItsUnlockLevelTheButtonIsFreeUntilTheOwnedCountDecidesThePrice) {
    // The current level now equals the booster's unlockLevel of 2, which swaps the price for the
    // free panel.
    booster.currentLevel.SetValue(2);
    EXPECT_TRUE(Active(module->infiniyPanel));
    EXPECT_FALSE(Active(module->pricePanel));
    booster.owned.SetValue(0);  // an equal value notifies nobody: the level still decides
    EXPECT_FALSE(Active(module->pricePanel));
    // Forcing a notification with the unchanged 0 makes the owned-count reaction run again, and
    // for 0 it shows the price. The level is still 2, so the outcome depends on the order of
    // notifications and not on the values alone.
    booster.owned.SetValueAndForceNotify(0);
    EXPECT_TRUE(Active(module->pricePanel)) << "whichever value notified last decides the price panel";
}

// The arrow depends on two sources, showArrow and the command's ability to execute. Each is
// switched off in turn while the other stays on, so a module that listened to one of them would
// fail.
TEST_F(BoosterButton, ArrowShowsOnlyWhileHintedAndExecutable) {
    EXPECT_FALSE(Active(module->arrowPanel));
    booster.showArrow.SetValue(1);
    EXPECT_TRUE(Active(module->arrowPanel));
    canExecute.SetValue(false);
    EXPECT_FALSE(Active(module->arrowPanel));
    EXPECT_FALSE(Active(module->activeVariant));
    EXPECT_TRUE(Active(module->inactiveVariant));
    EXPECT_FALSE(module->button->interactable());
    // The hint is still 1, so the arrow has to return without a new hint. The module must
    // therefore combine the current state of both sources whenever either one changes.
    canExecute.SetValue(true);
    EXPECT_TRUE(Active(module->arrowPanel));
    booster.showArrow.SetValue(0);
    EXPECT_FALSE(Active(module->arrowPanel));
}

// The panel is checked on both sides of the one character that opens it, so a comparison such as
// "at least b" would fail on 'c'.
TEST_F(BoosterButton, HelpPanelShowsOnlyForB) {
    EXPECT_FALSE(Active(module->helpPanel)) << "'a' hides it";
    booster.help.SetValue(u'b');
    EXPECT_TRUE(Active(module->helpPanel));
    booster.help.SetValue(u'c');
    EXPECT_FALSE(Active(module->helpPanel));
}

TEST_F(ModuleTest, ReceiveModulesFeedTheirCurrentValueThenEveryChange) {
    Engine::UI::InputField* field =
        UiBuilder::InputField(Builder().Content(), "name", Engine::UI::ContentType::Standard, "abc");
    Engine::UI::Slider* slider = UiBuilder::Slider(Builder().Content(), 0, 1, 0.25f);
    Engine::UI::Toggle* toggle = UiBuilder::Toggle(Builder().Content(), "sound", true);
    auto* input = field->gameObject()->AddComponent<Modules::InputReciveModule>();
    // The widgets are made by UiBuilder and the modules added by hand, so each module must be
    // pointed at its widget before ActionConnect reads it.
    input->inputField = field;
    auto* sliding = slider->gameObject()->AddComponent<Modules::SliderReciveModule>();
    sliding->slider = slider;
    auto* toggling = toggle->gameObject()->AddComponent<Modules::ToggleReciveModule>();
    toggling->toggle = toggle;

    std::vector<std::string> texts;
    std::vector<float> values;
    std::vector<bool> states;
    Engine::ReactiveCommand<std::string> onText;
    Engine::ReactiveCommand<float> onValue;
    Engine::ReactiveCommand<bool> onState;
    // The subscriptions must exist before ActionConnect, because binding feeds the current value
    // at once. Subscribing afterwards would lose "abc", 0.25 and true from the lists below.
    auto s1 = onText.Subscribe([&](const std::string& t) { texts.push_back(t); });
    auto s2 = onValue.Subscribe([&](const float& v) { values.push_back(v); });
    auto s3 = onState.Subscribe([&](const bool& v) { states.push_back(v); });
    auto b1 = input->ActionConnect(onText);
    auto b2 = sliding->ActionConnect(onValue);
    auto b3 = toggling->ActionConnect(onState);

    field->SetText("abcd");
    slider->SetValue(0.75f);
    toggle->SetIsOn(false);
    EXPECT_EQ(texts, (std::vector<std::string>{"abc", "abcd"}));
    // Exact comparison of floats is fine here, as 0.25 and 0.75 have exact binary forms.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.75f}));
    EXPECT_EQ(states, (std::vector<bool>{true, false}));

    // Just the text binding is ended. The subscription s1 is still alive, so the missing third
    // entry shows that the module stopped feeding the command.
    b1->Dispose();
    field->SetText("x");
    EXPECT_EQ(texts.size(), 2u) << "an ended binding feeds nothing";
}

// The command's parameter type is not checked when compiling: the call with an int command builds
// and the mismatch appears at run time. It is reported as an ArgumentException naming both command
// types, unlike the GUIException for a missing selector.
TEST_F(ModuleTest, AReceiveModuleBoundToACommandOfAnotherTypeFailsWithTheConversionText) {
    Engine::UI::InputField* field = UiBuilder::InputField(Builder().Content(), "name");
    auto* input = field->gameObject()->AddComponent<Modules::InputReciveModule>();
    input->inputField = field;
    Engine::ReactiveCommand<int> numbers;
    try {
        auto binding = input->ActionConnect(numbers);
        FAIL() << "expected the conversion failure";
    } catch (const VornExtensions::ArgumentException& failure) {
        EXPECT_STREQ(failure.what(), "Cannot convert ReactiveCommand<int> to ReactiveCommand<std::string>");
    }
}

class PositionFit : public ModuleTest, public ::testing::WithParamInterface<bool> {};

// The extra bool chooses how the point is read. When false, (1, 0, 2) is taken as it is and the
// module must stand at x 1, y 0; when true, the same point first goes through the camera. Depth is
// not compared.
TEST_P(PositionFit, PlacesTheModuleAtThePointOrItsScreenProjection) {
    // The camera has to exist before the dependencies are injected, since injection is what fills
    // mainCamera. From (0, 8, -8), turned to the origin, it has the tested point in front of it.
    Engine::GameObject* cameraObject = world.CreateGameObject("Main Camera");
    cameraObject->transform()->SetPosition({0, 8, -8});
    cameraObject->transform()->LookAt({0, 0, 0});
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    auto* fit =
        Builder().Module<Modules::PositionFitModule>(Builder().Content(), ID::PositionFitModule, "Fit");
    fit->InjectDependencies(container);
    // An assertion that stops the test, because without this camera the world-space case would
    // compare against a projection the module did not use.
    ASSERT_EQ(fit->mainCamera.Get(), camera);

    const bool worldSpace = GetParam();
    ReactiveProperty<glm::vec3> point{glm::vec3(1, 0, 2)};
    auto binding = fit->Connect(Pack<glm::vec3, bool>(
        point, worldSpace, {Selector<glm::vec3, glm::vec3>([](const glm::vec3& p) { return p; })},
        {Selector<bool, bool>([](const bool& b) { return b; })}));
    const glm::vec3 expected = worldSpace ? camera->WorldToScreenPoint(point.Value()) : point.Value();
    EXPECT_NEAR(fit->transform()->position().x, expected.x, 1e-3f);
    EXPECT_NEAR(fit->transform()->position().y, expected.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Modules, PositionFit, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "WorldSpace" : "ScreenSpace");
});

using Direction = Modules::SwipeDetectionModule::SwipeDirection;

// A drag given as its offset from the press point. The direction has meaning when swipe is true;
// the other cases leave it at its default and the test does not read it.
struct SwipeCase {
    const char* name;
    glm::vec2 move;
    bool swipe;
    Direction direction;
};

// Needs no GUI world, as Classify is a static function of two points and the screen size.
class SwipeThresholds : public ::testing::TestWithParam<SwipeCase> {};

// On 540 x 960 the thresholds are 960 / 15 = 64 and 540 / 15 = 36 pixels, both strict.
TEST_P(SwipeThresholds, ClassifyTheDrag) {
    Direction direction = Direction::Left;
    const glm::vec2 press{200, 300};
    EXPECT_EQ(Modules::SwipeDetectionModule::Classify(press, press + GetParam().move, 540, 960, direction),
              GetParam().swipe);
    if (GetParam().swipe) {
        EXPECT_EQ(direction, GetParam().direction);
    }
}

// The pairs 64 and 65, and 36 and 37, pin the strict limits. The vertical test comes first: (200,
// -100) passes both limits and is still Down. With (50, 60) the 60 stays under 64, so the 50,
// being over 36, makes it Right although the vertical part is longer.
INSTANTIATE_TEST_SUITE_P(
    Modules, SwipeThresholds,
    ::testing::Values(SwipeCase{"ExactlyTheHeightThresholdIsNoSwipe", {0, 64}, false, {}},
                      SwipeCase{"Up", {0, 65}, true, Direction::Up},
                      SwipeCase{"Down", {0, -65}, true, Direction::Down},
                      SwipeCase{"ExactlyTheWidthThresholdIsNoSwipe", {-36, 0}, false, {}},
                      SwipeCase{"Right", {37, 0}, true, Direction::Right},
                      SwipeCase{"Left", {-37, 0}, true, Direction::Left},
                      SwipeCase{"DiagonalIsVertical", {200, -100}, true, Direction::Down},
                      SwipeCase{"ShortVerticalLongHorizontal", {50, 60}, true, Direction::Right}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModuleTest, ADragOverTheSwipeAreaExecutesTheBoundCommand) {
    auto* swipe = Builder().Module<Modules::SwipeDetectionModule>(Builder().Content(),
                                                                  ID::SwipeDetectionModule, "Swipe");
    // The cast is unchecked and relies on the builder having given the module's object a
    // RectTransform.
    auto* area = static_cast<Engine::UI::RectTransform*>(swipe->transform());
    area->Stretch();
    // The image has zero alpha, so it gives the pointer something to hit without drawing over the
    // screen.
    auto* hit = swipe->gameObject()->AddComponent<Engine::UI::Image>();
    hit->color = {1, 1, 1, 0};
    Engine::ReactiveCommand<Direction> onSwipe;
    std::vector<Direction> seen;
    auto subscription = onSwipe.Subscribe([&](const Direction& d) { seen.push_back(d); });
    auto binding = swipe->ActionConnect(onSwipe);
    Frames(1);

    Drag({270, 300}, {270, 500});
    // The move is 200 across and 10 down. The small vertical part must neither turn the drag into
    // Down nor add a second entry to the list.
    Drag({100, 480}, {300, 470});
    EXPECT_EQ(seen, (std::vector<Direction>{Direction::Up, Direction::Right}));
}

}  // namespace
}  // namespace VornExtensions::AutoGUI::Testing
