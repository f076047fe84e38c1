// The game's messages: their text form, value equality with agreeing hashes, the enumerations'
// names, and how DeclareAll sets up the bus (LockInput with its lock interface).
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <unordered_set>

#include "configuration/vocabulary/BoosterUseType.h"
#include "configuration/vocabulary/TutorialStep.h"
#include "configuration/vocabulary/UnfoldDirection.h"
#include "configuration/vocabulary/UnfoldMode.h"
#include "engine/signals/SignalBus.h"
#include "game/signals/Signals.h"

using namespace Stackfold;
using VornExtensions::AutoGUI::GUISignals::ILockSignal;

namespace {

// Messages only carry board objects by address and never touch them, so stand-in addresses do.
alignas(std::max_align_t) char boardObjects[4][16];
// Each pointer takes its own row of the buffer, so the four addresses differ and none is null,
// which the identity tests rely on. No Stack or GridNode was ever constructed there, so the
// pointers may be compared and printed as messages but never dereferenced.
Stack* const someStack = reinterpret_cast<Stack*>(boardObjects[0]);
Stack* const otherStack = reinterpret_cast<Stack*>(boardObjects[1]);
GridNode* const someNode = reinterpret_cast<GridNode*>(boardObjects[2]);
GridNode* const otherNode = reinterpret_cast<GridNode*>(boardObjects[3]);

struct TextCase {
    std::string text;
    std::string expected;
};

// Pins the text format: booleans print as True or False, coordinates are rounded to two decimals
// (10.126 becomes 10.13), and a pointer shows its type name or null, not its address. Empty lists
// and fieldless messages keep their brackets. OnHoldCanceled without an argument reads as
// released.
TEST(SignalsText, EachMessagePrintsItsNameAndFieldsInOrder) {
    const std::vector<TextCase> cases = {
        {Signals::LockInput(true, InputType::All, 0).ToString(),
         "LockInput { Locked = True, InputType = All, Priority = 0 }"},
        {Signals::LockInput(false, InputType::Hold, -3).ToString(),
         "LockInput { Locked = False, InputType = Hold, Priority = -3 }"},
        {Signals::SetCameraOrtho({{1, 2, 3}, {-0.5f, 0, 10.126f}}).ToString(),
         "SetCameraOrtho { Elements = [(1.00, 2.00, 3.00), (-0.50, 0.00, 10.13)] }"},
        {Signals::SetCameraOrtho().ToString(), "SetCameraOrtho { Elements = [] }"},
        {Signals::PreGameStateChange(GameState::Gameplay, GameState::PreGameplay).ToString(),
         "PreGameStateChange { NewGameState = Gameplay, PreviousGameState = PreGameplay }"},
        {Signals::PostGameStateChange(GameState::GameOverLose, GameState::Gameplay).ToString(),
         "PostGameStateChange { NewGameState = GameOverLose, PreviousGameState = Gameplay }"},
        {Signals::OnHoldPerformed(someStack).ToString(), "OnHoldPerformed { Stack = Stack }"},
        {Signals::OnHoldPerformed(nullptr).ToString(), "OnHoldPerformed { Stack = null }"},
        {Signals::OnHold({1.0f, 0.0f, -2.25f}).ToString(), "OnHold { Position = (1.00, 0.00, -2.25) }"},
        {Signals::OnHoldCanceled().ToString(), "OnHoldCanceled { Released = True }"},
        {Signals::OnHoldCanceled(false).ToString(), "OnHoldCanceled { Released = False }"},
        {Signals::OnTapNotOnGridNode(someNode).ToString(), "OnTapNotOnGridNode { gridNode = GridNode }"},
        {Signals::OnTapNotOnGridNode(nullptr).ToString(), "OnTapNotOnGridNode { gridNode = null }"},
        {Signals::MergeStart(MatColor::Purple, 12, {0, 1, 2}).ToString(),
         "MergeStart { NodeColor = Purple, NodeCount = 12, MergePos = (0.00, 1.00, 2.00) }"},
        {Signals::BoxBreakStart({3, 0, -1}).ToString(), "BoxBreakStart { BoxPos = (3.00, 0.00, -1.00) }"},
        {Signals::ShowCombo(3).ToString(), "ShowCombo { NumberOfMerges = 3 }"},
        {Signals::LevelCreated().ToString(), "LevelCreated { }"},
        {Signals::BombMode(true).ToString(), "BombMode { BombActive = True }"},
        {Signals::BoosterUsed(BoosterType::Reshuffle).ToString(), "BoosterUsed { BoosterType = Reshuffle }"},
        {Signals::PutGroupNodeToGrid().ToString(), "PutGroupNodeToGrid { }"},
    };
    // EXPECT_EQ does not stop the loop, so one run reports every text that differs.
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

// BoosterType has names for 0 to 2 only, so 9 falls back to its number.
TEST(SignalsText, AnEnumerationValueWithoutANamePrintsItsNumber) {
    EXPECT_EQ(Signals::BoosterUsed(static_cast<BoosterType>(9)).ToString(),
              "BoosterUsed { BoosterType = 9 }");
}

// Equal messages must hash alike, and changing any one field must break equality.
template <class M>
void ExpectValueSemantics(const M& a, const M& sameAsA, const std::vector<M>& eachDiffersInOneField) {
    EXPECT_EQ(a, sameAsA);
    // Unordered containers need this: equal keys with different hashes could land in different
    // buckets and be kept twice. Hashes of unequal messages are not compared, since collisions are
    // allowed.
    EXPECT_EQ(std::hash<M>{}(a), std::hash<M>{}(sameAsA));
    for (const M& other : eachDiffersInOneField) EXPECT_NE(a, other) << other.ToString();
}

// Each list of variants changes a single field of the first message, so an operator that skips a
// field fails on the variant for it. A message that gains a field needs one more variant here.
TEST(SignalsEquality, MessagesCompareByEveryFieldAndHashAgrees) {
    ExpectValueSemantics(
        Signals::LockInput(true, InputType::Tap, 2), Signals::LockInput(true, InputType::Tap, 2),
        {Signals::LockInput(false, InputType::Tap, 2), Signals::LockInput(true, InputType::All, 2),
         Signals::LockInput(true, InputType::Tap, 3)});
    // The last variant moves only z, from 3 to 4, so the position has to be compared to its last
    // component.
    ExpectValueSemantics(
        Signals::MergeStart(MatColor::Red, 5, {1, 2, 3}), Signals::MergeStart(MatColor::Red, 5, {1, 2, 3}),
        {Signals::MergeStart(MatColor::Blue, 5, {1, 2, 3}), Signals::MergeStart(MatColor::Red, 6, {1, 2, 3}),
         Signals::MergeStart(MatColor::Red, 5, {1, 2, 4})});
    ExpectValueSemantics(Signals::PreGameStateChange(GameState::Menu, GameState::Gameplay),
                         Signals::PreGameStateChange(GameState::Menu, GameState::Gameplay),
                         {Signals::PreGameStateChange(GameState::Gameplay, GameState::Gameplay),
                          Signals::PreGameStateChange(GameState::Menu, GameState::Menu)});
    // One variant repeats the same point and the other changes a component, so both the length and
    // the contents of the list must count.
    ExpectValueSemantics(
        Signals::SetCameraOrtho({{1, 2, 3}}), Signals::SetCameraOrtho({{1, 2, 3}}),
        {Signals::SetCameraOrtho({{1, 2, 3}, {1, 2, 3}}), Signals::SetCameraOrtho({{1, 2, 0}})});
    // Negative and positive zero compare equal but have different bits, so a hash taken over the
    // raw bytes would disagree for these two messages.
    ExpectValueSemantics(Signals::OnHold({0.0f, 0.0f, 0.0f}), Signals::OnHold({-0.0f, 0.0f, -0.0f}),
                         {Signals::OnHold({0.0f, 0.1f, 0.0f})});
}

// The pointer itself is the value: two addresses differ whatever lies behind them, and null
// differs from a real address.
TEST(SignalsEquality, ReferencesCompareByIdentity) {
    ExpectValueSemantics(Signals::OnHoldPerformed(someStack), Signals::OnHoldPerformed(someStack),
                         {Signals::OnHoldPerformed(otherStack), Signals::OnHoldPerformed(nullptr)});
    ExpectValueSemantics(Signals::OnTapNotOnGridNode(someNode), Signals::OnTapNotOnGridNode(someNode),
                         {Signals::OnTapNotOnGridNode(otherNode)});
}

// A set uses both the hash and equality. Two fieldless messages collapse into one key, and of the
// three locks the two identical ones merge, which leaves 2.
TEST(SignalsEquality, FieldlessMessagesAreAllEqualAndWorkAsSetKeys) {
    std::unordered_set<Signals::PutGroupNodeToGrid> set;
    set.insert(Signals::PutGroupNodeToGrid());
    set.insert(Signals::PutGroupNodeToGrid{});
    EXPECT_EQ(set.size(), 1u);

    std::unordered_set<Signals::LockInput> locks{Signals::LockInput(true, InputType::All, 0),
                                                 Signals::LockInput(true, InputType::All, 0),
                                                 Signals::LockInput(false, InputType::All, 0)};
    EXPECT_EQ(locks.size(), 2u);
}

TEST(SignalsEquality, LockInputReadsItsLockThroughTheInterface) {
    const Signals::LockInput lock(true, InputType::Hold, 1);
    const ILockSignal& asInterface = lock;
    EXPECT_TRUE(asInterface.GetLocked());
    // The temporary message lives until the end of the full expression, so the interface reference
    // is still valid when GetLocked runs.
    EXPECT_FALSE(static_cast<const ILockSignal&>(Signals::LockInput(false, InputType::All, 0)).GetLocked());
}

// The names must be given in value order, starting at 0 and without gaps, because each value is
// taken from the position in the list. Each one is checked both ways, from value to name and from
// name to value.
template <class E>
void ExpectNamesRoundTrip(std::initializer_list<const char*> names) {
    int value = 0;
    for (const char* name : names) {
        const E e = static_cast<E>(value++);
        EXPECT_EQ(ToString(e), name);
        EXPECT_EQ(Parse<E>(name), e);
    }
    EXPECT_FALSE(Parse<E>("").has_value());
    // After the loop value equals the number of names, for example 3 for InputType, where the
    // valid values are 0 to 2. A new enumerator added at the end but not listed here therefore
    // makes this check fail.
    EXPECT_FALSE(FromNumber<E>(value).has_value());
    EXPECT_FALSE(FromNumber<E>(-1).has_value());
}

// These lists also pin the numbers behind the names: reordering an enumeration breaks the test
// even if all its names remain. In MatColor, None is 0 and Box is 7, so 8 must be refused.
TEST(SignalsEnumerations, NamesMatchTheirValues) {
    ExpectNamesRoundTrip<GameState>({"SplashScreen", "Settings", "PreGameplay", "Gameplay", "Pause", "Menu",
                                     "GameOverWin", "GameOverLose"});
    ExpectNamesRoundTrip<InputType>({"All", "Tap", "Hold"});
    ExpectNamesRoundTrip<MatColor>({"None", "Blue", "Green", "Red", "Yellow", "Purple", "Rainbow", "Box"});
    ExpectNamesRoundTrip<UnfoldMode>({"Random", "Closest", "OneDirection", "OneDirectionAndFall",
                                      "OneDirectionAndStack", "OneDirectionAndStackAndFall"});
    ExpectNamesRoundTrip<UnfoldDirection>({"Up", "Down", "Left", "Right", "Static"});
    ExpectNamesRoundTrip<BoosterType>({"None", "Bomb", "Reshuffle"});
    ExpectNamesRoundTrip<BoosterUseType>({"Infinity", "FromProgress", "Coins"});
    ExpectNamesRoundTrip<TutorialStep>({"None", "Input", "MergeAndCollect", "Bomb", "Reshuffle", "Box"});
    EXPECT_FALSE(Parse<MatColor>("blue").has_value());  // names are case-sensitive
}

class DeclaredBus : public ::testing::Test {
protected:
    // The bus is declared further down, but members are constructed before the constructor body
    // runs, so DeclareAll gets a finished bus. GoogleTest builds a new fixture for each test, so
    // no subscription carries over.
    DeclaredBus() { Signals::DeclareAll(bus); }
    Engine::SignalBus bus;
};

// The messages are listed by hand, so a new one needs its own line here. LockInput is fired twice,
// once as itself and once as its interface, because those are separate routes on the bus. Null
// pointers and default-built messages are enough, as nobody is subscribed to read them.
TEST_F(DeclaredBus, EveryMessageMayBeFiredWithoutSubscribers) {
    EXPECT_NO_THROW({
        bus.Fire(Signals::SetCameraOrtho());
        bus.Fire(Signals::LockInput(true, InputType::All, 0));
        bus.FireAs<ILockSignal>(Signals::LockInput(false, InputType::All, 0));
        bus.Fire(Signals::PreGameStateChange(GameState::Gameplay, GameState::Menu));
        bus.Fire(Signals::PostGameStateChange(GameState::Gameplay, GameState::Menu));
        bus.Fire(Signals::OnHoldPerformed(nullptr));
        bus.Fire(Signals::OnHold());
        bus.Fire<Signals::OnHoldCanceled>();
        bus.Fire(Signals::OnTapNotOnGridNode(nullptr));
        bus.Fire(Signals::MergeStart());
        bus.Fire(Signals::BoxBreakStart());
        bus.Fire(Signals::ShowCombo(2));
        bus.Fire<Signals::LevelCreated>();
        bus.Fire(Signals::BombMode(false));
        bus.Fire(Signals::BoosterUsed(BoosterType::Bomb));
        bus.Fire<Signals::PutGroupNodeToGrid>();
    });
}

// Both subscribers write to the same list, so an unwanted delivery would show up as an extra
// entry. The type named when firing picks the receivers, not the type of the object: the same
// LockInput reaches the interface subscriber through FireAs and the concrete one through Fire.
TEST_F(DeclaredBus, LockInputFiredAsTheInterfaceReachesOnlyInterfaceSubscribers) {
    std::vector<std::string> seen;
    auto concrete =
        bus.Subscribe<Signals::LockInput>([&](const Signals::LockInput& m) { seen.push_back(m.ToString()); });
    auto viaInterface = bus.Subscribe<ILockSignal>([&](const ILockSignal& m) {
        seen.push_back(m.GetLocked() ? "interface locked" : "interface unlocked");
    });

    bus.FireAs<ILockSignal>(Signals::LockInput(false, InputType::All, 0));
    EXPECT_EQ(seen, std::vector<std::string>{"interface unlocked"});

    // Emptied so that the second check sees only what the plain Fire delivers.
    seen.clear();
    bus.Fire(Signals::LockInput(true, InputType::All, 0));
    EXPECT_EQ(seen, std::vector<std::string>{"LockInput { Locked = True, InputType = All, Priority = 0 }"});
}

// A handler may take the message or no argument at all; both kinds share one order. The merge
// gives 1 from the first handler and 7, its NodeCount, from the second, then the lock adds 99. The
// lock handler must stay silent during the merge, or 99 would come earlier.
TEST_F(DeclaredBus, DeliveryIsImmediateAndInSubscriptionOrder) {
    std::vector<int> order;
    auto first = bus.Subscribe<Signals::MergeStart>([&] { order.push_back(1); });
    auto second = bus.Subscribe<Signals::MergeStart>(
        [&](const Signals::MergeStart& m) { order.push_back(m.NodeCount); });
    auto lock = bus.Subscribe<Signals::LockInput>([&] { order.push_back(99); });
    bus.Fire(Signals::MergeStart(MatColor::Blue, 7, {}));
    bus.Fire(Signals::LockInput(true, InputType::All, 0));
    EXPECT_EQ(order, (std::vector<int>{1, 7, 99}));
    // The order is already complete with no step to flush the bus in between, and nothing may be
    // left waiting in the queue.
    EXPECT_EQ(bus.QueuedCount(), 0u);
}

}  // namespace
