// Kept stars and the chests they open: a win keeps the best stars of the level in the progress
// file, and every StarsPerChest stars together open one chest.
#include <nlohmann/json.hpp>

#include "configuration/GameplayConfiguration.h"
#include "game/core/StarChests.h"
#include "tests/game/core/GameFixture.h"

namespace Stackfold::Testing {
namespace {

using VornExtensions::AutoGUI::Modules::Identity::ID;

class StarChestsTest : public GameFixture {
protected:
    void GivenStars(int level, int coins, std::vector<int> stars, int chestsOpened = 0) {
        Utility::PlayerProgress progress;
        progress.Level.SetValue(level);
        progress.Coins.SetValue(coins);
        progress.LevelStars = std::move(stars);
        progress.ChestsOpened = chestsOpened;
        Utility::PlayerProgressHelper::SavePlayerProgress(&progress, dataFolder);
    }

    // Wins the level with this many moves left of its 10.
    void WinWithMovesLeft(int movesLeft) {
        ASSERT_TRUE(RunUntilState(GameState::Gameplay));
        levels->MovesLeft.SetValue(movesLeft);
        CompleteGoals();
        levels->CheckLevelWin();
        ASSERT_EQ(game->GetGameState(), GameState::GameOverWin);
    }

    nlohmann::json Saved() const { return nlohmann::json::parse(SavedProgressText()); }
};

TEST_F(StarChestsTest, AWinKeepsTheLevelsStarsInTheProgressFile) {
    GivenProgress(2, 0);
    Start(OpenLevel(10));
    WinWithMovesLeft(2);  // 20% left: two stars
    const nlohmann::json saved = Saved();
    EXPECT_EQ(saved["LevelStars"], nlohmann::json::parse(R"({"Value": [0, 0, 2]})"));
    EXPECT_EQ(saved["Level"]["Value"], 3);
    EXPECT_EQ(saved["Coins"]["Value"], GameManager::WinReward);
    EXPECT_EQ(game->ChestText.Value(), "");
}

TEST_F(StarChestsTest, TheTwentiethStarOpensAChestOnceAndTheCardSaysWhatItGave) {
    GivenStars(7, 5, {3, 3, 3, 3, 3, 3, 1});  // 19 stars
    Start(OpenLevel(10));
    const auto& gameplay = *Container().Resolve<GameplayConfiguration>();
    ASSERT_EQ(gameplay.StarsPerChest, 20);
    WinWithMovesLeft(1);  // one star: the twentieth
    EXPECT_EQ(game->Progress().ChestsOpened, 1);
    EXPECT_EQ(game->Progress().Coins.Value(), 5 + GameManager::WinReward + gameplay.ChestCoins);
    EXPECT_EQ(game->ChestText.Value(), "Chest opened: +" + std::to_string(gameplay.ChestCoins) + " coins");
    EXPECT_EQ(Saved()["ChestsOpened"]["Value"], 1);
    int chestFlows = 0;
    for (const auto& report : sdk->Reports())
        if (report.kind == "ResourceFlow" && report.json.find("Star Chest") != std::string::npos)
            ++chestFlows;
    EXPECT_EQ(chestFlows, 1);
}

// The round of chest contents, and chests opened only once however the stars are counted again.
TEST_F(StarChestsTest, ChestsFollowTheirRoundAndOpenOnlyOnce) {
    GameplayConfiguration gameplay;
    struct Case {
        int chest;
        ChestReward reward;
    };
    for (const Case& c :
         {Case{0, {ChestReward::Kind::Coins, gameplay.ChestCoins}}, Case{1, {ChestReward::Kind::Bomb, 1}},
          Case{2, {ChestReward::Kind::Coins, gameplay.ChestCoins}},
          Case{3, {ChestReward::Kind::Reshuffle, 1}},
          Case{4, {ChestReward::Kind::Coins, gameplay.ChestCoins}}})
        EXPECT_EQ(ChestContent(c.chest, gameplay), c.reward) << c.chest;

    Utility::PlayerProgress progress;
    progress.LevelStars = std::vector<int>(14, 3);  // 42 stars: two chests due
    const auto opened = OpenDueChests(progress, gameplay);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(progress.Coins.Value(), gameplay.ChestCoins);
    EXPECT_EQ(progress.HammerBoostersCount.Value(), 4);
    EXPECT_TRUE(OpenDueChests(progress, gameplay).empty());
    EXPECT_EQ(StarsToNextChest(progress, gameplay), 18);
}

}  // namespace
}  // namespace Stackfold::Testing
