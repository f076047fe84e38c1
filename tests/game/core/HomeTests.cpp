// Home and the level map on the real scene: who starts where, the map's levels, playing a won
// level again for more stars, and the end cards' way home.
#include <algorithm>

#include "configuration/GameplayConfiguration.h"
#include "game/gui/LevelMapModule.h"
#include "tests/game/core/GameFixture.h"

namespace Stackfold::Testing {
namespace {

using VornExtensions::AutoGUI::Modules::Identity::ID;

// Tests here save a player's progress to disk first and call Start afterwards, so the game loads
// it as it would at a real launch.
class HomeTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The last test also calls SetUp by hand, so the flag is set here for each new scene,
        // before its Start.
        homeScreen = true;
    }

    // Levels count from 0 and stars[i] belongs to level i: level 3 with {3, 1, 2} means levels 0
    // to 2 are won and level 3 is next. Call it before Start, which works from the saved file.
    void GivenStars(int level, int coins, std::vector<int> stars) {
        Utility::PlayerProgress progress;
        progress.Level.SetValue(level);
        progress.Coins.SetValue(coins);
        progress.LevelStars = std::move(stars);
        Utility::PlayerProgressHelper::SavePlayerProgress(&progress, dataFolder);
    }

    // Gives the whole list, so a test that compares it with {Home} also proves that no other
    // screen is left open.
    std::vector<GUIScreenType> OpenScreens() const {
        std::vector<GUIScreenType> kinds;
        auto* screens = Container().Resolve<VornExtensions::AutoGUI::ScreenController>();
        for (const auto& screen : screens->OpenedScreens())
            if (screen) kinds.push_back(screen->GUIScreenType);
        return kinds;
    }

    bool IsOpen(GUIScreenType type) const {
        const auto kinds = OpenScreens();
        return std::find(kinds.begin(), kinds.end(), type) != kinds.end();
    }

    // The level map the open home screen draws.
    LevelMapModule* MapOnScreen() const {
        // Null comes back both when no home screen is open and when its module is not a
        // LevelMapModule. The pointer belongs to the screen, so fetch it again once screens have
        // changed.
        auto* screens = Container().Resolve<VornExtensions::AutoGUI::ScreenController>();
        for (const auto& screen : screens->OpenedScreens())
            if (screen && screen->GUIScreenType == GUIScreenType::Home)
                return dynamic_cast<LevelMapModule*>(screen->GetModule(ID::HomeLevelMap));
        return nullptr;
    }

    // Stars are worked out from the moves left, so set MovesLeft before calling this. A failed
    // ASSERT leaves only this helper, not the test that called it.
    void Win() {
        CompleteGoals();
        levels->CheckLevelWin();
        ASSERT_EQ(game->GetGameState(), GameState::GameOverWin);
    }
};

// No progress is saved, so the player is at level 0, and the game skips Home even though
// homeScreen is on.
TEST_F(HomeTest, ANewPlayerStartsStraightInTheTutorial) {
    Start();
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    EXPECT_EQ(game->PlayingLevel(), 0);
    EXPECT_TRUE(IsOpen(GUIScreenType::Gameplay));
    EXPECT_FALSE(IsOpen(GUIScreenType::Home));
}

TEST_F(HomeTest, AStartAfterTheTutorialOpensTheMapWithStarsAndTheCurrentLevel) {
    GivenStars(3, 40, {3, 1, 2});
    Start(OpenLevel());
    world->RunFor(0.5f);
    EXPECT_EQ(game->GetGameState(), GameState::Menu);
    // Start was handed a level, yet none is built until Play is pressed.
    EXPECT_FALSE(levels->HasLevel());
    EXPECT_EQ(OpenScreens(), std::vector<GUIScreenType>{GUIScreenType::Home});
    EXPECT_EQ(LevelLabel(), "Level 4");
    // 3 + 1 + 2 = 6 stars, and a chest takes 20, which leaves 14.
    EXPECT_EQ(game->StarsText.Value(), "6 stars, 14 more for the next chest");

    LevelMapModule* map = MapOnScreen();
    ASSERT_NE(map, nullptr);
    const auto& entries = map->Shown().entries;
    // Levels 0 to 3 give four entries, the won ones and the current one; the locked ones follow.
    ASSERT_EQ(entries.size(), 4u + LevelMapLockedAhead);
    using State = LevelMapEntry::State;
    EXPECT_EQ(entries[1], (LevelMapEntry{1, 1, "easy", State::Won}));
    EXPECT_EQ(entries[3].state, State::Current);
    EXPECT_EQ(entries[4].state, State::Locked);
    EXPECT_NE(map->NodeOf(3), nullptr);
    EXPECT_EQ(map->NodeOf(99), nullptr);

    Press(ID::HomePlayButton);
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    EXPECT_EQ(game->PlayingLevel(), 3);
    EXPECT_TRUE(IsOpen(GUIScreenType::Gameplay));
    EXPECT_FALSE(IsOpen(GUIScreenType::Home));
}

// A won level played again from the map keeps the better stars and gives the smaller reward;
// the progress level stays, and Next goes on from it.
TEST_F(HomeTest, AWonLevelPlayedAgainKeepsTheBetterStarsOnly) {
    GivenStars(3, 0, {3, 1, 2});
    Start(OpenLevel(10));
    world->RunFor(0.2f);
    auto* mapAction = api->GetConnectionAction<int, LevelMap>(ID::HomeLevelMap);
    ASSERT_NE(mapAction, nullptr);
    // Level 5 lies beyond progress level 3, so the game must stay in the menu.
    mapAction->Execute(5);  // locked: refused
    world->RunFor(0.2f);
    EXPECT_EQ(game->GetGameState(), GameState::Menu);

    mapAction->Execute(1);
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    world->RunFor(0.2f);
    EXPECT_EQ(LevelLabel(), "Level 2");
    EXPECT_TRUE(game->IsReplay());
    // 5 of 10 moves left earns three stars, against the one star saved for level 1.
    levels->MovesLeft.SetValue(5);  // three stars this time
    Win();
    const auto& gameplay = *Container().Resolve<GameplayConfiguration>();
    EXPECT_EQ(game->Progress().Level.Value(), 3);
    // Only index 1 changes, from 1 to 3; the stars of levels 0 and 2 stay as saved.
    EXPECT_EQ(game->Progress().LevelStars, (std::vector<int>{3, 3, 2}));
    // The player began with 0 coins, so the total is exactly the replay reward.
    EXPECT_EQ(game->Progress().Coins.Value(), gameplay.ReplayWinReward);
    EXPECT_EQ(game->LevelReward.Value(), gameplay.ReplayWinReward);

    Press(ID::FailRetryButton);  // not executable after a win
    Press(ID::WinNextLevelButton);
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    // Next goes to progress level 3, not to level 2, which follows the replayed one.
    EXPECT_EQ(game->PlayingLevel(), 3);
    EXPECT_FALSE(game->IsReplay());
}

TEST_F(HomeTest, TheEndCardsHomeButtonsTearTheLevelDownAndOpenTheMap) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        GivenStars(2, 0, {3, 3});
        Start(OpenLevel());
        world->RunFor(0.2f);
        Press(ID::HomePlayButton);
        ASSERT_TRUE(RunUntilState(GameState::Gameplay));
        if (won) {
            Win();
        } else {
            levels->MovesLeft.SetValue(0);
            levels->CheckLevelLose();
            ASSERT_EQ(game->GetGameState(), GameState::GameOverLose);
        }
        Press(won ? ID::WinHomeButton : ID::FailHomeButton);
        world->RunFor(0.5f);
        EXPECT_EQ(game->GetGameState(), GameState::Menu);
        EXPECT_FALSE(levels->HasLevel());
        EXPECT_EQ(OpenScreens(), std::vector<GUIScreenType>{GUIScreenType::Home});
        ASSERT_NE(MapOnScreen(), nullptr);
        // Level 2 was the one played: a win marks it won, while a loss leaves progress where it
        // was and the level still current.
        EXPECT_EQ(MapOnScreen()->Shown().entries[2].state,
                  won ? LevelMapEntry::State::Won : LevelMapEntry::State::Current);
        // Each pass needs a fresh scene and progress file. The framework's own TearDown then pairs
        // with the last SetUp made here.
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace Stackfold::Testing
