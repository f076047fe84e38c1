// The templates through the real binding, with values published the way the game publishes them:
// each widget shows its connection's value and the parts switch with the state they stand for.
#include <gtest/gtest.h>

#include <ostream>
#include "engine/ui/CanvasGroup.h"
#include "game/gui/PopOnChange.h"
#include "tests/game/gui/ScreensFixture.h"
#include "vorn/auto_gui/modules/BoosterButtonModule.h"
#include "vorn/auto_gui/modules/ButtonModule.h"
#include "vorn/auto_gui/modules/OnOffModule.h"
#include "vorn/auto_gui/modules/TargetModule.h"
#include "vorn/auto_gui/modules/TextModule.h"

namespace Stackfold {
namespace {

using namespace VornExtensions::AutoGUI::Modules;
using Identity::ID;

// Opens a preview of one screen kind per test, looks up modules by identifier, changes the
// preview's published values with SetValue and checks what the widgets then show. The fixture
// keeps the preview pointer that the Module and TextOf helpers read, so a test has to assign it
// before it looks anything up. Plain value and visibility checks follow SetValue directly, with no
// world step in the test between them; the goal pop is animated, so its test moves world time on
// itself. The parameterized ScreenPointer reuses the same lookups for the press handling of four
// screen kinds.
class ScreenBinding : public Testing::ScreensFixture {
protected:
    template <class M>
    M* Module(GUIScreenType type, ID id) {
        GUIScreen* screen = OpenScreen(preview, type);
        // dynamic_cast turns a module of another kind into null and passes a null pointer through,
        // so a null result means no screen, no module or the wrong kind M, without telling which.
        return screen ? dynamic_cast<M*>(screen->GetModule(id)) : nullptr;
    }
    // A missing module and one that is not shown both read as "(hidden)", so a comparison with
    // "18" fails with a readable text instead of a null dereference. A test that must tell the two
    // apart has to call Module itself.
    std::string TextOf(GUIScreenType type, ID id) {
        auto* module = Module<TextModule>(type, id);
        return module && Shown(module) ? module->TMP->text : "(hidden)";
    }

    ScreensPreview* preview = nullptr;
};

TEST_F(ScreenBinding, HudShowsLevelCoinsAndMoves) {
    preview = OpenPreview(GUIScreenType::Gameplay);
    EXPECT_EQ(TextOf(GUIScreenType::Gameplay, ID::GameplayLevelNumber), "Level 12");
    EXPECT_EQ(TextOf(GUIScreenType::Gameplay, ID::GameplayCoinsCount), "1250");
    EXPECT_EQ(TextOf(GUIScreenType::Gameplay, ID::GameplayMoves), "18");
    // The screen is already open and showing 18, so this checks that the label follows a later
    // change and does not just take its value on opening.
    preview->MovesLeft.SetValue(3);
    EXPECT_EQ(TextOf(GUIScreenType::Gameplay, ID::GameplayMoves), "3");
    EXPECT_TRUE(Shown(Module<ButtonModule>(GUIScreenType::Gameplay, ID::GameplayRetryButton)));
}

TEST_F(ScreenBinding, GoalsShowCountOrCheckAndUnpublishedSlotsStayHidden) {
    preview = OpenPreview(GUIScreenType::Gameplay);
    // The slots stand for three states: Target1 has 12 still to collect, Target3 is met and
    // Target4 has no goal published. The assert below wants all three modules to exist, so an
    // unused slot is one that is present but hidden, not one that is absent.
    auto* open = Module<TargetModule>(GUIScreenType::Gameplay, ID::Target1);
    auto* met = Module<TargetModule>(GUIScreenType::Gameplay, ID::Target3);
    auto* unused = Module<TargetModule>(GUIScreenType::Gameplay, ID::Target4);
    ASSERT_TRUE(open && met && unused);
    EXPECT_TRUE(Shown(open));
    EXPECT_EQ(open->countTMP->text, "12");
    // The count and the check mark are switched in different ways: the count by its component's
    // enabled flag, the mark by its object's active state. Each slot is therefore tested on both,
    // and the two must be opposite.
    EXPECT_TRUE(open->countTMP->enabled());
    EXPECT_FALSE(open->completedIcon->activeInHierarchy());
    EXPECT_TRUE(open->image->sprite == preview->Goals[0].Picture);
    EXPECT_TRUE(met->completedIcon->activeInHierarchy());
    EXPECT_FALSE(met->countTMP->enabled());
    EXPECT_FALSE(Shown(unused)) << "a level with three goals shows three slots";
}

TEST_F(ScreenBinding, AGoalPopsOnEveryTickAndNotWhenItFirstShows) {
    preview = OpenPreview(GUIScreenType::Gameplay);
    auto* goal = Module<TargetModule>(GUIScreenType::Gameplay, ID::Target1);
    ASSERT_NE(goal, nullptr);
    auto* pop = goal->GetComponent<PopOnChange>();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->Pops(), 0) << "the first count is no tick";
    preview->Goals[0].Missing.SetValue(9);
    // The pop is read after one step, while the slot is still enlarged. Half a second later the
    // scale is back at exactly 1, so a longer run here would miss the punch.
    world.Step();
    EXPECT_EQ(pop->Pops(), 1);
    EXPECT_GT(goal->transform()->localScale().x, 1.05f) << "the slot punches out";
    world.RunFor(0.5f);
    EXPECT_FLOAT_EQ(goal->transform()->localScale().x, 1.0f) << "and settles back";
    // Each change counts as one pop, whatever its size: 12 to 9 made the first, and 9 to 5 makes
    // the second, not four more.
    preview->Goals[0].Missing.SetValue(5);
    world.Step();
    EXPECT_EQ(pop->Pops(), 2);
}

TEST_F(ScreenBinding, BoosterButtonsShowPriceFreeUseAndLock) {
    preview = OpenPreview(GUIScreenType::Gameplay);
    auto* bomb = Module<BoosterButtonModule>(GUIScreenType::Gameplay, ID::Booster1);
    auto* reshuffle = Module<BoosterButtonModule>(GUIScreenType::Gameplay, ID::Booster2);
    auto* locked = Module<BoosterButtonModule>(GUIScreenType::Gameplay, ID::Booster3);
    ASSERT_TRUE(bomb && reshuffle && locked);

    // Priced, unlocked, can be used.
    EXPECT_TRUE(bomb->pricePanel->activeInHierarchy());
    EXPECT_EQ(bomb->priceTMP->text, "120");
    EXPECT_FALSE(bomb->infiniyPanel->activeInHierarchy());
    EXPECT_FALSE(bomb->locked->activeInHierarchy());
    EXPECT_TRUE(bomb->activeVariant->activeInHierarchy());
    EXPECT_FALSE(bomb->arrowPanel->activeInHierarchy());
    // Free on its unlock level, with the hint arrow. Without owned boosters the price comes back on
    // as well (the owned count is applied last), so the free tag must lie over it.
    EXPECT_TRUE(reshuffle->infiniyPanel->activeInHierarchy());
    // Equal rectangles make the free tag cover the whole price, and the higher sibling index puts
    // it on top. Comparing the indexes means something only while both panels have the same
    // parent.
    EXPECT_EQ(WorldRect(reshuffle->infiniyPanel->transform()), WorldRect(reshuffle->pricePanel->transform()));
    EXPECT_GT(reshuffle->infiniyPanel->transform()->GetSiblingIndex(),
              reshuffle->pricePanel->transform()->GetSiblingIndex());
    EXPECT_TRUE(reshuffle->arrowPanel->activeInHierarchy());
    // Locked: the lock and the level it opens on, nothing of the unlocked face.
    EXPECT_TRUE(locked->locked->activeInHierarchy());
    EXPECT_FALSE(locked->unlocked->activeInHierarchy());
    EXPECT_FALSE(locked->pricePanel->activeInHierarchy());
    EXPECT_EQ(locked->levelTMP->text, "Level 19");

    // Boosters[0] feeds Booster1, as the indexes start at zero. With two owned, the badge reading
    // "2" takes the place of the 120 price checked above.
    preview->Boosters[0].OwnCount.SetValue(2);
    EXPECT_TRUE(bomb->ownCountPanel->activeInHierarchy());
    EXPECT_EQ(bomb->ownCountTMP->text, "2");
    EXPECT_FALSE(bomb->pricePanel->activeInHierarchy()) << "an owned booster shows no price";
}

TEST_F(ScreenBinding, BombHelpPanelComesWithItsCancelButton) {
    preview = OpenPreview(GUIScreenType::Gameplay);
    auto* bomb = Module<BoosterButtonModule>(GUIScreenType::Gameplay, ID::Booster1);
    auto* cancel = Module<ButtonModule>(GUIScreenType::Gameplay, ID::BombCancelButton);
    ASSERT_TRUE(bomb && cancel);
    // The template test's list of required widgets leaves helpPanel out, so it is asserted here
    // before it is dereferenced.
    ASSERT_TRUE(bomb->helpPanel);
    EXPECT_FALSE(bomb->helpPanel->activeInHierarchy());
    EXPECT_FALSE(Shown(cancel));

    // The value is a character, not a flag: u'b' shows the panel and u'a' hides it. Cancel is a
    // screen module of its own, found by its own identifier, yet it has to appear on the same
    // change.
    preview->Boosters[0].HelpPanelVisible.SetValue(u'b');
    EXPECT_TRUE(bomb->helpPanel->activeInHierarchy());
    EXPECT_TRUE(Shown(cancel));
    EXPECT_TRUE(cancel->button->IsInteractable());
    preview->Boosters[0].HelpPanelVisible.SetValue(u'a');
    EXPECT_FALSE(bomb->helpPanel->activeInHierarchy());
}

TEST_F(ScreenBinding, TutorialBannerFollowsItsFlagAndText) {
    preview = OpenPreview(GUIScreenType::Tutorial);
    auto* frameSwitch = Module<OnOffModule>(GUIScreenType::Tutorial, ID::TutorialFrameOnOff);
    ASSERT_NE(frameSwitch, nullptr);
    // at() throws on an empty list, so a switch with nothing to control fails the test instead of
    // reading past the end.
    Engine::GameObject* frame = frameSwitch->objectsToControll.at(0).Get();
    EXPECT_TRUE(frame->activeInHierarchy());
    EXPECT_EQ(TextOf(GUIScreenType::Tutorial, ID::TutorialText), "Connect 5 small block to collect them!");
    preview->TutorialFrame.SetValue(false);
    EXPECT_FALSE(frame->activeInHierarchy());
    EXPECT_TRUE(frameSwitch->gameObject()->activeInHierarchy())
        << "the switch stays on to turn the frame on again";
    preview->TutorialFrame.SetValue(true);
    EXPECT_TRUE(frame->activeInHierarchy());
}

struct PointerCase {
    const char* name;
    GUIScreenType type;
    bool takesPresses;  // its widgets can be pressed; the tutorial banner lets every press through
    ID button;          // its button, NotSet for none
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PointerCase. Failures then print the case name rather than the raw bytes of the struct.
void PrintTo(const PointerCase& c, std::ostream* out) {
    *out << c.name;
}

class ScreenPointer : public ScreenBinding, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(ScreenPointer, TheTutorialLetsPressesThroughAndEndScreenButtonsWork) {
    const PointerCase& c = GetParam();
    preview = OpenPreview(c.type);
    GUIScreen* screen = OpenScreen(preview, c.type);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->viewCG()->blocksRaycasts, c.takesPresses);
    // The Gameplay and Tutorial rows end here, with only the raycast flag checked. Win and Lose go
    // on to their button.
    if (c.button == ID::NotSet) return;
    auto* module = Module<ButtonModule>(c.type, c.button);
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(Shown(module));
    EXPECT_TRUE(module->button->IsInteractable());
}

// The lambda makes each row's name part of the test name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenPointer,
    ::testing::Values(PointerCase{"Gameplay", GUIScreenType::Gameplay, true, ID::NotSet},
                      PointerCase{"Tutorial", GUIScreenType::Tutorial, false, ID::NotSet},
                      PointerCase{"Win", GUIScreenType::GameoverWin, true, ID::WinNextLevelButton},
                      PointerCase{"Lose", GUIScreenType::GameoverLose, true, ID::FailRetryButton}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Stackfold
