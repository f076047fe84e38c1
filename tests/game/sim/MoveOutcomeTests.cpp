// The outcome of a level's last move, played through the real game: a move whose merges no goal
// counts still decides the level, as does a move without merges after earlier ones that merged.
#include <gtest/gtest.h>

#include "game/sim/ScenarioRunner.h"

namespace Stackfold::Testing {
namespace {

struct LastMoveCase {
    const char* name;
    const char* goals;
    int moves;
    const char* actions;
};
void PrintTo(const LastMoveCase& c, std::ostream* os) {
    *os << c.name;
}

class LastMove : public ::testing::TestWithParam<LastMoveCase> {};

// Two blue stacks on the top row, a box far to the right; the dock offers blue, red, red.
TEST_P(LastMove, LosesTheLevelWhenItsGoalsAreNotMet) {
    const LastMoveCase& c = GetParam();
    const std::string scenario = std::string(R"({"level": {"availableColors": ["Blue", "Green", "Red"],
        "NumberOfMoves": )") + std::to_string(c.moves) +
                                 R"(, "Goals": )" + c.goals + R"(, "minMaxStackCount": [1, 20],
        "LevelGrid": [["1", "1", "0", "0", "b1"], ["0", "0", "0", "0", "0"]]},
      "progress": {"Level": 5}, "seed": 3, "config": {"UnfoldMode": "OneDirection", "MergeCount": 3},
      "dock": [{"colors": ["Blue"], "direction": "Right"}, {"colors": ["Red"], "direction": "Right"},
               {"colors": ["Red"], "direction": "Right"}],
      "actions": )" + c.actions + "}";
    const auto out = ScenarioRunner::RunText(scenario);
    EXPECT_EQ(out["movesLeft"], 0);
    EXPECT_EQ(out["state"], "GameOverLose") << out["events"].dump();
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, LastMove,
    ::testing::Values(
        // The blue merge breaks no box: nothing flies to the box goal.
        LastMoveCase{"MergeThatBreaksNoBox", R"([{"ColorIndex": -2, "ColorCount": 1}])", 1,
                     R"([{"drop": {"slot": 0, "node": [2, 1]}}, {"wait": 3}])"},
        // Blue merges, but only green counts.
        LastMoveCase{"MergeOfAColourWithoutAGoal", R"([{"ColorIndex": 1, "ColorCount": 5}])", 1,
                     R"([{"drop": {"slot": 0, "node": [2, 1]}}, {"wait": 3}])"},
        // The first move merges blue (which counts); the last one merges nothing.
        LastMoveCase{"NoMergeAfterAnEarlierMerge", R"([{"ColorIndex": 0, "ColorCount": 30}])", 2,
                     R"([{"drop": {"slot": 0, "node": [2, 1]}}, {"wait": 3},
                         {"drop": {"slot": 1, "node": [0, 0]}}, {"wait": 3}])"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Stackfold::Testing
