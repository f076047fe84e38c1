// The screen templates: each kind carries exactly the modules the game publishes for, under the
// right identifiers and with their widgets wired, and the registration serves every kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "game/gui/CountUpTextModule.h"
#include "game/gui/GameScreens.h"
#include "game/gui/HoldTextModule.h"
#include "game/gui/LevelMapModule.h"
#include "game/gui/SettingToggleModule.h"
#include "tests/game/gui/ScreensFixture.h"
#include "vorn/auto_gui/modules/BoosterButtonModule.h"
#include "vorn/auto_gui/modules/ButtonModule.h"
#include "vorn/auto_gui/modules/OnOffModule.h"
#include "vorn/auto_gui/modules/StagesModule.h"
#include "vorn/auto_gui/modules/TargetModule.h"
#include "vorn/auto_gui/modules/TextModule.h"
#include "vorn/auto_gui/screens/GUIAPIConfigurator.h"

namespace Stackfold {
namespace {

using namespace VornExtensions::AutoGUI::Modules;
using Identity::ID;

// Instantiates screen templates and compares the modules they carry with a table written out by
// hand. Each TemplateCase lists pairs of identifier and concrete class; the parameterized test
// makes one instance of the screen, matches its module list against those pairs, and passes each
// module it finds to MissingWidgets, which answers with the names of unset references. A separate
// plain test fills a configurator through RegisterGameScreens and looks templates up by screen
// type. A module added to or dropped from a template needs the same change in its table row, or
// the size check fails.
struct Expected {
    ID id;
    std::type_index kind;
};

// `type` both picks the template and is the value the instance must report. The order of `modules`
// is free, since the test looks each one up by identifier, but an identifier may stand only once
// in a row. The name becomes the end of the test's name, so it must be unique in the table and
// hold only letters, digits and underscores.
struct TemplateCase {
    const char* name;
    GUIScreenType type;
    std::vector<Expected> modules;
};
// GoogleTest finds this overload through the namespace of its argument; without it, a struct that
// has no stream operator is printed as raw bytes.
void PrintTo(const TemplateCase& c, std::ostream* out) {
    *out << c.name;
}

// The widget references a module of each kind cannot do without; what is missing, by field name.
std::vector<std::string> MissingWidgets(GUIModule* module) {
    std::vector<std::string> missing;
    // Captures the list by reference, so each failed check appends its field name in the order of
    // the checks below.
    auto need = [&](bool present, const char* field) {
        if (!present) missing.push_back(field);
    };
    // The casts are separate ifs, not an else chain: a class derived from one of these kinds gets
    // the checks of that base as well as its own. A module that matches no cast yields an empty
    // list.
    if (auto* m = dynamic_cast<TextModule*>(module)) need(bool(m->TMP), "TMP");
    if (auto* m = dynamic_cast<ButtonModule*>(module)) need(bool(m->button), "button");
    if (auto* m = dynamic_cast<SettingToggleModule*>(module)) need(bool(m->toggle), "toggle");
    if (auto* m = dynamic_cast<TargetModule*>(module)) {
        need(bool(m->countTMP), "countTMP");
        need(bool(m->image), "image");
        need(bool(m->completedIcon), "completedIcon");
    }
    if (auto* m = dynamic_cast<OnOffModule*>(module)) {
        // An empty list has to be reported by itself, because the loop below would have nothing to
        // visit and would find no gap.
        need(!m->objectsToControll.empty(), "objectsToControll");
        // One report per unset entry: three objects of which two are unset give "objectsToControll
        // entry" twice.
        for (const auto& object : m->objectsToControll) need(bool(object), "objectsToControll entry");
    }
    // The && stops at an unset scroll, so its content is read only through a set one. Either gap
    // is reported as "scroll".
    if (auto* m = dynamic_cast<LevelMapModule*>(module))
        need(bool(m->scroll) && bool(m->scroll->content), "scroll");
    // Both sides of a state are required together, locked with unlocked and active with inactive,
    // because this checks the wiring and not what the booster happens to show at the start.
    if (auto* m = dynamic_cast<BoosterButtonModule*>(module)) {
        need(bool(m->button), "button");
        need(bool(m->priceTMP), "priceTMP");
        need(bool(m->levelTMP), "levelTMP");
        need(bool(m->ownCountTMP), "ownCountTMP");
        need(bool(m->locked), "locked");
        need(bool(m->unlocked), "unlocked");
        need(bool(m->ownCountPanel), "ownCountPanel");
        need(bool(m->pricePanel), "pricePanel");
        need(bool(m->activeVariant), "activeVariant");
        need(bool(m->inactiveVariant), "inactiveVariant");
        need(bool(m->infiniyPanel), "infiniyPanel");
        need(bool(m->arrowPanel), "arrowPanel");
    }
    return missing;
}

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class ScreenTemplates : public Testing::ScreensFixture, public ::testing::WithParamInterface<TemplateCase> {};

// The size check and the count per identifier prove an exact match only together: with N modules
// and N different identifiers each found once, there is no place left for an extra or a repeated
// one.
TEST_P(ScreenTemplates, HoldExactlyTheModulesTheGamePublishesFor) {
    const TemplateCase& c = GetParam();
    // Made straight from the template, with no preview and no configurator involved, in the world
    // that the fixture constructed before this body runs.
    GUIScreen* screen = Engine::Instantiate(ScreenTemplateFor(c.type));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GUIScreenType, c.type);
    EXPECT_NE(screen->GetComponentsInChildren<Engine::UI::Canvas>(true).size(), 0u);
    EXPECT_NE(screen->GetComponent<Engine::UI::CanvasGroup>(), nullptr) << "the screen fades with it";

    // An assertion, not an expectation: a wrong total ends the test here, before the checks of
    // single modules.
    ASSERT_EQ(screen->Modules().size(), c.modules.size());
    for (const Expected& expected : c.modules) {
        SCOPED_TRACE(ToString(expected.id));
        const auto& all = screen->Modules();
        // Catches what the total can't. If Tutorial held TutorialText twice and no
        // TutorialFrameOnOff, the size would still be 2, but the counts would be 2 and 0. An empty
        // entry matches no identifier, yet it does add to the size.
        EXPECT_EQ(
            std::count_if(all.begin(), all.end(), [&](const auto& m) { return m && m->ID() == expected.id; }),
            1);
        // The count above reads the list directly, while this goes through the screen's own
        // lookup, so both ways to a module are tested. The null check must come before typeid,
        // which throws std::bad_typeid on a dereferenced null pointer.
        GUIModule* module = screen->GetModule(expected.id);
        ASSERT_NE(module, nullptr);
        // typeid on the dereferenced pointer gives the class of the object itself, and the
        // comparison is exact: a class derived from the expected one fails here, though a
        // dynamic_cast would accept it.
        EXPECT_EQ(std::type_index(typeid(*module)), expected.kind);
        // Compared with an empty vector instead of asking empty(), so that a failure prints the
        // names of the unset fields.
        EXPECT_EQ(MissingWidgets(module), std::vector<std::string>{});
    }
}

// Short names for the table below, which pairs them with identifiers. std::type_index wraps the
// type_info in a value that can be copied and compared, as a member of Expected must be.
const std::type_index Text = typeid(TextModule);
const std::type_index Button = typeid(ButtonModule);
const std::type_index Target = typeid(TargetModule);
const std::type_index Booster = typeid(BoosterButtonModule);
const std::type_index OnOff = typeid(OnOffModule);
const std::type_index Switch = typeid(SettingToggleModule);
const std::type_index Stages = typeid(StagesModule);
const std::type_index CountUp = typeid(CountUpTextModule);
const std::type_index HoldText = typeid(HoldTextModule);
const std::type_index Map = typeid(LevelMapModule);

// One row per screen kind. Identifiers need to be unique within a screen, not across screens:
// GameplayCoinsCount stands under both Gameplay and Home, and the three CoinsNeeded entries under
// both Gameplay and GameoverLose. The Gameplay row has 19 entries, so its template must hold 19
// modules, those of the retry and coins panels included.
INSTANTIATE_TEST_SUITE_P(Kinds, ScreenTemplates,
                         ::testing::Values(TemplateCase{"Gameplay",
                                                        GUIScreenType::Gameplay,
                                                        {{ID::GameplaySettingsButton, Button},
                                                         {ID::GameplayRetryButton, Button},
                                                         {ID::GameplayLevelNumber, Text},
                                                         {ID::GameplayCoinsCount, Text},
                                                         {ID::GameplayMoves, Text},
                                                         {ID::Target1, Target},
                                                         {ID::Target2, Target},
                                                         {ID::Target3, Target},
                                                         {ID::Target4, Target},
                                                         {ID::BombCancelButton, Button},
                                                         {ID::Booster1, Booster},
                                                         {ID::Booster2, Booster},
                                                         {ID::Booster3, Booster},
                                                         {ID::RetryConfirmOnOff, OnOff},
                                                         {ID::RetryConfirmButton, Button},
                                                         {ID::RetryKeepPlayingButton, Button},
                                                         {ID::CoinsNeededText, Text},
                                                         {ID::CoinsNeededCloseButton, Button},
                                                         {ID::CoinsNeededOnOff, OnOff}}},
                                           TemplateCase{"GameoverWin",
                                                        GUIScreenType::GameoverWin,
                                                        {{ID::GameplayStarsCount, Stages},
                                                         {ID::WinCollectedText, CountUp},
                                                         {ID::WinChestText, Text},
                                                         {ID::WinHomeButton, Button},
                                                         {ID::WinNextLevelButton, Button}}},
                                           TemplateCase{"GameoverLose",
                                                        GUIScreenType::GameoverLose,
                                                        {{ID::FailOutOfMoves, OnOff},
                                                         {ID::FailBoardFull, OnOff},
                                                         {ID::FailGoalsText, Text},
                                                         {ID::FailContinueButton, Button},
                                                         {ID::FailContinueLabel, Text},
                                                         {ID::FailHomeButton, Button},
                                                         {ID::FailRetryButton, Button},
                                                         {ID::CoinsNeededText, Text},
                                                         {ID::CoinsNeededCloseButton, Button},
                                                         {ID::CoinsNeededOnOff, OnOff}}},
                                           TemplateCase{"Settings",
                                                        GUIScreenType::Settings,
                                                        {{ID::SettingsMusicToggle, Switch},
                                                         {ID::SettingsSoundToggle, Switch},
                                                         {ID::SettingsHapticsToggle, Switch},
                                                         {ID::SettingsColorBlindToggle, Switch},
                                                         {ID::SettingsReducedMotionToggle, Switch},
                                                         {ID::SettingsHintToggle, Switch},
                                                         {ID::SettingsSharePlayDataToggle, Switch},
                                                         {ID::SettingsCloseButton, Button},
                                                         {ID::SettingsVersionText, HoldText}}},
                                           TemplateCase{"Home",
                                                        GUIScreenType::Home,
                                                        {{ID::GameplaySettingsButton, Button},
                                                         {ID::GameplayCoinsCount, Text},
                                                         {ID::HomeChestText, Text},
                                                         {ID::HomeDailyButton, Button},
                                                         {ID::HomeStreakText, Text},
                                                         {ID::HomeLevelMap, Map},
                                                         {ID::GameplayLevelNumber, Text},
                                                         {ID::HomePlayButton, Button}}},
                                           TemplateCase{"Pause",
                                                        GUIScreenType::Pause,
                                                        {{ID::PauseResumeButton, Button},
                                                         {ID::PauseSettingsButton, Button},
                                                         {ID::PauseTutorialButton, Button},
                                                         {ID::PauseHomeButton, Button}}},
                                           TemplateCase{
                                               "Tutorial",
                                               GUIScreenType::Tutorial,
                                               {{ID::TutorialFrameOnOff, OnOff}, {ID::TutorialText, Text}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers the step from registration to lookup, which the parameterized test bypasses. No fixture
// is used, so the test makes its own world before anything is instantiated; being declared first,
// it is also destroyed last.
TEST(ScreenTemplateRegistration, ServesEveryGameScreenAndNothingElse) {
    Engine::World world;
    VornExtensions::AutoGUI::Settings::GUIAPIConfigurator configurator;
    RegisterGameScreens(configurator);
    for (GUIScreenType type :
         {GUIScreenType::Gameplay, GUIScreenType::GameoverWin, GUIScreenType::GameoverLose,
          GUIScreenType::Tutorial, GUIScreenType::Settings, GUIScreenType::Home, GUIScreenType::Pause}) {
        // Adds the screen type to any failure inside the loop, where the messages alone would not
        // tell one pass from another.
        SCOPED_TRACE(ToString(type));
        const Engine::Template<GUIScreen>* templ = configurator.GetGUIScreen(type);
        // The pointer is dereferenced next, so a missing registration ends the test here and the
        // remaining types are not tried.
        ASSERT_NE(templ, nullptr);
        EXPECT_EQ(Engine::Instantiate(*templ)->GUIScreenType, type)
            << "the template makes the kind it is listed for";
    }
    // A type without a registered template gives null and no substitute. These two are values of
    // the same enum that the game must leave unregistered.
    EXPECT_EQ(configurator.GetGUIScreen(GUIScreenType::CoinsCollection), nullptr);
    EXPECT_EQ(configurator.GetGUIScreen(GUIScreenType::Reshuffle), nullptr);
}

}  // namespace
}  // namespace Stackfold
