// The scenario runner plays through the real pointer path and refuses bad scenarios clearly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/sim/ScenarioRunner.h"

namespace Stackfold::Testing {

using Stackfold::ScenarioError;
using Stackfold::ScenarioRunner;

namespace {
// One row of five nodes; a blue stack of two stands at the left end. `rules` go into the level.
std::string Scenario(const std::string& rest, const std::string& rules = "",
                     const std::string& dock = R"(["Blue", "Blue"])") {
    return R"({"level": {"availableColors": ["Blue", "Green"], "NumberOfMoves": 5,
    "Goals": [{"ColorIndex": 0, "ColorCount": 3}], )" +
           rules + R"("minMaxStackCount": [2, 3],
    "LevelGrid": [["11", "0", "0", "0", "0"]]}, "progress": {"Level": 1}, "seed": 5,
        "config": {"UnfoldMode": "OneDirection", "MergeCount": 3, "MergeAllInStack": true},
        "dock": [{"colors": )" +
           dock + R"(, "direction": "Right"}])" + rest + "}";
}

std::string DropAt(int node) {
    return R"(, "actions": [{"drop": {"slot": 0, "node": [)" + std::to_string(node) + ", 0]}}]";
}
}  // namespace

// The level's stack of two and the dropped stack of two give four blue blocks, above the
// MergeCount of 3. The drop costs one of the five moves.
TEST(ScenarioRunner, ADropUnfoldsMergesAndCountsTowardsTheGoal) {
    auto out = ScenarioRunner::RunText(Scenario(R"(, "actions": [{"drop": {"slot": 0, "node": [1, 0]}}])"));
    EXPECT_EQ(out["movesLeft"], 4);
    // The events are plain texts, and rfind with position 0 tests for a prefix. The node count and
    // merge position after the colour are left open.
    bool merged = false;
    for (const auto& e : out["events"])
        merged |= e.get<std::string>().rfind("MergeStart { NodeColor = Blue", 0) == 0;
    EXPECT_TRUE(merged) << out["events"].dump();
    EXPECT_GT(out["goals"][0]["collected"].get<int>(), 0) << out["goals"].dump();
    EXPECT_EQ(out["board"].size(), 5u);
    EXPECT_EQ(out["board"][0]["x"], 0);
}

TEST(ScenarioRunner, ABombPressArmsTheBombAndAHoldOnANodeSpendsIt) {
    auto out = ScenarioRunner::RunText(R"({"progress": {"Level": 3, "Coins": 0}, "seed": 2,
        "actions": [{"button": "Booster1"}, {"hold": {"node": [2, 2]}}]})");
    // An empty list must end the test here, because the next checks index the first booster.
    ASSERT_FALSE(out["boosters"].empty());
    EXPECT_EQ(out["boosters"][0]["type"], "Bomb");
    EXPECT_EQ(out["boosters"][0]["locked"], false);
    EXPECT_EQ(out["boosters"][0]["ownCount"], 3) << "free on its unlock level";
    bool armed = false, used = false;
    for (const auto& e : out["events"]) {
        armed |= e == "BombMode { BombActive = True }";
        used |= e == "BoosterUsed { BoosterType = Bomb }";
    }
    EXPECT_TRUE(armed) << out["events"].dump();
    EXPECT_TRUE(used) << out["events"].dump();
    EXPECT_EQ(out["tutorial"]["step"], "None")
        << "the level teaches the bomb; the step ends once it went off";
}

// Node [0, 0] already holds the level's own blue stack, so the drop is refused and both the moves
// and the dock slot must read as before.
TEST(ScenarioRunner, ADropOnATakenNodeReturnsTheStackAndSpendsNoMove) {
    auto out = ScenarioRunner::RunText(Scenario(R"(, "actions": [{"drop": {"slot": 0, "node": [0, 0]}}])"));
    EXPECT_EQ(out["movesLeft"], 5) << "the node is taken: the stack goes back to its slot";
    EXPECT_EQ(out["dock"][0]["stack"], nlohmann::ordered_json::array({"Blue", "Blue"}));
}

// A level's own rules beat the game configuration's: the same drop on the same row merges or not,
// and piles its leftover or lets it fall, by the rules the level file names.
TEST(ScenarioRunner, ALevelPlaysByItsOwnRulesOverTheGames) {
    const auto merged = [](const nlohmann::ordered_json& out) {
        for (const auto& e : out["events"])
            if (e.get<std::string>().rfind("MergeStart", 0) == 0) return true;
        return false;
    };
    // The game merges three: the blue stack at 0 and the two blocks dropped at 1 make three.
    EXPECT_TRUE(merged(ScenarioRunner::RunText(Scenario(DropAt(1)))));
    EXPECT_FALSE(merged(ScenarioRunner::RunText(Scenario(DropAt(1), R"("MergeCount": 4, )"))));
    EXPECT_TRUE(merged(ScenarioRunner::RunText(Scenario(DropAt(3), R"("MergeCount": 2, )"))));

    // Three green blocks dropped on the last node: piled onto it, or two of them falling off the edge.
    const std::string green = R"(["Green", "Green", "Green"])";
    const auto lastNode = [&](const std::string& mode) {
        const std::string rules = R"("MergeCount": 9, "UnfoldMode": ")" + mode + R"(", )";
        return ScenarioRunner::RunText(Scenario(DropAt(4), rules, green))["board"][4]["stack"].size();
    };
    EXPECT_EQ(lastNode("OneDirectionAndStack"), 3u);
    EXPECT_EQ(lastNode("OneDirectionAndFall"), 1u);
}

// The first level that plays by a rule the player has not met says so in the banner until the
// first drop; a level without rules of its own says nothing.
TEST(ScenarioRunner, ANewRuleIsAnnouncedUntilTheFirstDrop) {
    const std::string closest = R"("UnfoldMode": "Closest", )";
    auto out = ScenarioRunner::RunText(Scenario(R"(, "actions": [])", closest));
    EXPECT_EQ(out["tutorial"]["text"], "New rule: stacks spread to the nearest free spots!");
    EXPECT_EQ(out["tutorial"]["frameShown"], true);

    out = ScenarioRunner::RunText(Scenario(DropAt(2), closest));
    EXPECT_EQ(out["tutorial"]["text"], "");
    EXPECT_EQ(out["tutorial"]["frameShown"], false);

    out = ScenarioRunner::RunText(Scenario(R"(, "actions": [])"));
    EXPECT_EQ(out["tutorial"]["text"], "");
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The last field is a fragment that the error text must contain.
struct BadScenario {
    const char* name;
    std::string text;
    const char* mentions;
};

class ScenarioRunnerRefuses : public ::testing::TestWithParam<BadScenario> {};

// The runner's data folders of this process: "stackfold-sim-<pid>-<n>" in the temp folder.
int SimFolders() {
    // The process id keeps folders of test processes running in parallel out of the count. The
    // closing dash matters too: without it, the prefix for process 12 would also match folders of
    // process 123.
    const std::string prefix = "stackfold-sim-" + std::to_string(getpid()) + "-";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
        count += entry.path().filename().string().starts_with(prefix);
    return count;
}

TEST_P(ScenarioRunnerRefuses, WithATextThatSaysWhatIsWrongAndLeavesNoFolderBehind) {
    try {
        // Just ScenarioError is caught, so any other exception type fails the test as well. FAIL
        // returns at once, which means the folder check below runs after a refusal.
        ScenarioRunner::RunText(GetParam().text);
        FAIL() << "accepted";
    } catch (const ScenarioError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().mentions), std::string::npos) << e.what();
    }
    EXPECT_EQ(SimFolders(), 0);
}

// UnknownColour searches for the pair "Blue", "Blue" because the level's colour list also starts
// with "Blue" but goes on with "Green". The 6 replaced characters are the word and its quotes, so
// the dock stack alone changes.
INSTANTIATE_TEST_SUITE_P(
    Game, ScenarioRunnerRefuses,
    ::testing::Values(
        BadScenario{"NotJson", "{\"actions\": [", "not valid JSON"},
        BadScenario{"NumberOutOfRange", R"({"seed": 1e400})", "number overflow"},
        BadScenario{"DeepNesting", "{\"actions\": " + std::string(100000, '['),
                    "nested deeper than 64 levels"},
        BadScenario{"UnknownField", R"({"levle": {}})", "unknown scenario field \"levle\""},
        BadScenario{"UnknownColour",
                    Scenario("").replace(Scenario("").find("\"Blue\", \"Blue\"]"), 6, "\"Teal\""),
                    "unknown name \"Teal\""},
        BadScenario{"NodeOutside", Scenario(R"(, "actions": [{"drop": {"slot": 0, "node": [7, 0]}}])"),
                    "outside the 5 x 1 board"},
        BadScenario{"EmptySlot", Scenario(R"(, "actions": [{"drop": {"slot": 3, "node": [1, 0]}}])"),
                    "slot 3 does not exist"},
        BadScenario{"UnknownAction", Scenario(R"(, "actions": [{"jump": 1}])"), "unknown action \"jump\""},
        BadScenario{"UnknownButton", Scenario(R"(, "actions": [{"button": "Nope"}])"),
                    "unknown UI identifier \"Nope\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace Stackfold::Testing
