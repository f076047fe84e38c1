// The designer's loop through the real game scene: a level file is played, a save plays the new
// version afresh, a save that cannot be played keeps the last good version and says why.
#include "game/core/LevelFileWatch.h"

#include <chrono>

#include "tests/common/TempFolder.h"
#include "tests/game/core/GameFixture.h"

namespace Stackfold::Testing {
namespace {

std::string LevelText(int moves, const std::string& rows) {
    return R"({"availableColors": ["Blue", "Green"], "NumberOfMoves": )" + std::to_string(moves) +
           R"(, "Goals": [{"ColorIndex": 0, "ColorCount": 10}], "LevelGrid": )" + rows + "}";
}

// Saves the file as an editor does; its write time moves on even within one clock tick.
void Save(const std::filesystem::path& file, const std::string& text) {
    const auto before = std::filesystem::last_write_time(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    std::filesystem::last_write_time(file, before + std::chrono::seconds(1));
}

TEST_F(GameFixture, ASavedLevelFileIsPlayedAfreshAndABrokenSaveKeepsTheLastGoodOne) {
    TempFolder folder;
    const auto file = folder.Write("Level_Draft.json", LevelText(10, R"([["0", "0", "0", "0"]])"));
    LevelFileWatch watch(file, 5);
    ASSERT_TRUE(watch.Load()) << watch.Problem();
    Start();
    levels->SetLevelOverride(watch.Level());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    EXPECT_EQ(levels->MovesLeft.Value(), 10);
    EXPECT_EQ(grid->Nodes().size(), 4u);
    EXPECT_EQ(watch.Poll(*levels, *game), LevelFileWatch::Change::None);

    Save(file, LevelText(7, R"([["0", "0", "0"], ["0", "12", "0"]])"));
    EXPECT_EQ(watch.Poll(*levels, *game), LevelFileWatch::Change::Reloaded);
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    world->RunFor(0.1f);
    EXPECT_EQ(levels->MovesLeft.Value(), 7);
    EXPECT_EQ(grid->Nodes().size(), 6u);
    EXPECT_EQ(levels->CurrentLevelSO(), watch.Level());

    Save(file, LevelText(0, R"([["0", "0", "0"]])"));
    EXPECT_EQ(watch.Poll(*levels, *game), LevelFileWatch::Change::Refused);
    EXPECT_NE(watch.Problem().find("Level_Draft.json: field 'NumberOfMoves': expected a positive integer"),
              std::string::npos)
        << watch.Problem();
    world->RunFor(0.1f);
    EXPECT_EQ(levels->MovesLeft.Value(), 7) << "the level in play is left as it was";
    EXPECT_EQ(grid->Nodes().size(), 6u);
    EXPECT_EQ(watch.Poll(*levels, *game), LevelFileWatch::Change::None) << "a refused save is not retried";
}

}  // namespace
}  // namespace Stackfold::Testing
