// The second chance on the lose card: Continue buys more moves or room on the board with coins,
// at a price that rises with each continue of one attempt; without the coins it says what is
// missing and how coins are earned.
#include <nlohmann/json.hpp>

#include "configuration/GameplayConfiguration.h"
#include "game/board/GridNode.h"
#include "tests/game/core/GameFixture.h"

namespace Stackfold::Testing {
namespace {

using VornExtensions::AutoGUI::Modules::Identity::ID;

class ContinueTest : public GameFixture {
protected:
    const GameplayConfiguration& Gameplay() const { return *Container().Resolve<GameplayConfiguration>(); }

    void LoseOutOfMoves() {
        ASSERT_TRUE(RunUntilState(GameState::Gameplay));
        objectives->CurrentGoals().front()->Collect(4);
        levels->MovesLeft.SetValue(0);
        levels->CheckLevelLose();
        ASSERT_EQ(game->GetGameState(), GameState::GameOverLose);
    }
    int SavedCoins() const { return nlohmann::json::parse(SavedProgressText())["Coins"]["Value"]; }
};

TEST_F(ContinueTest, OutOfMovesContinueGivesFiveMovesForCoinsAndThePriceRises) {
    GivenProgress(2, 500);
    Start(OpenLevel(10));
    LoseOutOfMoves();
    const int price = Gameplay().ContinuePrice;
    EXPECT_EQ(game->GoalsProgress.Value(), "Blue 4 of 10");
    EXPECT_EQ(game->ContinueLabel.Value(), "+5 moves for " + std::to_string(price));

    Press(ID::FailContinueButton);
    EXPECT_EQ(game->GetGameState(), GameState::Gameplay);
    EXPECT_EQ(levels->MovesLeft.Value(), Gameplay().ContinueMoves);
    EXPECT_EQ(game->Progress().Coins.Value(), 500 - price);
    EXPECT_EQ(SavedCoins(), 500 - price);
    EXPECT_FALSE(levels->IsLevelDone());
    EXPECT_EQ(events.back(), "LockInput { Locked = False, InputType = All, Priority = 0 }");
    const auto& flow = sdk->Reports().back();
    EXPECT_EQ(flow.kind, "ResourceFlow");
    EXPECT_NE(flow.json.find("Continue Moves"), std::string::npos) << flow.json;

    // Lost again in the same attempt: the next continue costs one step more; a retry starts over.
    levels->MovesLeft.SetValue(0);
    levels->CheckLevelLose();
    ASSERT_EQ(game->GetGameState(), GameState::GameOverLose);
    EXPECT_EQ(game->ContinuePrice(), price + Gameplay().ContinuePriceStep);
    EXPECT_EQ(objectives->CurrentGoals().front()->ItemCollected.Value(), 4) << "the board and goals carry on";
    Press(ID::FailRetryButton);
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    EXPECT_EQ(game->ContinuePrice(), price);
}

TEST_F(ContinueTest, WithoutTheCoinsContinueSaysWhatIsMissingAndHowCoinsAreEarned) {
    GivenProgress(2, 50);
    Start(OpenLevel(10));
    LoseOutOfMoves();
    const int price = Gameplay().ContinuePrice;
    EXPECT_EQ(game->ContinueLabel.Value(), "Need " + std::to_string(price - 50) + " more coins");
    Press(ID::FailContinueButton);
    EXPECT_EQ(game->GetGameState(), GameState::GameOverLose);
    EXPECT_EQ(game->Progress().Coins.Value(), 50);
    EXPECT_TRUE(game->CoinsNeededShown.Value());
    const std::string message = game->CoinsNeededMessage.Value();
    EXPECT_NE(message.find("costs " + std::to_string(price) + " coins and you have 50"), std::string::npos)
        << message;
    EXPECT_NE(message.find("Win levels, open star chests and play the daily level"), std::string::npos);
    Press(ID::CoinsNeededCloseButton);
    EXPECT_FALSE(game->CoinsNeededShown.Value());
}

// A full board is lost with moves left; its continue takes the stacks of the fullest 3 x 3 square.
TEST_F(ContinueTest, ABoardFullContinueClearsRoomAndKeepsTheMoves) {
    GivenProgress(2, 500);
    Start(FullLevel());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    levels->CheckLevelLose();
    ASSERT_EQ(game->GetGameState(), GameState::GameOverLose);
    EXPECT_EQ(game->ContinueLabel.Value(), "Clear room for " + std::to_string(Gameplay().ContinuePrice));
    const int moves = levels->MovesLeft.Value();
    Press(ID::FailContinueButton);
    EXPECT_EQ(game->GetGameState(), GameState::Gameplay);
    EXPECT_EQ(levels->MovesLeft.Value(), moves);
    EXPECT_FALSE(grid->IsFull());
    int free = 0;
    for (GridNode* node : grid->Nodes()) free += node->IsFree() ? 1 : 0;
    EXPECT_EQ(free, 4) << "the 2 x 2 board lies inside one square";
    const auto& flow = sdk->Reports().back();
    EXPECT_NE(flow.json.find("Continue Clear Room"), std::string::npos) << flow.json;
}

}  // namespace
}  // namespace Stackfold::Testing
