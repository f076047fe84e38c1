// The tutorial on the real game scene: a level with a step opens the tutorial screen, whose banner
// shows the step's text; a level without one never opens it.
#include "tests/game/core/GameFixture.h"

#include "game/tutorial/TutorialManager.h"
#include "vorn/auto_gui/modules/TextModule.h"

namespace Stackfold::Testing {
namespace {

using VornExtensions::AutoGUI::Modules::TextModule;
using VornExtensions::AutoGUI::Modules::Identity::ID;

// `playerLevel` goes into the saved progress before the scene starts, and `opens` says whether the
// tutorial screen must then be there.
struct ScreenCase {
    const char* name;
    int playerLevel;
    bool opens;
};

class TutorialScreen : public GameFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // Searches the opened screens for the first of type Tutorial and skips empty entries; null
    // means that none is open.
    GUIScreen* OpenTutorialScreen() const {
        auto* screens = Container().Resolve<VornExtensions::AutoGUI::ScreenController>();
        for (const auto& screen : screens->OpenedScreens())
            if (screen && screen->GUIScreenType == GUIScreenType::Tutorial) return screen.Get();
        return nullptr;
    }
};

INSTANTIATE_TEST_SUITE_P(Levels, TutorialScreen,
                         ::testing::Values(ScreenCase{"FirstLevelTeachesDragging", 0, true},
                                           ScreenCase{"BombLevel", 3, true},
                                           ScreenCase{"LevelWithoutAStep", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(TutorialScreen, OpensExactlyOnLevelsWithAStep) {
    GivenProgress(GetParam().playerLevel, 0);
    Start();
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    // Gives the screen half a second to open, and on a level without a step the same time to open
    // wrongly.
    world->RunFor(0.5f);

    GUIScreen* screen = OpenTutorialScreen();
    // Checks both directions: a missing screen fails a level with a step, and an open one fails a
    // level without. Past this line a null screen is the expected result, so the test ends.
    ASSERT_EQ(screen != nullptr, GetParam().opens);
    if (!screen) return;
    auto* banner = dynamic_cast<TextModule*>(screen->GetModule(ID::TutorialText));
    ASSERT_NE(banner, nullptr);
    // The text comes from the manager, so rewording a step does not break the test. The check that
    // it isn't empty keeps two empty strings from passing as a match.
    const std::string expected = Container().Resolve<TutorialManager>()->TutorialText().Value();
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(banner->TMP->text, expected);
}

}  // namespace
}  // namespace Stackfold::Testing
