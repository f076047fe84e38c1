// The win card: stars by the share of moves left, a short wait so the goal's last tick is seen,
// and the coins of the win counted up.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/Text.h"
#include "game/gui/CountUpTextModule.h"
#include "game/gui/PopIn.h"
#include "tests/game/core/GameFixture.h"
#include "vorn/auto_gui/modules/StageHelper.h"
#include "vorn/auto_gui/modules/StagesModule.h"
#include "vorn/auto_gui/screens/ScreenController.h"

namespace Stackfold::Testing {

using VornExtensions::AutoGUI::ID;
using VornExtensions::AutoGUI::Modules::StagesModule;

// Checks how a win is rated and shown. A table of cases feeds the star rule directly, while the
// scene test wins a level and steps the clock through the card's stages: hidden, popped in with
// its stars while the coins count, and settled. The times add up from the win, with checks at 0.3,
// 1.2 and 2.2 seconds, so changing one wait moves the later checks too.
struct StarsCase {
    int movesLeft;
    int moves;
    int stars;
};
// GoogleTest finds this by the argument's namespace, so it must stay beside StarsCase. A failing
// case then reads like "9 of 30 left".
void PrintTo(const StarsCase& c, std::ostream* out) {
    *out << c.movesLeft << " of " << c.moves << " left";
}

class StarsByMovesLeft : public ::testing::TestWithParam<StarsCase> {};

TEST_P(StarsByMovesLeft, AWinEarnsOneToThreeStars) {
    const StarsCase& c = GetParam();
    EXPECT_EQ(LevelManager::StarsFor(c.movesLeft, c.moves), c.stars);
}

// The cases sit on both sides of the limits: 9 of 30 is 30% and earns three stars, 8 of 30 earns
// two; 3 of 30 is 10% and still earns two, 2 of 30 earns one. A level with 0 moves must give one
// star without dividing by zero.
INSTANTIATE_TEST_SUITE_P(Levels, StarsByMovesLeft,
                         ::testing::Values(StarsCase{9, 30, 3}, StarsCase{8, 30, 2}, StarsCase{3, 30, 2},
                                           StarsCase{2, 30, 1}, StarsCase{0, 30, 1}, StarsCase{1, 1, 3},
                                           StarsCase{0, 0, 1}));

class WinCard : public GameFixture {
protected:
    GUIScreen* WinScreen() {
        auto* screens = Container().Resolve<VornExtensions::AutoGUI::ScreenController>();
        for (const auto& screen : screens->OpenedScreens())
            if (screen && screen->GUIScreenType == GUIScreenType::GameoverWin) return screen.Get();
        return nullptr;
    }
};

TEST_F(WinCard, WaitsForTheLastTickThenShowsTheStarsAndCountsTheCoinsUp) {
    GivenProgress(2, 0);
    Start(OpenLevel(10));
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    levels->MovesLeft.SetValue(2);  // 20% of the moves left: two stars
    CompleteGoals();
    levels->CheckLevelWin();
    ASSERT_EQ(game->GetGameState(), GameState::GameOverWin);
    world->RunFor(0.3f);
    GUIScreen* screen = WinScreen();
    ASSERT_NE(screen, nullptr);
    auto* card = screen->gameObject()->GetComponentInChildren<PopIn>(true);
    ASSERT_NE(card, nullptr);
    EXPECT_LT(card->transform()->localScale().x, 0.05f) << "the card waits while the last tick shows";
    auto* coins = dynamic_cast<CountUpTextModule*>(screen->GetModule(ID::WinCollectedText));
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->TMP->text, "+0");

    world->RunFor(0.9f);
    EXPECT_NEAR(card->transform()->localScale().x, 1.0f, 0.01f);
    auto* stars = dynamic_cast<StagesModule*>(screen->GetModule(ID::GameplayStarsCount));
    ASSERT_NE(stars, nullptr);
    ASSERT_EQ(stars->stages.size(), 3u);
    int earned = 0;
    // Three stage objects are there whatever the result; a star counts as earned when its
    // completed object is showing.
    for (const auto& stage : stars->stages) earned += stage->completed->activeInHierarchy() ? 1 : 0;
    EXPECT_EQ(earned, 2);
    const std::string midway = coins->TMP->text;
    EXPECT_NE(midway, "+0");
    EXPECT_NE(midway, "+50") << "still counting";

    world->RunFor(1.0f);
    EXPECT_EQ(coins->TMP->text, "+" + std::to_string(GameManager::WinReward));
    // The progress began with 0 coins, so the balance must equal the reward exactly.
    EXPECT_EQ(game->Progress().Coins.Value(), GameManager::WinReward);
}

}  // namespace Stackfold::Testing
