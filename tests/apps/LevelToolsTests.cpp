// The designer tools run as programs, the way a designer or CI runs them: the level checker's
// messages and exit codes, the bot's JSON and its reproducibility, the parallel report, and the
// offscreen thumbnail.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/TempFolder.h"

// The thumbnail is read back as a designer's viewer would; stb's decoder is not written for our warnings.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

// Runs the level and simulation tools as shell commands and judges them by exit code, standard
// output and the files they write. Tool builds and runs the command; its ToolRun is then split by
// Lines, or parsed by JsonLines where the bot prints one JSON object per line. Level puts together
// most of the level texts, which the tests write into temporary folders of their own, so no test
// relies on what another left behind. The two tests that need a whole assets folder change a copy
// of the source tree's.
struct ToolRun {
    int code = -1;
    std::string out;
    // A closing newline adds no empty line: "a\nb\n" gives two lines, and empty output gives none.
    // The tests that count lines rely on this.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

// Runs a tool of the build with the arguments (our own paths and words, no spaces) and the assets
// folder given; stderr is left to the test log.
ToolRun Tool(const std::string& tool, const std::string& args, const std::filesystem::path& assets = {}) {
    // Variables written ahead of the command are set by the shell for this one tool, so the test
    // process keeps its own environment and runs can't affect each other. Nothing is quoted, so a
    // space in a path would split it into two arguments.
    std::string command = "SDL_VIDEODRIVER=offscreen ";
    // With no folder given, the tool sees whatever STACKFOLD_ASSETS the test process itself has.
    if (!assets.empty()) command += "STACKFOLD_ASSETS=" + assets.string() + " ";
    command += std::string(STACKFOLD_TOOLS_DIR) + "/" + tool + " " + args;
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    // The output is read to its end before pclose; closing the pipe earlier could cut off a tool
    // that is still writing.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = pclose(pipe);
    // The exit codes tested for are 0, 1 and 2, so -1, for a pipe that did not open or a shell
    // that did not exit normally, fails those checks.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Pastes the pieces together unchecked, so a case can hand over a broken grid or goal. The fixed
// stack size of 3 to 5 is part of what other tests expect: 2 moves of at most 5 blocks make the 10
// in MoreBlocksThanCanCome, and the report prints it as "stack sizes 3..5". No MergeCount is
// written; cases that depend on one spell out the whole JSON.
std::string Level(const std::string& grid, const std::string& goals, int moves,
                  const std::string& colors = R"(["Blue", "Green"])") {
    return R"({"availableColors": )" + colors + R"(, "minMaxStackCount": [3, 5], "NumberOfMoves": )" +
           std::to_string(moves) + R"(, "LevelGrid": )" + grid + R"(, "Goals": )" + goals + "}";
}

// One colour on an open board: every drop of a blue stack next to another merges soon.
const std::string EasyLevel =
    Level(R"([["0","0","0","0"],["0","0","0","0"],["0","0","0","0"],["0","0","0","0"]])",
          R"([{"ColorIndex": 0, "ColorCount": 5}])", 12, R"(["Blue"])");

// A 3 x 3 board, five colours and three goals of 30: the board fills up again and again, so a bot
// that may use boosters keeps reaching for them, more often than a new player's purse allows.
const std::string CrowdedLevel =
    Level(R"([["0","0","0"],["0","0","0"],["0","0","0"]])",
          R"([{"ColorIndex": 0, "ColorCount": 30}, {"ColorIndex": 1, "ColorCount": 30},
              {"ColorIndex": 2, "ColorCount": 30}])",
          40, R"(["Blue", "Green", "Red", "Yellow", "Purple"])");

// Shared by two suites that use expected differently: CheckerCases look for it anywhere in the
// output, while WarningCases want it as the first of exactly two lines.
struct CheckCase {
    const char* name;
    std::string level;
    std::string expected;  // a line of the output; {file} is the level's path
};

class CheckerCases : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckerCases, NameTheFileTheCellOrFieldWhatWasFoundAndAFix) {
    TempFolder folder;
    const auto file = folder.Write("Level_T.json", GetParam().level);
    const ToolRun run = Tool("stackfold-levels", "check " + file.string());
    // The case holds a marker rather than a path, because the cases are listed before the test
    // makes its temporary folder.
    std::string expected = GetParam().expected;
    // The 6 is the length of "{file}". Each expected text must hold the marker: without it find
    // gives npos and replace throws.
    expected.replace(expected.find("{file}"), 6, file.string());
    EXPECT_EQ(run.code, 1) << run.out;
    const auto lines = run.Lines();
    // Whole lines are compared, so a message that merely starts or ends the same does not count.
    // Other lines, such as the summary, may stand beside it.
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << run.out;
}

// Digits in a cell count colours from 1, while ColorIndex counts from 0: with Blue and Green, "14"
// names colour 1 and a colour 4 that does not exist, and ColorIndex 1 is Green. ColorIndex -2 asks
// for boxes, and the board has one against the two wanted. MoreBlocksThanCanCome goes one past the
// limit: 0 on the board plus 2 x 5 makes 10, and the goal is 11. FiveGoals also shows that a long
// found value is cut short with dots.
INSTANTIATE_TEST_SUITE_P(
    Tools, CheckerCases,
    ::testing::Values(
        CheckCase{
            "LoneBox", Level(R"([["0","b"],["0","0"]])", R"([{"ColorIndex": 0, "ColorCount": 5}])", 9),
            "{file}: field 'LevelGrid': row 0, cell 1 \"b\": a box needs its power, 1 to 9, right after 'b'"},
        CheckCase{
            "DigitPastTheColours",
            Level(R"([["0","14"],["0","0"]])", R"([{"ColorIndex": 0, "ColorCount": 5}])", 9),
            "{file}: field 'LevelGrid': row 0, cell 1 \"14\": digit 4 names colour 4 but the level has 2 "
            "availableColors; use digits 1 to 2 or add colours"},
        CheckCase{"MoreBoxesThanTheBoardHas",
                  Level(R"([["0","b1"],["0","0"]])", R"([{"ColorIndex": -2, "ColorCount": 2}])", 9),
                  "{file}: field 'Goals[0].ColorCount': expected at most the 1 boxes on the board, found 2"},
        CheckCase{
            "MoreBlocksThanCanCome",
            Level(R"([["0","0"],["0","0"]])", R"([{"ColorIndex": 1, "ColorCount": 11}])", 2),
            "{file}: field 'Goals': the goal of Green asks for 11 blocks, but at most 10 can come (0 on the "
            "board and 2 moves of at most 5 blocks); lower ColorCount or raise NumberOfMoves or "
            "minMaxStackCount"},
        CheckCase{"FiveGoals",
                  Level(R"([["0","0"],["0","0"]])",
                        R"([{"ColorIndex": 0, "ColorCount": 5}, {"ColorIndex": 0, "ColorCount": 5},
                            {"ColorIndex": 0, "ColorCount": 5}, {"ColorIndex": 1, "ColorCount": 5},
                            {"ColorIndex": 1, "ColorCount": 5}])",
                        9),
                  "{file}: field 'Goals': expected from 1 to 4 goals (one per goal widget), found "
                  "[{\"ColorCount\":5,\"ColorIndex\":0},{\"ColorCount\":5,\"ColorIn..."},
        CheckCase{"NegativeMoves", Level(R"([["0","0"]])", R"([{"ColorIndex": 0, "ColorCount": 5}])", -3),
                  "{file}: field 'NumberOfMoves': expected a positive integer, found -3"}),
    [](const auto& info) { return std::string(info.param.name); });

// Slips in a file that still loads: one warning line each, and the file still passes (exit 0).
class WarningCases : public ::testing::TestWithParam<CheckCase> {};

// Each level here may hold one slip only, since a second one would add a line and break the count
// of two. That is why MisspeltKey sets MergeCount to 3 for its row of three nodes: the area is
// then just large enough to give no warning of its own.
TEST_P(WarningCases, NameTheSlipAndLeaveTheFileUsable) {
    TempFolder folder;
    const auto file = folder.Write("Level_T.json", GetParam().level);
    const ToolRun run = Tool("stackfold-levels", "check " + file.string());
    std::string expected = GetParam().expected;
    expected.replace(expected.find("{file}"), 6, file.string());
    EXPECT_EQ(run.code, 0) << run.out;
    const auto lines = run.Lines();
    // ASSERT rather than EXPECT, because the checks below index both lines.
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0], expected);
    EXPECT_EQ(lines[1], "checked 1 files: 0 problems, 1 warnings");
}

// Within reach of the 9 moves it is used with, which bring at most 9 x 5 = 45 blocks, so the goal
// adds no message to a case about the grid.
const std::string AGoal = R"([{"ColorIndex": 0, "ColorCount": 5}])";

// In AreasTooSmallToMerge the empty cell is a hole that splits the row into two areas of 2 nodes,
// one short of the 3 a merge needs. In FullAtTheStart each cell holds blocks or a box, so no "0"
// is left for a stack. In TwoGoalsOfOneColour goals 0 and 2 share colour 1, and the warning names
// the later one. Of the two misspelt keys, only NumberOfMovez is answered with a suggestion.
INSTANTIATE_TEST_SUITE_P(
    Tools, WarningCases,
    ::testing::Values(
        CheckCase{"LetterInACell", Level(R"([["0","q","0"],["0","0","0"]])", AGoal, 9),
                  "{file}: warning: field 'LevelGrid': row 0, cell 1 \"q\": 'q' is no part of a cell (a box "
                  "b1 to b9, then a direction u, d, l or r, then block digits 1 to 9) and is skipped"},
        CheckCase{"LetterAfterTheBlocks", Level(R"([["0","0","0"],["1a","0","0"]])", AGoal, 9),
                  "{file}: warning: field 'LevelGrid': row 1, cell 0 \"1a\": 'a' is no part of a cell (a box "
                  "b1 to b9, then a direction u, d, l or r, then block digits 1 to 9) and is skipped"},
        CheckCase{"ArrowWithoutBlocks", Level(R"([["0","r","0"],["0","0","0"]])", AGoal, 9),
                  "{file}: warning: field 'LevelGrid': row 0, cell 1 \"r\": a direction without blocks "
                  "points no stack; add block digits after it"},
        CheckCase{"MisspeltKey",
                  R"({"NumberOfMovez": 9, "availableColors": ["Blue"], "LevelGrid": [["0","0","0"]], )"
                  R"("Goals": [{"ColorIndex": 0, "ColorCount": 5}], "MergeCount": 3})",
                  "{file}: warning: field 'NumberOfMovez' is not read by the game (did you mean "
                  "'NumberOfMoves'?); it is ignored and the level plays without it"},
        CheckCase{"MisspeltGoalKey",
                  Level(R"([["0","0","0"],["0","0","0"]])",
                        R"([{"ColorIndex": 0, "ColorCount": 5, "Colour": 1}])", 9),
                  "{file}: warning: field 'Goals[0].Colour' is not read by the game; it is ignored and the "
                  "level plays without it"},
        CheckCase{
            "AreasTooSmallToMerge",
            R"({"availableColors": ["Blue"], "MergeCount": 3, "NumberOfMoves": 9, )"
            R"("LevelGrid": [["0","0","","0","0"]], "Goals": [{"ColorIndex": 0, "ColorCount": 5}]})",
            "{file}: warning: field 'LevelGrid': the largest area of joined nodes has 2 nodes but a "
            "merge needs 3 (MergeCount), so nothing can ever merge; join the areas or lower MergeCount"},
        CheckCase{
            "FullAtTheStart",
            R"({"availableColors": ["Blue", "Green"], "MergeCount": 3, "NumberOfMoves": 9, )"
            R"("LevelGrid": [["1","2","b2"],["2","1","2"]], "Goals": [{"ColorIndex": 0, "ColorCount": 5}]})",
            "{file}: warning: field 'LevelGrid': no node is free at the start, so the first stack has "
            "nowhere to go and the level is lost at once; leave at least one cell \"0\""},
        CheckCase{"TwoGoalsOfOneColour",
                  Level(R"([["0","0","0"],["0","0","0"]])",
                        R"([{"ColorIndex": 1, "ColorCount": 5}, {"ColorIndex": 0, "ColorCount": 5},
                            {"ColorIndex": 1, "ColorCount": 8}])",
                        9),
                  "{file}: warning: field 'Goals[2].ColorIndex': goal 0 asks for colour 1 already, and both "
                  "count the same blocks; make it one goal with the larger ColorCount"}),
    [](const auto& info) { return std::string(info.param.name); });

// A warning never hides an error: the file with both still fails.
TEST(LevelChecker, AnErrorBesideAWarningStillFails) {
    TempFolder folder;
    // The "q" alone would pass with a warning; the "b" without its power is the error that turns
    // the exit code to 1. The summary counts the two apart.
    const auto file = folder.Write("Level_T.json", Level(R"([["q","b","0"],["0","0","0"]])", AGoal, 9));
    const ToolRun run = Tool("stackfold-levels", "check " + file.string());
    EXPECT_EQ(run.code, 1) << run.out;
    EXPECT_EQ(run.Lines().back(), "checked 1 files: 1 problems, 1 warnings");
}

TEST(LevelChecker, ExitsZeroForUsableFilesAndTwoForAMissingPath) {
    TempFolder folder;
    const auto good = folder.Write("Level_1.json", EasyLevel);
    const ToolRun run = Tool("stackfold-levels", "check " + good.string());
    EXPECT_EQ(run.code, 0) << run.out;
    // The whole output is compared, so a usable file prints nothing but the summary, which leaves
    // out the warning count when there is none.
    EXPECT_EQ(run.out, "checked 1 files: 0 problems\n");
    // Code 1 means a file was checked and has problems; code 2 means there was nothing to check,
    // here a path that does not exist and a bare "inspect" with no file after it.
    EXPECT_EQ(Tool("stackfold-levels", "check " + (folder.path() / "none.json").string()).code, 2);
    EXPECT_EQ(Tool("stackfold-levels", "inspect").code, 2);
}

// A whole assets folder: the level list's own field is checked beside the levels.
TEST(LevelChecker, AnAssetsFolderChecksItsConfigurationToo) {
    TempFolder assets;
    std::filesystem::copy(STACKFOLD_SOURCE_DIR "/assets", assets.path(),
                          std::filesystem::copy_options::recursive);
    // Index 2 is one past the end of a list of two levels, the smallest value that must be
    // refused. It replaces the list in the copy, so the source tree stays as it is.
    const auto list = assets.Write("_Configuration/Levels.json",
                                   R"({"AllTutorialLevels": ["Level_0"], "AllLevelSO": ["Level_1", "Level_2"],
                                       "LevelRepeatStartIndex": 2})");
    const ToolRun run = Tool("stackfold-levels", "check " + assets.path().string());
    EXPECT_EQ(run.code, 1);
    const auto lines = run.Lines();
    // One problem and the summary. Whatever else the checker reads in the copied assets must give
    // no message, so a slip in a shipped file can fail this test too.
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0], list.string() +
                            ": field 'LevelRepeatStartIndex': LevelRepeatStartIndex 2 must be an index of "
                            "AllLevelSO, from 0 to 1");
}

// parse throws on a line that is not JSON, which fails the test, so the bot may print nothing else
// to stdout. It prints one object per seed and then a summary: n seeds give n + 1 lines.
std::vector<nlohmann::json> JsonLines(const ToolRun& run) {
    std::vector<nlohmann::json> lines;
    for (const std::string& line : run.Lines()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(Bot, PlaysALevelFileToTheEndAndReportsEachSeed) {
    TempFolder folder;
    const auto file = folder.Write("easy.json", EasyLevel);
    const ToolRun run = Tool("stackfold-sim", "bot " + file.string() + " --seeds 2 --policy greedy");
    ASSERT_EQ(run.code, 0) << run.out;
    const auto lines = JsonLines(run);
    ASSERT_EQ(lines.size(), 3u);
    for (int seed = 0; seed < 2; ++seed) {
        const auto& game = lines[static_cast<std::size_t>(seed)];
        EXPECT_EQ(game["seed"], seed + 1);
        EXPECT_EQ(game["won"], true) << game.dump();
        EXPECT_EQ(game["state"], "GameOverWin");
        // The 12 is the NumberOfMoves of EasyLevel; used and left moves must add up to it even
        // when the game is won early.
        EXPECT_EQ(game["movesUsed"].get<int>() + game["movesLeft"].get<int>(), 12);
        EXPECT_GE(game["merges"].get<int>(), 1);
        // One entry is recorded per move used. Each entry is an array with a number per goal, so
        // the single goal of EasyLevel ends as [1.0], which is fully reached.
        EXPECT_EQ(game["goalProgress"].size(), game["movesUsed"].get<std::size_t>());
        EXPECT_EQ(game["goalProgress"].back(), nlohmann::json::array({1.0}));
    }
    // The last line is the summary over both seeds, not a third game.
    EXPECT_EQ(lines[2]["wins"], 2);
    EXPECT_GT(lines[2]["movesPerSecond"].get<double>(), 0);
}

TEST(Bot, TheSameSeedPlaysTheSameGame) {
    TempFolder folder;
    // The two goals ask for 30 blocks, while at most 32 can come: 2 on the board and 6 moves of up
    // to 5 blocks.
    const auto file =
        folder.Write("level.json", Level(R"([["0","0","0","0"],["0","0","1","0"],["0","2","0","0"]])",
                                         R"([{"ColorIndex": 0, "ColorCount": 15},
                                                           {"ColorIndex": 1, "ColorCount": 15}])",
                                         6));
    for (const char* policy : {"random", "lookahead", "planner"}) {
        const std::string args = "bot " + file.string() + " --seeds 1 --policy " + policy;
        // Each call is a process of its own, so equal results can't come from state kept in memory
        // between the games; they must follow from the seed.
        auto first = JsonLines(Tool("stackfold-sim", args));
        auto second = JsonLines(Tool("stackfold-sim", args));
        ASSERT_EQ(first.size(), 2u);
        ASSERT_EQ(second.size(), 2u);
        // Only the game's line is compared. The summary carries movesPerSecond, a measured speed
        // that may differ from run to run.
        EXPECT_EQ(first[0], second[0]) << policy;
        // Six moves cannot bring thirty blocks of two colours together: the game is lost.
        EXPECT_EQ(first[0]["state"], "GameOverLose");
        EXPECT_EQ(first[0]["movesLeft"], 0);
    }
    // Reshuffles draw from the game's generator and bombs change the board: still the same game.
    const auto crowded = folder.Write("crowded.json", CrowdedLevel);
    // Progress 6 lies past the unlock levels of both boosters, and an unlimited supply keeps them
    // from running out.
    const std::string args =
        "bot " + crowded.string() + " --seeds 1 --policy lookahead --boosters unlimited --progress 6";
    auto first = JsonLines(Tool("stackfold-sim", args));
    auto second = JsonLines(Tool("stackfold-sim", args));
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    // If no booster was used, the comparison below would say nothing about bombs and reshuffles.
    EXPECT_GT(first[0]["boostersUsed"].get<int>(), 0) << first[0].dump();
    EXPECT_EQ(first[0], second[0]);
}

// The bomb unlocks at level 3, the reshuffle at 5 (free on that level), at 120 and 60 coins; a
// player brings the three of each a new player owns and 50 coins per level won before.
struct BoosterCase {
    const char* name;
    // Levels count from 0 here, so this is also the number of levels won before: progress 3 brings
    // 3 x 50 = 150 coins. The fields below follow from it and from the supply, and must be changed
    // together with it.
    int progress;
    const char* supply;  // the --boosters value; empty for none
    bool bombUnlocked;
    bool reshuffleUnlocked;
    bool bombFree;
    int ownedEach;  // owned boosters of each kind; -1 for unlimited
    int coins;
};

class BotBoosters : public ::testing::TestWithParam<BoosterCase> {};

// The test does not prescribe which boosters the bot plays, as that depends on the game. It checks
// the accounts instead: uses against payments, payments against what the player owns, and the
// total against whether the bot could use any at all.
TEST_P(BotBoosters, AreUsedOnlyWhenUnlockedAndPaidAsThePlayerCan) {
    const BoosterCase& c = GetParam();
    TempFolder folder;
    const auto file = folder.Write("crowded.json", CrowdedLevel);
    std::string args =
        "bot " + file.string() + " --seeds 2 --policy greedy --progress " + std::to_string(c.progress);
    // An empty supply leaves the switch out altogether, and the report must then name the supply
    // "none".
    if (*c.supply) args += std::string(" --boosters ") + c.supply;
    const ToolRun run = Tool("stackfold-sim", args);
    ASSERT_EQ(run.code, 0) << run.out;
    const auto lines = JsonLines(run);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    int used = 0;
    for (std::size_t seed = 0; seed < 2; ++seed) {
        const auto& game = lines[seed];
        const auto& boosters = game["boosters"];
        ASSERT_TRUE(boosters.is_object()) << game.dump();
        EXPECT_EQ(boosters["supply"], *c.supply ? c.supply : "none");
        const int bombs = boosters["bomb"], reshuffles = boosters["reshuffle"];
        EXPECT_EQ(game["boostersUsed"], bombs + reshuffles);
        // Every use was charged once: free, from the owned ones, or with coins.
        EXPECT_EQ(bombs + reshuffles, boosters["paidFree"].get<int>() + boosters["paidOwned"].get<int>() +
                                          boosters["paidCoins"].get<int>())
            << game.dump();
        if (!c.bombUnlocked) {
            EXPECT_EQ(bombs, 0) << game.dump();
        }
        if (!c.reshuffleUnlocked) {
            EXPECT_EQ(reshuffles, 0) << game.dump();
        }
        // On the bomb's unlock level each bomb is free, however many are used; in the other rows
        // nothing is. Reshuffles are not counted here, so a row at progress 5, where they are
        // free, would need this check extended.
        EXPECT_EQ(boosters["paidFree"], c.bombFree ? bombs : 0) << game.dump();
        // The limit covers both kinds together: 3 bombs and 3 reshuffles allow 6 payments from the
        // owned ones. The -1 of an unlimited supply has no such limit.
        if (c.ownedEach >= 0) {
            EXPECT_LE(boosters["paidOwned"].get<int>(), 2 * c.ownedEach) << game.dump();
        }
        // Each seed is held to the full purse on its own. With an unlimited supply the limit is 0,
        // so no coins may be spent.
        EXPECT_LE(boosters["coinsSpent"].get<int>(), c.coins) << game.dump();
        used += bombs + reshuffles;
    }
    // The uses are summed over both seeds, so one game without a booster is no failure. Asking
    // about the bomb is enough, as no row has the reshuffle unlocked without it.
    if (*c.supply && c.bombUnlocked) {
        EXPECT_GT(used, 0) << "a crowded board and a booster at hand, but the bot never reached for it";
    } else {
        EXPECT_EQ(used, 0);
    }
}

// The rows follow the progress at which the rules change: both locked at 1, the bomb free at 3,
// the bomb paid for at 4, both unlocked and paid for at 6. NotAskedFor and BothFromAStock differ
// only in the supply, which shows that boosters stay unused until asked for.
INSTANTIATE_TEST_SUITE_P(
    Tools, BotBoosters,
    ::testing::Values(BoosterCase{"NotAskedFor", 6, "", true, true, false, 3, 300},
                      BoosterCase{"BothLocked", 1, "unlimited", false, false, false, -1, 0},
                      BoosterCase{"BombFreeOnItsUnlockLevel", 3, "stock", true, false, true, 3, 150},
                      BoosterCase{"BombOwnedThenBought", 4, "stock", true, false, false, 3, 200},
                      BoosterCase{"BothFromAStock", 6, "stock", true, true, false, 3, 300},
                      BoosterCase{"BothUnlimited", 6, "unlimited", true, true, false, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Code 2 answers arguments that are wrong in themselves or together: random and stock are each
// accepted elsewhere, but not as a pair. Code 1 answers a well-formed call whose level file can't
// be read.
TEST(Bot, RefusesUnknownPoliciesAndLevels) {
    EXPECT_EQ(Tool("stackfold-sim", "bot 1 --policy clever").code, 2);
    EXPECT_EQ(Tool("stackfold-sim", "bot 1 --boosters plenty").code, 2);
    EXPECT_EQ(Tool("stackfold-sim", "bot 1 --policy random --boosters stock").code, 2);
    EXPECT_EQ(Tool("stackfold-sim", "bot 1 --seeds 0").code, 2);
    EXPECT_EQ(Tool("stackfold-sim", "bot /no/such/level.json --seeds 1").code, 1);
}

TEST(LevelReport, TablesAndChartsEveryLevelOfTheList) {
    TempFolder assets;
    std::filesystem::copy(STACKFOLD_SOURCE_DIR "/assets", assets.path(),
                          std::filesystem::copy_options::recursive);
    // Overwrites Level_1 in the copy, so the results rest on a level known to be easy and not on
    // the shipped design.
    assets.Write("Levels/Level_1.json", EasyLevel);
    // The same easy level four times over: at progress 3 the bomb is unlocked.
    assets.Write("_Configuration/Levels.json",
                 R"({"AllTutorialLevels": [], "AllLevelSO": ["Level_1", "Level_1", "Level_1", "Level_1"],
                     "LevelRepeatStartIndex": 0})");
    TempFolder out;
    // The assets folder goes in as the third argument and reaches the tool through
    // STACKFOLD_ASSETS; --out names a separate folder for the table, the chart and the JSON.
    const ToolRun run =
        Tool("stackfold-sim", "report --seeds 1 --jobs 2 --out " + out.path().string(), assets.path());
    ASSERT_EQ(run.code, 0) << run.out;
    const std::string table = TempFolder::Read(out.path() / "report.md");
    // Greedy, lookahead and the planner win the easy level; the difficulty follows from the win rates.
    // The planner wins it with boosters at hand too, and needs none: none unlocked below level 3,
    // none used from it.
    EXPECT_NE(
        table.find("| random | greedy | lookahead | planner | best 95 % interval | tries per win | with "
                   "boosters | boosters needed | moves left |"),
        std::string::npos)
        << table;
    // Levels are named as players see them; one won seed of one is 21-100 % at 95 %.
    EXPECT_NE(table.find("| Level 1 | Level_1 | 12 | "), std::string::npos) << table;
    // This row is a level below progress 3, where "locked" stands in place of a number of boosters
    // needed.
    EXPECT_NE(table.find(" | 100 % | 100 % | 100 % | 21-100 % | 1.0 | 100 % | locked | "), std::string::npos)
        << table;
    // This row is the fourth level, at progress 3: the bomb is at hand, so the column holds a
    // mean, and it is 0.0 because the seed was won without one.
    EXPECT_NE(table.find(" | 100 % | 100 % | 100 % | 21-100 % | 1.0 | 100 % | 0.0 | "), std::string::npos)
        << table;
    // No first seed was given, so the range starts at the report's own 1001, and one seed makes it
    // end there too.
    EXPECT_NE(table.find("seeds 1001 to 1001"), std::string::npos) << table;
    EXPECT_NE(table.find("Levels per unfold rule: OneDirectionAndStack 4."), std::string::npos) << table;
    EXPECT_NE(table.find("| stack sizes 3..5 | 4 |"), std::string::npos) << table;
    EXPECT_NE(table.find(" | easy |"), std::string::npos) << table;
    EXPECT_NE(table.find("- 4 easy, 0 medium, 0 hard, 0 walls over 4 levels."), std::string::npos) << table;
    // The four entries are played at progress 0, 1, 2 and 3, so only the last has a booster
    // unlocked and the mean is taken over that one level.
    EXPECT_NE(
        table.find("- Boosters needed per won seed, mean over the 1 levels with a booster unlocked: 0.00"),
        std::string::npos)
        << table;
    const std::string chart = TempFolder::Read(out.path() / "win-rate.svg");
    // rfind with position 0 can only match at the very start, so the file must begin with the tag.
    EXPECT_EQ(chart.rfind("<svg", 0), 0u);
    EXPECT_NE(chart.find("<title>Level 1 (Level_1): easy"), std::string::npos) << chart;

    const auto json = nlohmann::json::parse(TempFolder::Read(out.path() / "report.json"));
    EXPECT_EQ(json["firstSeed"], 1001);
    ASSERT_EQ(json["levels"].size(), 4u);
    const auto& first = json["levels"][0];
    EXPECT_EQ(first["shown"], "Level 1");
    EXPECT_EQ(first["file"], "Level_1");
    EXPECT_EQ(first["lookahead"]["wins"], 1);
    // Agrees with the lower Wilson bound for one win in one game: 1 / (1 + 1.96 x 1.96) = 0.2065,
    // which the table shows rounded as 21 %.
    EXPECT_NEAR(first["bestInterval95"][0].get<double>(), 0.2065, 1e-3);
    EXPECT_EQ(first["triesPerWin"], 1.0);
    EXPECT_EQ(first["difficulty"], "easy");
}

// A seed range plays the same games wherever it starts: seeds 2 and 3 alone are seeds 2 and 3 of 1 to 3.
TEST(Bot, AFirstSeedStartsTheSameGamesPartWay) {
    TempFolder folder;
    const auto file = folder.Write("level.json", EasyLevel);
    const auto all = JsonLines(Tool("stackfold-sim", "bot " + file.string() + " --seeds 3 --policy random"));
    const auto later = JsonLines(
        Tool("stackfold-sim", "bot " + file.string() + " --seeds 2 --first-seed 2 --policy random"));
    // Three games and a summary here, two games and a summary in the later run; so all[1] and
    // later[0] are both seed 2, and all[2] and later[1] both seed 3.
    ASSERT_EQ(all.size(), 4u);
    ASSERT_EQ(later.size(), 3u);
    EXPECT_EQ(later[0], all[1]);
    EXPECT_EQ(later[1], all[2]);
    EXPECT_EQ(later[2]["firstSeed"], 2);
    EXPECT_NE(all[0], all[1]) << "different seeds play different games";
    // Seeds start at 1, so 0 is refused as a wrong argument.
    EXPECT_EQ(Tool("stackfold-sim", "bot " + file.string() + " --first-seed 0").code, 2);
}

// A generated level is a file the checker passes, with the mechanics asked for, tuned by the bot;
// the same seed draws the same level, and no existing file is ever replaced.
TEST(LevelGenerator, WritesACheckedTunedLevelWithTheMechanicsAskedFor) {
    TempFolder folder;
    const auto file = folder.path() / "Level_G.json";
    // The leading space is needed, as this text is appended straight to the output path. It gives
    // no move count, so the first call tunes the level; later calls add --moves 30 and get the
    // untuned draft.
    const std::string args =
        " --seed 3 --mechanics holes,arrows,boxes --rule Closest --merge-count 4 "
        "--target 0.5 --seeds 5 --progress 8";
    const ToolRun run = Tool("stackfold-levels", "generate --out " + file.string() + args);
    ASSERT_EQ(run.code, 0) << run.out;
    // Comparing the whole output rules out warnings as well as problems.
    EXPECT_EQ(Tool("stackfold-levels", "check " + file.string()).out, "checked 1 files: 0 problems\n");
    const auto level = nlohmann::json::parse(TempFolder::Read(file));
    EXPECT_EQ(level["UnfoldMode"], "Closest");
    EXPECT_EQ(level["MergeCount"], 4);
    // Each cell is followed by one space, so a hole, being an empty cell, leaves two spaces in a
    // row: "0", "", "0" becomes "0  0 ". Boxes show as "b" and arrows as u, d, l or r; the letters
    // do not overlap, so each mechanic is found on its own.
    std::string cells;
    for (const auto& row : level["LevelGrid"])
        for (const auto& cell : row) cells += cell.get<std::string>() + " ";
    EXPECT_NE(cells.find("b"), std::string::npos) << cells;
    EXPECT_NE(cells.find_first_of("udlr"), std::string::npos) << cells;
    EXPECT_NE(cells.find("  "), std::string::npos) << "a hole: " << cells;

    // Untuned, twice: the same draft.
    const auto fixed = folder.path() / "Level_F.json";
    const auto again = folder.path() / "Level_H.json";
    // Both drafts use the same seed and options and differ only in the file name, so the texts
    // must match byte for byte.
    ASSERT_EQ(Tool("stackfold-levels", "generate --out " + fixed.string() + args + " --moves 30").code, 0);
    ASSERT_EQ(Tool("stackfold-levels", "generate --out " + again.string() + args + " --moves 30").code, 0);
    EXPECT_EQ(TempFolder::Read(again), TempFolder::Read(fixed));
    EXPECT_EQ(nlohmann::json::parse(TempFolder::Read(fixed))["NumberOfMoves"], 30);

    // Taken before the refused call, to show that the file is still intact afterwards and not just
    // that the exit code is 2. The arguments are ones that worked above with a new name, so the
    // existing file is the only reason to refuse.
    const std::string before = TempFolder::Read(file);
    EXPECT_EQ(Tool("stackfold-levels", "generate --out " + file.string() + args + " --moves 30").code, 2);
    EXPECT_EQ(TempFolder::Read(file), before);
    EXPECT_EQ(Tool("stackfold-levels",
                   "generate --out " + (folder.path() / "x.json").string() + " --mechanics portals")
                  .code,
              2);
}

TEST(LevelThumbnail, DrawsTheBoardOffscreenIntoAPng) {
    TempFolder folder;
    const auto level = folder.Write("level.json", EasyLevel);
    const auto png = folder.path() / "level.png";
    const ToolRun run = Tool("stackfold-levels", "show " + level.string() + " --png " + png.string() +
                                                     " --width 180 --height 320");
    ASSERT_EQ(run.code, 0) << run.out;
    int width = 0, height = 0, channels = 0;
    // The last argument asks for 3 bytes per pixel whatever the file holds, so the loop below can
    // step by 3. channels receives the file's own count and is not used for indexing.
    unsigned char* pixels = stbi_load(png.c_str(), &width, &height, &channels, 3);
    // Must stop the test here: the loop below would read through a null pointer.
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 180);
    EXPECT_EQ(height, 320);
    // The board's tiles and the dock's stacks stand out from the background gradient.
    std::set<int> colours;
    // Packs red, green and blue into one integer, e.g. 1, 2, 3 into 0x010203, so that the set
    // counts distinct colours. The loop must finish before the pixels are freed.
    for (int i = 0; i < width * height; ++i)
        colours.insert(pixels[3 * i] << 16 | pixels[3 * i + 1] << 8 | pixels[3 * i + 2]);
    stbi_image_free(pixels);
    // A blank picture would give a single colour, so the count shows that something was drawn
    // without tying the test to exact pixels.
    EXPECT_GT(colours.size(), 200u);
}

}  // namespace
