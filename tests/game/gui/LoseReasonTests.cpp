// The lose card says why the level was lost: a full board with moves to spare, or no moves left;
// exactly one of the two reasons shows, and a retry starts the next card afresh.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/Text.h"
#include "tests/game/core/GameFixture.h"
#include "vorn/auto_gui/modules/OnOffModule.h"
#include "vorn/auto_gui/screens/ScreenController.h"

namespace Stackfold::Testing {

using VornExtensions::AutoGUI::ID;
using VornExtensions::AutoGUI::Modules::OnOffModule;

struct LoseCase {
    const char* name;
    bool fullBoard;
    int movesLeft;
    const char* title;
    const char* words;
};
void PrintTo(const LoseCase& c, std::ostream* out) {
    *out << c.name;
}

class LoseCard : public GameFixture, public ::testing::WithParamInterface<LoseCase> {
protected:
    // The texts of the lose card that a player can see.
    std::vector<std::string> VisibleTexts() {
        auto* screens = Container().Resolve<VornExtensions::AutoGUI::ScreenController>();
        std::vector<std::string> texts;
        for (const auto& screen : screens->OpenedScreens())
            if (screen && screen->GUIScreenType == GUIScreenType::GameoverLose)
                for (auto* text : screen->gameObject()->GetComponentsInChildren<Engine::UI::Text>(false))
                    texts.push_back(text->text);
        return texts;
    }
    static bool Has(const std::vector<std::string>& texts, const std::string& wanted) {
        return std::find(texts.begin(), texts.end(), wanted) != texts.end();
    }
};

TEST_P(LoseCard, SaysWhyTheLevelWasLost) {
    const LoseCase& c = GetParam();
    GivenProgress(2, 0);
    Start(c.fullBoard ? FullLevel() : OpenLevel());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    levels->MovesLeft.SetValue(c.movesLeft);
    levels->CheckLevelWin();
    ASSERT_EQ(game->GetGameState(), GameState::GameOverLose);
    world->RunFor(0.8f);
    const auto texts = VisibleTexts();
    EXPECT_TRUE(Has(texts, c.title)) << c.title;
    EXPECT_TRUE(Has(texts, c.words)) << c.words;
    const std::string other = std::string(c.title) == "Board full" ? "Out of moves" : "Board full";
    EXPECT_FALSE(Has(texts, other)) << "only one reason shows";
    EXPECT_NE(sdk->Reports().back().json.find("NoMoreMoves"), std::string::npos)
        << "the failure report keeps its one reason";
}

INSTANTIATE_TEST_SUITE_P(
    Game, LoseCard,
    ::testing::Values(
        LoseCase{"BoardFullWithMovesLeft", true, 19, "Board full", "No room left! Give it another go."},
        LoseCase{"OutOfMoves", false, 0, "Out of moves", "So close! Give it another go."},
        // Both at once: the moves ran out, which is what the player was counting.
        LoseCase{"FullBoardOnTheLastMove", true, 0, "Out of moves", "So close! Give it another go."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameFixture, ARetryAfterAFullBoardLossShowsTheRightReasonNextTime) {
    GivenProgress(2, 0);
    Start(FullLevel());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    levels->CheckLevelWin();
    EXPECT_EQ(levels->LastLoseReason.Value(), LevelManager::LoseReason::BoardFull);
    Press(ID::FailRetryButton);
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    EXPECT_EQ(levels->LastLoseReason.Value(), LevelManager::LoseReason::None);
    levels->MovesLeft.SetValue(0);
    levels->CheckLevelWin();
    EXPECT_EQ(levels->LastLoseReason.Value(), LevelManager::LoseReason::OutOfMoves);
}

}  // namespace Stackfold::Testing
