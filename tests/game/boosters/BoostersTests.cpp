// Charging, refunds, bomb mode and the explosion, the reshuffle and the boosters' publication.
#include "tests/game/boosters/BoostersFixture.h"

#include "collections/KeyNotFoundException.h"
#include "configuration/ConfigurationError.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/board/Box.h"
#include "game/board/NodeVisual.h"
#include "utility/PlayerProgressHelper.h"
#include "vorn/auto_gui/modules/BoosterButtonModule.h"

namespace Stackfold::Testing {
namespace {

// A 3 x 3 board with one blue stack in the middle: enough for the bomb to be usable.
const std::string OneStack = R"([["0","0","0"],["0","1","0"],["0","0","0"]])";

// Shared set-up for the tests below. Play orders its steps so that the owned count and the coins
// are in place before the level is announced, because the boosters take their state from the
// progress at that moment.
class BoostersTest : public BoostersFixture {
protected:
    // Builds the game on a level for a player of that level with these owned bombs and coins.
    void Play(const std::string& rows, int playerLevel, int ownedBombs = 0, int coins = 0) {
        // This has to come first: Progress() goes through gameManager, which stays null until
        // BuildGame creates it.
        BuildGame();
        Progress().HammerBoostersCount.SetValue(ownedBombs);
        Progress().Coins.SetValue(coins);
        // StartLevel stores the player level, loads the rows, fires LevelCreated and runs half a
        // second, so a test begins with the dock filled and the start-up messages already sent.
        StartLevel(LevelJson(rows), playerLevel);
    }
};

// One way of paying for the bomb: the progress before the press, then whether the bomb arms and
// what is left afterwards. The four sources are tried in order: free on the unlock level, an owned
// bomb, coins, refusal.
struct ChargeCase {
    const char* name;
    int playerLevel;
    int owned;
    int coins;
    bool used;
    int ownedAfter;
    int coinsAfter;
    // Compared only when used is true; the rows that expect a refusal carry Infinity as a filler.
    BoosterUseType useType;
};

// Joins the booster scene with googletest's parameter source, so each row gets a freshly built
// game and no charge carries over to the next row.
class BombCharging : public BoostersTest, public ::testing::WithParamInterface<ChargeCase> {};

// The bomb unlocks at level 3 and costs 120 coins.
INSTANTIATE_TEST_SUITE_P(
    Cases, BombCharging,
    ::testing::Values(ChargeCase{"FreeOnTheUnlockLevel", 3, 2, 500, true, 2, 500, BoosterUseType::Infinity},
                      ChargeCase{"OwnedBoosterBeforeCoins", 4, 2, 500, true, 1, 500,
                                 BoosterUseType::FromProgress},
                      ChargeCase{"ExactPrice", 4, 0, 120, true, 0, 0, BoosterUseType::Coins},
                      ChargeCase{"OneCoinShort", 4, 0, 119, false, 0, 119, BoosterUseType::Infinity},
                      // A padlocked booster neither acts nor charges, however it could be paid for.
                      ChargeCase{"BelowTheUnlockLevelWithAnOwnedBooster", 1, 1, 500, false, 1, 500,
                                 BoosterUseType::Infinity}),
    [](const auto& info) { return std::string(info.param.name); });

// Level 4 is past the free level and no bomb is owned, so only coins are left, and 119 is one
// short of the price of 120. The expected text is built from the price first and the player's
// coins second.
TEST_F(BoostersTest, ABoosterThatCannotBePaidSaysThePriceAndHowCoinsAreEarned) {
    Play(OneStack, 4, 0, 119);
    PressBomb();
    EXPECT_TRUE(gameManager->CoinsNeededShown.Value());
    EXPECT_EQ(gameManager->CoinsNeededMessage.Value(), GameManager::CoinsNeededText(120, 119));
}

TEST_P(BombCharging, PaysFromTheFirstSourceThatCovers) {
    const ChargeCase& c = GetParam();
    Play(OneStack, c.playerLevel, c.owned, c.coins);
    // Subscribing after Play keeps the messages of the level start out of the list, so the
    // comparisons below can demand an exact match.
    Journal journal(bus);

    PressBomb();

    // A single flag drives both outcomes: a paid press arms the bomb and fires exactly one
    // message, while a refused one leaves the mode off and fires none. The counts are compared
    // either way, so a refusal that still charged would be caught.
    EXPECT_EQ(boostersManager->IsBombModeActive(), c.used);
    EXPECT_EQ(Progress().HammerBoostersCount.Value(), c.ownedAfter);
    EXPECT_EQ(Progress().Coins.Value(), c.coinsAfter);
    if (c.used) {
        EXPECT_EQ(boostersManager->LastBoosterUseType(), c.useType);
        EXPECT_EQ(journal.entries, std::vector<std::string>{"BombMode on"});
        EXPECT_EQ(Bomb()->HelpPanelVisible.Value(), Booster::ShowHelpPanel);
    } else {
        EXPECT_TRUE(journal.entries.empty());
    }
}

// The player could also pay with one owned bomb or 500 coins, so unchanged counts after three
// rounds prove that the free use is chosen before both.
TEST_F(BoostersTest, TheUnlockLevelIsFreeEveryTimeAndShowsTheArrow) {
    Play(OneStack, 3, 1, 500);
    for (int i = 0; i < 3; ++i) {
        PressBomb();
        ASSERT_TRUE(boostersManager->IsBombModeActive());
        // Each round has to disarm the bomb, since a press while it is armed is ignored and the
        // next round would then test nothing.
        PressCancel();
    }
    EXPECT_EQ(Progress().HammerBoostersCount.Value(), 1);
    EXPECT_EQ(Progress().Coins.Value(), 500);
    EXPECT_FLOAT_EQ(Bomb()->ShowArrow.Value(), 1.0f);
}

// Holds only the starting progress. The same numbers are the expected result, because a press
// followed by Cancel has to end where it began.
struct RefundCase {
    const char* name;
    int owned;
    int coins;
    int playerLevel;
};

// Three rows cover the three ways to pay: level 3 is free, level 4 with two bombs takes an owned
// one, and level 4 with none takes 120 of the 200 coins.
class BombRefund : public BoostersTest, public ::testing::WithParamInterface<RefundCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, BombRefund,
                         ::testing::Values(RefundCase{"Free", 2, 500, 3},
                                           RefundCase{"FromOwnedCount", 2, 500, 4},
                                           RefundCase{"FromCoins", 0, 200, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(BombRefund, CancelGivesBackExactlyWhatWasPaid) {
    const RefundCase& c = GetParam();
    Play(OneStack, c.playerLevel, c.owned, c.coins);
    PressBomb();
    ASSERT_TRUE(boostersManager->IsBombModeActive());
    // Created once the bomb is armed, so "BombMode on" is not in the list and only what Cancel
    // fires is compared.
    Journal journal(bus);

    PressCancel();

    EXPECT_FALSE(boostersManager->IsBombModeActive());
    EXPECT_EQ(Progress().HammerBoostersCount.Value(), c.owned);
    EXPECT_EQ(Progress().Coins.Value(), c.coins);
    EXPECT_EQ(Bomb()->HelpPanelVisible.Value(), Booster::HideHelpPanel);
    // Cancelling is not a use: no BoosterUsed, and the board is untouched.
    EXPECT_EQ(journal.entries, std::vector<std::string>{"BombMode off"});
    // The blue stack in the middle still has its one block.
    EXPECT_EQ(CountAt(1, 1), 1);
}

// Retry and the next level throw away the board the bomb was aimed at: the armed bomb is cancelled
// with the same refund as its Cancel button, and the new level starts outside bomb mode.
struct LevelChangeCase {
    const char* name;
    int playerLevel;
    int owned;
    int coins;
    // The same number as playerLevel plays a retry; one higher plays moving on. From level 4 the
    // next is 5, where the reshuffle unlocks too, and the bomb's refund must not be affected by
    // that.
    int nextPlayerLevel;
};

// The rows pair each way of paying with a retry, and the two charged ways also with the next
// level.
class BombAcrossLevels : public BoostersTest, public ::testing::WithParamInterface<LevelChangeCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, BombAcrossLevels,
                         ::testing::Values(LevelChangeCase{"FreeThenRetry", 3, 2, 500, 3},
                                           LevelChangeCase{"OwnedThenRetry", 4, 2, 500, 4},
                                           LevelChangeCase{"CoinsThenRetry", 4, 0, 200, 4},
                                           LevelChangeCase{"OwnedThenNextLevel", 4, 2, 500, 5},
                                           LevelChangeCase{"CoinsThenNextLevel", 4, 0, 200, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(BombAcrossLevels, ANewLevelCancelsTheArmedBombAndRefundsIt) {
    const LevelChangeCase& c = GetParam();
    Play(OneStack, c.playerLevel, c.owned, c.coins);
    PressBomb();
    ASSERT_TRUE(boostersManager->IsBombModeActive());
    // The flag exists in two places, the boosters manager and the stack manager. Both are checked
    // before and after, because a stack manager left in bomb mode would treat the player's next
    // touch as a blast.
    ASSERT_TRUE(stacks->IsBombMode());
    Journal journal(bus);

    // The old board and dock are cleared before the new level is loaded. Cancel is not pressed
    // here, so the single "BombMode off" expected below has to come from the level change itself.
    grid->Dispose();
    stacks->Dispose();
    StartLevel(LevelJson(OneStack), c.nextPlayerLevel);

    EXPECT_FALSE(boostersManager->IsBombModeActive());
    EXPECT_FALSE(stacks->IsBombMode()) << "the new board answers the pointer as usual";
    EXPECT_EQ(Progress().HammerBoostersCount.Value(), c.owned);
    EXPECT_EQ(Progress().Coins.Value(), c.coins);
    EXPECT_EQ(Bomb()->HelpPanelVisible.Value(), Booster::HideHelpPanel);
    EXPECT_EQ(journal.entries, std::vector<std::string>{"BombMode off"});

    // A late Cancel finds nothing armed. In the coin rows the balance went 200, 80, 200; a second
    // refund would show as 320.
    PressCancel();
    EXPECT_EQ(Progress().HammerBoostersCount.Value(), c.owned) << "refunded once only";
    EXPECT_EQ(Progress().Coins.Value(), c.coins);
}

// Level 6 is above both unlock levels, so neither booster is locked or free, and any cancel or
// refund made without an armed bomb would show in the counts or the journal.
TEST_F(BoostersTest, ANewLevelWithoutAnArmedBombTouchesNoBooster) {
    Play(OneStack, 6, 2, 500);
    Journal journal(bus);
    grid->Dispose();
    stacks->Dispose();
    StartLevel(LevelJson(OneStack), 6);
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_EQ(Progress().HammerBoostersCount.Value(), 2);
    EXPECT_EQ(Progress().Coins.Value(), 500);
}

// A new player owns three of each; the padlocked reshuffle on the first level must neither spend
// one nor swap the fixed stacks the tutorial's hand points at.
TEST_F(BoostersTest, APadlockedReshuffleLeavesTheTutorialDockAlone) {
    // Play is not used because the reshuffle count also has to be set before the level starts.
    // Level 0 makes StartLevel fill the dock with the tutorial's stacks instead of the usual ones.
    BuildGame();
    Progress().ReshuffleBoostersCount.SetValue(3);
    Progress().Coins.SetValue(500);
    StartLevel(LevelJson(OneStack), 0);
    // Without the padlock the rest of the test would prove nothing, so it stops here if the
    // reshuffle is open.
    ASSERT_TRUE(Reshuffle()->Locked.Value());
    std::vector<Stack*> before;
    for (int slot = 0; slot < 3; ++slot) before.push_back(DockStack(slot));
    Journal journal(bus);

    PressReshuffle();
    // Gives a wrongly started replacement some frames to show up before the dock is compared.
    world.RunFor(0.2f);

    EXPECT_EQ(Progress().ReshuffleBoostersCount.Value(), 3);
    EXPECT_EQ(Progress().Coins.Value(), 500);
    // Compares the stack objects themselves, so even a swap for stacks that look the same would
    // fail.
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(DockStack(slot), before[static_cast<size_t>(slot)]);
    EXPECT_TRUE(journal.entries.empty());
}

// Reads the saved progress back from the test's own folder instead of trusting the values in
// memory. No frame is stepped between the press and the read, so the saving has to happen within
// the press.
TEST_F(BoostersTest, APaidUseAndItsRefundAreSavedAtOnce) {
    Play(OneStack, 4, 0, 200);
    PressBomb();
    auto saved =
        Utility::PlayerProgressHelper::ReadPlayerProgress<Utility::PlayerProgress>(progressFolder.path());
    // 200 coins less the price of 120.
    EXPECT_EQ(saved->Coins.Value(), 80);

    PressCancel();
    // The file is read anew because the object from the first read is a copy of the progress as it
    // was then.
    saved = Utility::PlayerProgressHelper::ReadPlayerProgress<Utility::PlayerProgress>(progressFolder.path());
    EXPECT_EQ(saved->Coins.Value(), 200);
}

// The reshuffle leaves a fresh payment on record. A Cancel that refunded the latest use, whatever
// it was, would raise one of the three counts compared here.
TEST_F(BoostersTest, CancelWithoutAnArmedBombDoesNothingEvenRightAfterAReshuffle) {
    Play(OneStack, 6, 1, 500);
    PressReshuffle();
    // Taken after the reshuffle was paid for, so the later comparison is about Cancel alone.
    const int reshuffles = Progress().ReshuffleBoostersCount.Value();
    Journal journal(bus);

    PressCancel();

    EXPECT_TRUE(journal.entries.empty());
    EXPECT_EQ(Progress().HammerBoostersCount.Value(), 1);
    EXPECT_EQ(Progress().ReshuffleBoostersCount.Value(), reshuffles);
    EXPECT_EQ(Progress().Coins.Value(), 500);
}

// The refund follows what the bomb cost, not whatever booster was bought last.
TEST_F(BoostersTest, AReshuffleWhileTheBombIsArmedDoesNotChangeTheBombsRefund) {
    // With no bomb owned, arming takes 120 of the 200 coins. Play leaves the reshuffle count at
    // what a new progress holds, so the reshuffle is paid from the owned count and the two
    // payments differ in kind.
    Play(OneStack, 6, 0, 200);
    PressBomb();
    ASSERT_EQ(Progress().Coins.Value(), 80);
    PressReshuffle();
    // Confirms that the manager's last use type now describes the reshuffle. If the refund were
    // read from it, Cancel would give back an owned bomb instead of 120 coins.
    ASSERT_EQ(boostersManager->LastBoosterUseType(), BoosterUseType::FromProgress);
    const int reshuffles = Progress().ReshuffleBoostersCount.Value();

    PressCancel();

    EXPECT_EQ(Progress().Coins.Value(), 200);
    EXPECT_EQ(Progress().HammerBoostersCount.Value(), 0);
    EXPECT_EQ(Progress().ReshuffleBoostersCount.Value(), reshuffles);
}

// Two bombs become one on the first press and stay at one on the second. Cancel then brings the
// count to two, which also shows that the ignored press was not noted for a refund.
TEST_F(BoostersTest, ASecondPressWhileArmedIsNotChargedAgain) {
    Play(OneStack, 4, 2, 500);
    Journal journal(bus);
    PressBomb();
    PressBomb();

    EXPECT_EQ(Progress().HammerBoostersCount.Value(), 1);
    EXPECT_EQ(journal.entries, std::vector<std::string>{"BombMode on"});
    PressCancel();
    EXPECT_EQ(Progress().HammerBoostersCount.Value(), 2);
}

// Each refusal alone keeps the bomb from being bought: an empty board with the level going on, and
// a board with a stack once the level has ended.
struct RefusalCase {
    // In both rows the player is at level 4 with two bombs and 500 coins, so payment is never the
    // reason for the refusal.
    const char* name;
    const char* rows;
    bool levelDone;
};

class BombRefusal : public BoostersTest, public ::testing::WithParamInterface<RefusalCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, BombRefusal,
                         ::testing::Values(RefusalCase{"EmptyBoard", R"([["0","0"],["0","0"]])", false},
                                           RefusalCase{"LevelEnded", R"([["0","0"],["0","1"]])", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(BombRefusal, NothingIsArmedOrCharged) {
    Play(GetParam().rows, 4, 2, 500);
    // Set after Play, so the level starts normally and counts as ended only when the button is
    // pressed.
    levels.done = GetParam().levelDone;
    Journal journal(bus);

    PressBomb();

    EXPECT_FALSE(boostersManager->IsBombModeActive());
    EXPECT_EQ(Progress().HammerBoostersCount.Value(), 2);
    EXPECT_EQ(Progress().Coins.Value(), 500);
    EXPECT_TRUE(journal.entries.empty());
}

// Rows top first; x to the right. In the 3 x 3 square around (2, 2): a boxed blue stack with two
// hits at (1, 3), a bare box of one hit at (3, 2), and seven stacks; (4, 0) lies outside.
const std::string BlastBoard = R"([
    ["0", "0",    "0",  "0",  "0"],
    ["0", "b2u1", "12", "3",  "0"],
    ["0", "1",    "2",  "b1", "0"],
    ["0", "3",    "1",  "1",  "0"],
    ["0", "0",    "0",  "0",  "2"]])";

// Played on the free level, so payment stays out of the picture. UseBomb is called directly and
// the results are read without stepping a frame: the clearing and the messages all happen inside
// that call.
TEST_F(BoostersTest, TheBombClearsTheStacksAroundTheNodeAndHitsEachBoxOnce) {
    Play(BlastBoard, 3);
    PressBomb();
    // The recorders keep whole messages, with positions and counts, while the journal keeps the
    // order across the different kinds.
    Recorder<Signals::MergeStart> merges(bus);
    Recorder<Signals::BoxBreakStart> breaks(bus);
    Journal journal(bus);
    // Both positions are read before the blast, which takes the box and the stack off their nodes.
    const glm::vec3 bareBoxAt = Node(3, 2)->Visual->transform()->position();
    const glm::vec3 middleStackAt = StackAt(2, 2)->transform()->position();
    Engine::Haptics::ClearRecorded();

    boostersManager->UseBomb(Node(2, 2));

    // Every stack counts first, column by column, then the boxes break; then the bomb is spent.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{
                                   "MergeStart Red", "MergeStart Blue", "MergeStart Blue", "MergeStart Green",
                                   "MergeStart Green", "MergeStart Blue", "MergeStart Red", "BoxBreakStart",
                                   "BombMode off", "BoosterUsed Bomb"}));
    // Each stack reports one block of its top colour. The stack at (2, 3), written "12", appears
    // once as Green, with its blue block below left out of the messages.
    for (const auto& merge : merges.seen) EXPECT_EQ(merge.NodeCount, 1);
    EXPECT_EQ(merges.seen.at(3).MergePos, middleStackAt) << "(2, 2) is the fourth stack counted";
    // Two boxes are hit but only one breaks: the bare box had one hit left, while the one at (1,
    // 3) goes from two to one and fires nothing.
    ASSERT_EQ(breaks.seen.size(), 1u);
    EXPECT_EQ(breaks.seen[0].BoxPos, bareBoxAt);

    for (auto [x, y] : {std::pair{1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 3}})
        EXPECT_FALSE(Node(x, y)->HasStack()) << x << "," << y;
    EXPECT_FALSE(Node(3, 2)->HasBox());
    ASSERT_TRUE(Node(1, 3)->HasBox());
    EXPECT_EQ(Node(1, 3)->Box->BoxPower, 1);
    // The box takes the hit for the stack inside it, which is why (1, 3) is missing from the
    // cleared nodes above.
    EXPECT_TRUE(Node(1, 3)->HasStack());
    EXPECT_EQ(CountAt(4, 0), 1);
    EXPECT_FALSE(boostersManager->IsBombModeActive());
    EXPECT_EQ(Bomb()->HelpPanelVisible.Value(), Booster::HideHelpPanel);
    // Looks at the first pulse, not the last, since breaking and merging may add pulses of their
    // own after the bomb's.
    EXPECT_EQ(Engine::Haptics::RecordedPulses().front(), Engine::HapticPulse::Heavy);

    world.RunFor(0.1f);
    // The two on the board are the boxed one at (1, 3) and the one outside the square at (4, 0).
    EXPECT_EQ(world.FindObjectsOfType<Stack>().size(), 2u + 3u) << "two board stacks and the dock's three";
}

// The blast shows where it hit: its effect appears just in front of the node, and the camera
// shakes with the bomb's strength and settles back on the framed pose.
TEST_F(BoostersTest, TheBlastPlaysItsEffectAndShakesTheCamera) {
    Play(OneStack, 3);
    PressBomb();
    Engine::Transform* cam = camera->transform();
    const glm::vec3 rest = cam->position();
    const glm::vec3 blastAt = Node(1, 1)->Position + glm::vec3(0, 0, -0.3f);
    // Counts the particle systems without a parent that lie within 0.0001 of the expected spot, so
    // effects that belong to other objects or play elsewhere are not mistaken for the blast.
    auto blasts = [&] {
        int count = 0;
        for (Engine::ParticleSystem* effect : world.FindObjectsOfType<Engine::ParticleSystem>())
            count += !effect->transform()->parent() &&
                             glm::length(effect->transform()->position() - blastAt) < 1e-4f
                         ? 1
                         : 0;
        return count;
    };
    // The zero beforehand ties the one counted later to the explosion.
    ASSERT_EQ(blasts(), 0);

    boostersManager->UseBomb(Node(1, 1));

    EXPECT_EQ(blasts(), 1);
    float largestOffset = 0.0f;
    // A shake swings through the rest position, so a single frame might show hardly any offset.
    // The largest over twelve frames is kept instead.
    for (int frame = 0; frame < 12; ++frame) {
        world.Step();
        largestOffset = std::max(largestOffset, glm::length(cam->position() - rest));
    }
    // A tenth of the configured strength is a loose lower bound, which holds wherever in the swing
    // the frames happen to fall.
    EXPECT_GT(largestOffset, 0.1f * gameplay.BombCameraShakePower);
    world.RunFor(0.5f);
    EXPECT_NEAR(glm::length(cam->position() - rest), 0.0f, 1e-4f);
}

// Around (0, 0) the 3 x 3 square loses its outer row and column and leaves 2 x 2 nodes. Four of
// the sixteen stacks go and twelve stay.
TEST_F(BoostersTest, ABombOnACornerReachesOnlyTheSquareInsideTheBoard) {
    Play(R"([["1","1","1","1"],["1","1","1","1"],["1","1","1","1"],["1","1","1","1"]])", 3);
    PressBomb();
    Recorder<Signals::MergeStart> merges(bus);

    boostersManager->UseBomb(Node(0, 0));

    EXPECT_EQ(merges.seen.size(), 4u);
    int left = 0;
    for (GridNode* node : grid->Nodes()) left += node->HasStack() ? 1 : 0;
    EXPECT_EQ(left, 12);
    for (auto [x, y] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}}) EXPECT_FALSE(Node(x, y)->HasStack());
}

// The only stack is at x = 0. A bomb at x = 4 reaches no further than x = 3 and finds nothing,
// while one at x = 1 reaches x = 0 to 2.
TEST_F(BoostersTest, ABombWithNothingInReachStaysArmed) {
    Play(R"([["1","0","0","0","0"]])", 3);
    PressBomb();
    Journal journal(bus);
    Engine::Haptics::ClearRecorded();

    boostersManager->UseBomb(Node(4, 0));

    EXPECT_TRUE(boostersManager->IsBombModeActive());
    EXPECT_TRUE(journal.entries.empty());
    // The help panel closes at the first try even though the bomb stays armed, so the panel must
    // not be taken as a sign of bomb mode.
    EXPECT_EQ(Bomb()->HelpPanelVisible.Value(), Booster::HideHelpPanel);
    EXPECT_EQ(Engine::Haptics::LastPulse(), Engine::HapticPulse::Heavy);

    // No second press of the button: the bomb that missed is still the one in hand.
    boostersManager->UseBomb(Node(1, 0));
    EXPECT_FALSE(boostersManager->IsBombModeActive());
    EXPECT_FALSE(Node(0, 0)->HasStack());
}

// The button is never pressed, so UseBomb has to check the mode itself and leave the board alone,
// even with a stack right under it.
TEST_F(BoostersTest, AnUnarmedBombDoesNotExplode) {
    Play(OneStack, 3);
    Journal journal(bus);
    boostersManager->UseBomb(Node(1, 1));
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_TRUE(Node(1, 1)->HasStack());
}

// In bomb mode the board answers the pointer: a tap on a free node's tile or a hold on a board
// stack explodes the bomb there, and a stack that now has room in its direction unfolds.
struct BombInputCase {
    const char* name;
    // Picks the pointer route: true presses the red stack at (2, 1), false taps the empty tile at
    // (2, 0).
    bool onStack;
};

class BombThroughInput : public BoostersTest, public ::testing::WithParamInterface<BombInputCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, BombThroughInput,
                         ::testing::Values(BombInputCase{"TapOnAFreeNode", false},
                                           BombInputCase{"HoldOnAStack", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(BombThroughInput, ExplodesThereAndLetsTheStacksUnfold) {
    // (0, 1) holds two blue blocks unfolding right, blocked by the green stack at (1, 1); both the
    // free node (2, 0) and the red stack at (2, 1) have the green stack in reach, not the blue one.
    Play(R"([["0","0","0","0"],["r11","2","3","0"],["0","0","0","0"]])", 3);
    PressBomb();
    ASSERT_TRUE(stacks->IsBombMode());

    if (GetParam().onStack) {
        // Aims slightly above the stack's own position, so that the pointer meets the stack and
        // not the tile under it.
        const glm::vec3 top = StackAt(2, 1)->GetPosition() + glm::vec3(0, 0.2f, 0);
        PressAt(top);
        Release(top);
    } else {
        TapNode(2, 0);
    }

    EXPECT_FALSE(boostersManager->IsBombModeActive());
    EXPECT_FALSE(stacks->IsBombMode());
    EXPECT_FALSE(Node(2, 1)->HasStack());
    // The unfolding set off by the cleared node takes time, so the counts are read only when it
    // has ended.
    FinishMove();
    // The blue stack held two blocks; one stays at (0, 1) and one has moved to (1, 1).
    EXPECT_EQ(CountAt(0, 1), 1);
    EXPECT_EQ(CountAt(1, 1), 1) << "the blue stack unfolded into the cleared node";
    EXPECT_EQ(levels.movesDone, 0) << "a bomb is no move";
}

TEST_F(BoostersTest, TheReshuffleReplacesTheDockAndUnlocksTheInterface) {
    Play(OneStack, 6);
    // Play does not set this count, so the test works from whatever a new progress holds and
    // expects exactly one fewer.
    const int reshuffles = Progress().ReshuffleBoostersCount.Value();
    std::vector<Stack*> before;
    for (int slot = 0; slot < 3; ++slot) before.push_back(DockStack(slot));
    Journal journal(bus);
    Recorder<Signals::LockInput> gameLocks(bus);
    std::vector<bool> interfaceLocks;
    // Subscribes by the interface's lock type, apart from the game's LockInput recorder above, so
    // the test can tell which of the two sides the unlock was sent to.
    auto lockSubscription = bus.Subscribe<VornExtensions::AutoGUI::GUISignals::ILockSignal>(
        [&](const VornExtensions::AutoGUI::GUISignals::ILockSignal& m) {
            interfaceLocks.push_back(m.GetLocked());
        });
    Engine::Haptics::ClearRecorded();

    PressReshuffle();

    EXPECT_EQ(Progress().ReshuffleBoostersCount.Value(), reshuffles - 1);
    for (int slot = 0; slot < 3; ++slot) {
        // A null slot would also differ from the old stack, so an emptied dock has to be ruled out
        // before the comparison.
        ASSERT_NE(DockStack(slot), nullptr);
        EXPECT_NE(DockStack(slot), before[static_cast<size_t>(slot)]);
    }
    EXPECT_EQ(journal.entries, std::vector<std::string>{"BoosterUsed Reshuffle"});
    // Exactly one message with false: the interface is unlocked once, and no lock is sent through
    // this route.
    EXPECT_EQ(interfaceLocks, std::vector<bool>{false});
    EXPECT_TRUE(gameLocks.seen.empty())
        << "fired as the interface, the unlock never reaches the game's input";
    EXPECT_EQ(Engine::Haptics::LastPulse(), Engine::HapticPulse::Medium);
}

// The level is marked as ended only after the start, so the dock is filled and the reshuffle
// unlocked and owned; the ended level is the one reason left to refuse.
TEST_F(BoostersTest, NoReshuffleOnceTheLevelHasEnded) {
    Play(OneStack, 6);
    const int reshuffles = Progress().ReshuffleBoostersCount.Value();
    levels.done = true;
    Journal journal(bus);

    PressReshuffle();

    EXPECT_EQ(Progress().ReshuffleBoostersCount.Value(), reshuffles);
    EXPECT_TRUE(journal.entries.empty());
}

// The same boosters go through four levels without a rebuild, so state left over from the previous
// level would show. No board is loaded, because LevelCreated alone is enough to refresh them.
TEST_F(BoostersTest, EachLevelStartSetsLockArrowAndLevelOfEveryBooster) {
    BuildGame();
    struct Expected {
        int level;
        bool bombLocked;
        float bombArrow;
        bool reshuffleLocked;
        float reshuffleArrow;
    };
    // The bomb unlocks at 3 and the reshuffle at 5. Each arrow shows on its own unlock level only:
    // at 5 the bomb is open without an arrow while the reshuffle has one, and at 7 neither has.
    for (const Expected& e : {Expected{2, true, 0, true, 0}, Expected{3, false, 1, true, 0},
                              Expected{5, false, 0, false, 1}, Expected{7, false, 0, false, 0}}) {
        // The level is stored before the message is fired, since the boosters read it from the
        // progress when they handle LevelCreated.
        Progress().Level.SetValue(e.level);
        bus.Fire(Signals::LevelCreated{});
        SCOPED_TRACE(e.level);
        EXPECT_EQ(Bomb()->Locked.Value(), e.bombLocked);
        EXPECT_FLOAT_EQ(Bomb()->ShowArrow.Value(), e.bombArrow);
        EXPECT_EQ(Reshuffle()->Locked.Value(), e.reshuffleLocked);
        EXPECT_FLOAT_EQ(Reshuffle()->ShowArrow.Value(), e.reshuffleArrow);
        for (Booster* b : boostersManager->Boosters())
            EXPECT_EQ(b->CurrentLevel.Value(), static_cast<std::uint32_t>(e.level));
    }
}

TEST_F(BoostersTest, BoostersArePublishedUnderTheirButtonsWithThemselvesAsExtraData) {
    Play(OneStack, 4, 1);
    ASSERT_EQ(boostersManager->Boosters().size(), 2u);
    EXPECT_EQ(boostersManager->Boosters()[0], Bomb());
    EXPECT_EQ(boostersManager->Boosters()[1], Reshuffle());
    // The connection is asked for by its exact types, an int selector with the booster as extra
    // data. The button module depends on the same types, so a change to them has to be made on
    // both sides.
    auto* bombButton = api->GetConnection<int, Booster*>(ID::Booster1);
    auto* reshuffleButton = api->GetConnection<int, Booster*>(ID::Booster2);
    ASSERT_NE(bombButton, nullptr);
    ASSERT_NE(reshuffleButton, nullptr);
    EXPECT_EQ(bombButton->AdditionalData(), Bomb());
    EXPECT_EQ(reshuffleButton->AdditionalData(), Reshuffle());
    EXPECT_EQ(bombButton->SelectorCount(), 1u);

    // A button that cannot execute presses nothing.
    Bomb()->SetCanExecute(false);
    EXPECT_FALSE(Bomb()->CanExecute());
    PressBomb();
    EXPECT_FALSE(boostersManager->IsBombModeActive());
    Bomb()->SetCanExecute(true);
    PressBomb();
    EXPECT_TRUE(boostersManager->IsBombModeActive());

    // Disconnecting takes the entry out of the registry and leaves the booster with nothing to
    // execute. Allowing execution again afterwards must not revive it.
    Bomb()->Disconnect(*api);
    EXPECT_EQ(api->GetConnectionBase(ID::Booster1), nullptr);
    EXPECT_FALSE(Bomb()->CanExecute());
    Bomb()->SetCanExecute(true);
    EXPECT_FALSE(Bomb()->CanExecute());
}

// The booster button reads the published booster by the types of its selectors: a binding that
// finds them all shows the booster's state and follows its changes.
using VornExtensions::AutoGUI::Modules::BoosterButtonModule;

// A booster button with its parts, bound to the published bomb.
BoosterButtonModule* BombButton() {
    // Builds the parts by hand in place of a loaded screen. The owned-count panel is left out
    // here, and the test that looks at it adds its own before binding.
    Engine::UI::Canvas* canvas = Engine::UI::UiBuilder::Canvas("Gameplay");
    auto* module = Engine::UI::UiBuilder::Object("BombButton", canvas->transform())
                       ->gameObject()
                       ->AddComponent<BoosterButtonModule>();
    // Makes an empty child object under the button; the tests only look at whether it is active.
    auto part = [&](const char* name) {
        return Engine::UI::UiBuilder::Object(name, module->transform())->gameObject();
    };
    module->button = module->gameObject()->AddComponent<Engine::UI::Button>();
    module->priceTMP = Engine::UI::UiBuilder::Label(module->transform(), "");
    module->ownCountTMP = Engine::UI::UiBuilder::Label(module->transform(), "");
    module->locked = part("Locked");
    module->infiniyPanel = part("Free");
    module->pricePanel = part("Price");
    module->arrowPanel = part("Arrow");
    module->helpPanel = part("Help");
    module->unlocked = part("Unlocked");
    module->refusalPanel = part("Refusal");
    // Placed under the refusal panel, so the text appears and disappears together with the bubble.
    module->refusalTMP = Engine::UI::UiBuilder::Label(module->refusalPanel->transform(), "");
    module->refusalPanel->SetActive(false);
    return module;
}

TEST_F(BoostersTest, TheBoosterButtonShowsThePublishedBomb) {
    Play(OneStack, 3, 2, 500);
    BoosterButtonModule* module = BombButton();
    // Binding pushes the booster's current values into the module, so the labels and panels can be
    // checked without any change being made first.
    Bomb()->GetConnection()->Connect(module);
    world.Step();

    // The 3 and the 120 come from the fixture's booster configuration, the 2 from the owned count
    // passed to Play.
    EXPECT_EQ(module->UnlockLevel(), 3);
    EXPECT_EQ(module->priceTMP->text, "120");
    EXPECT_EQ(module->ownCountTMP->text, "2");
    EXPECT_FALSE(module->locked->activeSelf());
    EXPECT_TRUE(module->infiniyPanel->activeSelf()) << "free on the unlock level";
    EXPECT_TRUE(module->arrowPanel->activeSelf());
    EXPECT_FALSE(module->helpPanel->activeSelf());

    PressBomb();
    EXPECT_TRUE(module->helpPanel->activeSelf());
    PressCancel();
    EXPECT_FALSE(module->helpPanel->activeSelf());
    // Going back to level 1, below the unlock level, shows that the bound button follows later
    // level starts and does not keep what it showed at binding.
    Progress().Level.SetValue(1);
    bus.Fire(Signals::LevelCreated{});
    EXPECT_TRUE(module->locked->activeSelf());
    EXPECT_FALSE(module->arrowPanel->activeSelf());
}

// The free tag follows the level and the owned count follows the count, and both switch the price
// tag: at binding the level is applied first and the owned count last, so the count decides it.
struct PricePanelCase {
    // The first row is the telling one: on the unlock level with none owned, the free tag and the
    // price tag show together, because a count of zero switches the price back on after the level
    // was applied.
    const char* name;
    int playerLevel;
    int owned;
    bool free;
    bool price;
    bool ownCount;
};

class BombButtonPanels : public BoostersTest, public ::testing::WithParamInterface<PricePanelCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, BombButtonPanels,
                         ::testing::Values(PricePanelCase{"UnlockLevelNoneOwned", 3, 0, true, true, false},
                                           PricePanelCase{"UnlockLevelSomeOwned", 3, 2, true, false, true},
                                           PricePanelCase{"LaterNoneOwned", 4, 0, false, true, false},
                                           PricePanelCase{"LaterSomeOwned", 4, 2, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(BombButtonPanels, TheOwnedCountDecidesThePriceTagAtBinding) {
    const PricePanelCase& c = GetParam();
    Play(OneStack, c.playerLevel, c.owned, 500);
    BoosterButtonModule* module = BombButton();
    // Has to be set before Connect, since the owned count is applied during the binding and would
    // otherwise find no panel to switch.
    module->ownCountPanel = Engine::UI::UiBuilder::Object("Owned", module->transform())->gameObject();

    Bomb()->GetConnection()->Connect(module);
    world.Step();

    EXPECT_EQ(module->infiniyPanel->activeSelf(), c.free);
    EXPECT_EQ(module->pricePanel->activeSelf(), c.price);
    EXPECT_EQ(module->ownCountPanel->activeSelf(), c.ownCount);
}

// A press on the padlocked button wiggles its face (whose tag tells the unlock level) and charges
// nothing; one the player cannot pay for wiggles the face and says so, with the price; an unlocked
// button that can be paid for arms the bomb and keeps still.
struct ButtonPressCase {
    // The rows separate three answers to a press: padlocked wiggles without words, unlocked arms
    // quietly, and too few coins wiggles with a message.
    const char* name;
    int playerLevel;
    int owned;
    int coins;
    bool armed;
    bool padlocked;
    const char* answer;  // said in the refusal bubble, or nothing
};

// googletest finds this overload through the struct's namespace and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const ButtonPressCase& c, std::ostream* os) {
    *os << c.name;
}

class BombButtonPress : public BoostersTest, public ::testing::WithParamInterface<ButtonPressCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, BombButtonPress,
                         ::testing::Values(ButtonPressCase{"Padlocked", 1, 2, 500, false, true, ""},
                                           ButtonPressCase{"Unlocked", 4, 2, 500, true, false, ""},
                                           ButtonPressCase{"CannotBePaidFor", 4, 0, 119, false, false,
                                                           "Not enough coins\nCosts 120"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(BombButtonPress, WigglesOnlyWhenItCannotArm) {
    const ButtonPressCase& c = GetParam();
    Play(OneStack, c.playerLevel, c.owned, c.coins);
    BoosterButtonModule* module = BombButton();
    Bomb()->GetConnection()->Connect(module);
    world.Step();
    ASSERT_EQ(module->locked->activeSelf(), c.padlocked);
    // The locked and the unlocked face are separate objects, and the wiggle turns the one on show,
    // so the test has to watch the matching one.
    Engine::Transform* face = c.padlocked ? module->locked->transform() : module->unlocked->transform();
    Engine::Haptics::ClearRecorded();

    // Goes through the button's own click event and not the fixture's Press, because the wiggle
    // and the bubble belong to the module, which a direct call on the connection would bypass.
    module->button->onClick.Invoke();
    float largestTilt = 0.0f;
    // The wiggle passes through zero as it swings, so the largest tilt over ten frames is kept.
    for (int frame = 0; frame < 10; ++frame) {
        world.Step();
        largestTilt = std::max(largestTilt, glm::degrees(glm::angle(face->localRotation())));
    }

    EXPECT_EQ(boostersManager->IsBombModeActive(), c.armed);
    // Level 4 with two bombs pays with an owned one, so the count drops to 1 when armed. Coins
    // stay the same in all three rows.
    EXPECT_EQ(Progress().HammerBoostersCount.Value(), c.armed ? c.owned - 1 : c.owned);
    EXPECT_EQ(Progress().Coins.Value(), c.coins);
    if (c.armed)
        EXPECT_NEAR(largestTilt, 0.0f, 1e-3f);
    else
        EXPECT_GT(largestTilt, 3.0f);
    // An empty answer covers both the armed and the padlocked row; of the two that wiggle, only
    // the one short of coins opens the bubble.
    const bool refused = std::string(c.answer) != "";
    EXPECT_EQ(module->refusalPanel->activeSelf(), refused);
    if (refused) {
        EXPECT_EQ(module->refusalTMP->text, c.answer);
        EXPECT_EQ(Engine::Haptics::LastPulse(), Engine::HapticPulse::Failure);
    }
    world.RunFor(BoosterButtonModule::LockedWiggleDuration);
    EXPECT_NEAR(glm::degrees(glm::angle(face->localRotation())), 0.0f, 1e-3f) << "the face rests again";
    // Run on top of the frames and the wiggle time already spent, so the bubble's full show time
    // has surely passed.
    world.RunFor(BoosterButtonModule::RefusalShowTime);
    EXPECT_FALSE(module->refusalPanel->activeSelf()) << "said for a moment only";
    if (!refused) return;
    // Pressed again, it answers again.
    module->button->onClick.Invoke();
    // The bubble has been closed by now, so finding it active shows that a press opens it anew and
    // that it is not limited to the first refusal.
    world.Step();
    EXPECT_TRUE(module->refusalPanel->activeSelf());
}

// No bombs and no coins are needed, as the unlock level is free. The arrow depends on two things,
// the level and the help panel, so it must return after Cancel while the level is unchanged.
TEST_F(BoostersTest, TheHintArrowMakesWayForTheArmedBombsHelpPanel) {
    Play(OneStack, 3, 0, 0);
    BoosterButtonModule* module = BombButton();
    Bomb()->GetConnection()->Connect(module);
    world.Step();
    ASSERT_TRUE(module->arrowPanel->activeSelf()) << "the unlock level points at the bomb";
    PressBomb();
    world.Step();
    EXPECT_TRUE(module->helpPanel->activeSelf());
    EXPECT_FALSE(module->arrowPanel->activeSelf()) << "drawn over the help panel's title";
    PressCancel();
    world.Step();
    EXPECT_FALSE(module->helpPanel->activeSelf());
    EXPECT_TRUE(module->arrowPanel->activeSelf());
}

// Merge replaces whole top-level fields, so this one-entry list takes the place of the default one
// and the reshuffle is left without parameters.
TEST_F(BoostersTest, ABoosterWithoutParametersStopsTheSetUpAfterTheOnesBefore) {
    BuildGame(R"({"Boosters": [{ "UIButtonID": 22, "BoosterType": "Bomb", "Level": 3, "Price": 120 }]})");

    try {
        // Called directly so that the exception reaches the catch below, where its type and text
        // can be compared.
        boostersManager->Setup();
        FAIL() << "the set-up went through without the reshuffle's parameters";
    } catch (const VornExtensions::KeyNotFoundException& e) {
        EXPECT_STREQ(e.what(), "Wrong Booster Type");
    }
    // The set-up publishes as it goes: the bomb came before the failure and stays registered,
    // while the reshuffle and the Cancel button come later and are never reached.
    EXPECT_NE(api->GetConnectionBase(ID::Booster1), nullptr);
    EXPECT_EQ(api->GetConnectionBase(ID::Booster2), nullptr);
    EXPECT_EQ(api->GetConnectionBase(ID::BombCancelButton), nullptr);
}

}  // namespace
}  // namespace Stackfold::Testing
