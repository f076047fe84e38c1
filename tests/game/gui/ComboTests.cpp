// The combo praise: which text a merge count earns, and that it springs in and goes away again.
#include "engine/ui/Text.h"
#include "game/gui/Combo.h"
#include "game/gui/ComboPrb.h"
#include "tests/game/move/MoveFixture.h"

namespace Stackfold::Testing {
namespace {

class ComboTest : public ::testing::Test {
protected:
    // The signals are declared before the combo is handed the bus on which it listens. The
    // injection is done by hand, as there is no container here.
    void SetUp() override {
        Signals::DeclareAll(bus);
        combo = Engine::Instantiate(ComboPrb());
        combo->DependencyInjection(&bus);
    }
    bool Shown(const PraiseAnimation& praise) const { return praise.target->gameObject()->activeSelf(); }

    // Members are destroyed in reverse order, so the bus outlives the world and the combo made in
    // it.
    Engine::SignalBus bus;
    Engine::World world;
    Combo* combo = nullptr;
};

struct PraiseCase {
    int merges;
    bool great;
    bool amazing;
};
void PrintTo(const PraiseCase& c, std::ostream* os) {
    *os << c.merges << " merges";
}

class ComboPraiseTest : public ComboTest, public ::testing::WithParamInterface<PraiseCase> {};

TEST_P(ComboPraiseTest, MergeCountPicksThePraise) {
    bus.Fire(Signals::ShowCombo(GetParam().merges));
    // After 0.4 s the praise has finished springing in and rests at full scale. A further second,
    // 1.4 s in all, is enough for it to be gone.
    world.RunFor(0.4f);
    EXPECT_EQ(Shown(combo->greatAnimation), GetParam().great);
    EXPECT_EQ(Shown(combo->amazingAniamation), GetParam().amazing);
    // With a single merge neither praise shows and this falls back to the amazing one, so the
    // scale is checked only when a praise is expected.
    const PraiseAnimation& shown = GetParam().great ? combo->greatAnimation : combo->amazingAniamation;
    if (GetParam().great || GetParam().amazing) {
        EXPECT_NEAR(shown.target->localScale().x, 1.0f, 1e-3f);
    }
    world.RunFor(1.0f);
    EXPECT_FALSE(Shown(combo->greatAnimation));
    EXPECT_FALSE(Shown(combo->amazingAniamation));
}

// One merge earns nothing, two earn the first praise and three the second. Seven stands for larger
// counts.
INSTANTIATE_TEST_SUITE_P(Praises, ComboPraiseTest,
                         ::testing::Values(PraiseCase{1, false, false}, PraiseCase{2, true, false},
                                           PraiseCase{3, false, true}, PraiseCase{7, false, true}));

TEST_F(ComboTest, TheTextsSayWhatTheyPraise) {
    EXPECT_EQ(combo->greatAnimation.target->gameObject()->GetComponent<Engine::UI::Text>()->text, "Great!");
    EXPECT_EQ(combo->amazingAniamation.target->gameObject()->GetComponent<Engine::UI::Text>()->text,
              "Amazing!");
}

TEST_F(ComboTest, ANewPraiseReplacesTheOneShowing) {
    bus.Fire(Signals::ShowCombo(2));
    world.RunFor(0.2f);
    bus.Fire(Signals::ShowCombo(3));
    // Only 0.3 s after the first signal its praise would still be showing, so it must have been
    // hidden by the second.
    world.RunFor(0.1f);
    EXPECT_FALSE(Shown(combo->greatAnimation));
    EXPECT_TRUE(Shown(combo->amazingAniamation));
}

TEST_F(ComboTest, ADisabledComboHearsNothing) {
    combo->SetEnabled(false);
    bus.Fire(Signals::ShowCombo(3));
    world.RunFor(0.2f);
    EXPECT_FALSE(Shown(combo->amazingAniamation));
}

}  // namespace
}  // namespace Stackfold::Testing
