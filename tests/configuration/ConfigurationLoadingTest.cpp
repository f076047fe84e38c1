// Loading the configuration assets and level files: the shipped files load, missing fields keep
// their defaults, unknown ones are ignored, and every unusable file fails with an error that names
// the file, the field and what was expected.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "collections/KeyNotFoundException.h"
#include "configuration/ConfigurationError.h"
#include "configuration/ConfiguratorInstaller.h"
#include "configuration/JsonField.h"
#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/di/Container.h"
#include "engine/log/Debug.h"
#include "tests/common/TempFolder.h"

using namespace Stackfold;

namespace {

// The message of the ConfigurationError that f throws, or a note that it threw none.
template <class F>
std::string LoadError(F&& f) {
    // Only ConfigurationError is turned into text. Any other exception leaves this function and
    // fails the test through GoogleTest, so a wrong error type cannot pass as a message.
    try {
        f();
    } catch (const ConfigurationError& error) {
        return error.what();
    }
    // The marker differs from every real message, and the level cases below also use it as the
    // expected result of a file that must load.
    return "<no ConfigurationError>";
}

// The given name "Level_T.json" stands where a file path would, so every expected level message
// starts with it. No file is read.
std::string LevelError(const std::string& json) {
    return LoadError([&] { LevelSO::FromJsonText(json, "Level_T.json"); });
}

// A level file from its three required parts, with optional fields in front.
std::string Level(const std::string& colors, const std::string& grid, const std::string& goals,
                  const std::string& extra = "") {
    // The extra text goes directly in front of "availableColors", so it must end with its own
    // comma, as in "NumberOfMoves": 3, followed by a space. Without it the whole text is invalid
    // JSON.
    return "{" + extra + "\"availableColors\": " + colors + ", \"LevelGrid\": " + grid +
           ", \"Goals\": " + goals + "}";
}
// Cells and goals count these colours differently: the digit 1 in a cell is Blue, the level's
// first colour, while a goal names Blue with ColorIndex 0.
const std::string TwoColors = R"(["Blue", "Green"])";
// Three columns by two rows, with one block of each colour, one box "b2" and one hole "". The
// expected goal messages depend on these counts: one Green block, two blocks of any colour and one
// box. Changing a cell changes those numbers.
const std::string SmallGrid = R"([["0", "1", "b2"], ["0", "", "2"]])";
// Asks for 10 Blue blocks, which one block on the board and the default moves can supply, so cases
// that use it fail only for their own reason.
const std::string OneGoal = R"([{"ColorIndex": 0, "ColorCount": 10}])";

TEST(ConfigurationLoading, TheShippedAssetsLoadAndTheLevelListsAreFilled) {
    const auto installer = ConfiguratorInstaller::LoadFromAssets(AssetsPath());
    const LevelsConfiguration& levels = *installer->levelsConfiguration;
    // The test stops here if the size is wrong, before the lookups below run on the level lists.
    ASSERT_EQ(levels.AllTutorialLevels.size(), 1u);
    EXPECT_EQ(levels.AllLevelSO.size(), 120u);
    EXPECT_EQ(levels.GetRepeatingLevel(0, false)->name, "Level_0");
    EXPECT_EQ(levels.GetRepeatingLevel(5, false)->name, "Level_5");
    // For index 6 only the presence of a level is checked, not which one it is.
    EXPECT_NE(levels.GetRepeatingLevel(6, false), nullptr);
    EXPECT_EQ(installer->gameplayConfiguration->GetTutorialStep(0), TutorialStep::Input);
    EXPECT_EQ(installer->assetsConfiguration->GetNodeSprite(MatColor::Box), "Goal_Box");
    EXPECT_NE(installer->audioConfiguration->GetSoundArray(0), nullptr);
}

// The tutorial hand drags the first dock stack (5 blocks, unfolding right) to the world point
// (-2, 0, 0): that point must be a free node with four free nodes to its right.
// The hand points at (-2, 0, 0): a free node there; the first drop itself must not merge yet, so that
// the merge banner comes before the first merge (the tutorial tests play that through).
TEST(ConfigurationLoading, TheTutorialDropPointIsAFreePlayableNode) {
    // Uses the shipped assets, so moving the grid offset or editing the tutorial layout can break
    // this test without any change to code.
    const auto installer = ConfiguratorInstaller::LoadFromAssets(AssetsPath());
    const LevelSO& tutorial = *installer->levelsConfiguration->AllTutorialLevels.front();
    const glm::vec3 offset = installer->gameplayConfiguration->GridOffset;
    const glm::ivec2 size = tutorial.LevelGrid.GridSize();
    const glm::vec3 drop{-2, 0, 0};
    // Turns a world position into a column, for a grid centred on the offset with nodes one unit
    // apart. With 5 columns and an offset of 0, x = -2 gives -2 - 0 + 2 = 0, the first column.
    // Rows work the same way along world z.
    const float fx = drop.x - offset.x + (static_cast<float>(size.x) - 1) * 0.5f;
    const float fy = drop.z - offset.z + (static_cast<float>(size.y) - 1) * 0.5f;
    // The cast cuts off the fraction, so the two checks below make sure there was none. With 4
    // columns and an offset of 0 the result would be -2 + 1.5 = -0.5, which the cast turns into
    // column 0 although the point lies between nodes.
    const int x = static_cast<int>(fx), y = static_cast<int>(fy);
    ASSERT_FLOAT_EQ(fx, static_cast<float>(x));
    ASSERT_FLOAT_EQ(fy, static_cast<float>(y));
    // The text "0" is an empty cell that can be played on; a hole would be "".
    EXPECT_EQ(tutorial.LevelGrid(x, y), "0");
    EXPECT_EQ(tutorial.availableColors, std::vector<MatColor>{MatColor::Blue});
}

TEST(ConfigurationLoading, MissingFieldsKeepTheirDefaultsAndUnknownFieldsAreIgnored) {
    TempFolder root;
    // The file sets two known fields and one that no configuration has. The unknown name must
    // neither stop the load nor disturb the fields beside it.
    root.Write("_Configuration/Gameplay.json",
               R"({"MergeCount": 6, "NotAField": [1, 2], "GridOffset": [1, 0, -2]})");
    const auto gameplay = Configuration::Load<GameplayConfiguration>(root.path());
    ASSERT_NE(gameplay, nullptr);
    EXPECT_EQ(gameplay->MergeCount, 6);
    EXPECT_EQ(gameplay->GridOffset, glm::vec3(1, 0, -2));
    EXPECT_FLOAT_EQ(gameplay->FlipDuration, 0.15f);
    EXPECT_FLOAT_EQ(gameplay->SlideDuration, 0.2f);
    EXPECT_EQ(gameplay->minMergeShake, 10);
    EXPECT_EQ(gameplay->maxMergeShake, 20);
    EXPECT_TRUE(gameplay->FlipAnimation);
    // The file stores no texts, so these four are the built-in defaults.
    EXPECT_EQ(gameplay->TutorialTexts.Count(), 4);
    EXPECT_EQ(gameplay->TutorialTexts[TutorialStep::MergeAndCollect],
              "Connect 5 small block to collect them!");
    // Without stored tutorial data for level 3 the answer is TutorialStep::None, not an error.
    EXPECT_EQ(gameplay->GetTutorialStep(3), TutorialStep::None);
}

// A stored list takes the place of the whole default list and is not merged key by key. One stored
// text leaves a count of 1 instead of 4, and the default text for Input is gone. Steps are written
// by name, both as keys and as values, while the level keys of TutorialData are numbers.
TEST(ConfigurationLoading, StoredTutorialTextsReplaceTheDefaults) {
    TempFolder root;
    root.Write(
        "_Configuration/Gameplay.json",
        R"({"TutorialTexts": [{"Key": "Box", "Value": "Break the boxes"}], "TutorialData": [{"Key": 4, "Value": "Box"}]})");
    const auto gameplay = Configuration::Load<GameplayConfiguration>(root.path());
    EXPECT_EQ(gameplay->TutorialTexts.Count(), 1);
    EXPECT_EQ(gameplay->TutorialTexts[TutorialStep::Box], "Break the boxes");
    EXPECT_FALSE(gameplay->TutorialTexts.ContainsKey(TutorialStep::Input));
    EXPECT_EQ(gameplay->GetTutorialStep(4), TutorialStep::Box);
}

// Loading one configuration reports an absent file with a null pointer and without an exception,
// so callers must test the result. The installer treats the same situation as an error.
TEST(ConfigurationLoading, AnAbsentConfigurationLoadsAsNothing) {
    TempFolder root;
    EXPECT_EQ(Configuration::Load<AudioConfiguration>(root.path()), nullptr);
    EXPECT_EQ(Configuration::Load("GameplayConfiguration", root.path()), nullptr);
    // An empty object is a complete file, since every field may fall back to its default. It
    // separates a file that is there but says nothing from one that is absent.
    root.Write("_Configuration/Editor.json", "{}");
    EXPECT_NE(Configuration::Load("EditorConfiguration", root.path()), nullptr);
    EXPECT_EQ(Configuration::Load("Gameplay", root.path()), nullptr);  // not a configuration type name
    // The resource name is the type name without its "Configuration" ending, below the folder
    // _Configuration and without a file extension.
    EXPECT_EQ(Configuration::ResourceName("GameplayConfiguration"), "_Configuration/Gameplay");
    // The folder holds just Editor.json at this point, so the installer cannot gather its assets
    // and has to say that something is missing.
    EXPECT_NE(LoadError([&] { ConfiguratorInstaller::LoadFromAssets(root.path()); }).find("is missing"),
              std::string::npos);
}

// The asynchronous read names the resource by the type without "Configuration" and hands over
// what the plain load gives: the asset, nothing for an absent file, the error of a broken one.
TEST(ConfigurationLoading, AnAsynchronousLoadGivesWhatThePlainLoadGives) {
    TempFolder root;
    root.Write("_Configuration/Gameplay.json", R"({"MergeCount": 6})");
    // The text is broken on purpose, so that the error path of the asynchronous read has something
    // to report.
    root.Write("_Configuration/Audio.json", "{ not json");

    // The resource name can be asked for before Take, which hands over the loaded object or throws
    // the load error.
    auto gameplay = Configuration::LoadAsync<GameplayConfiguration>(root.path());
    EXPECT_EQ(gameplay.ResourceName(), "_Configuration/Gameplay");
    const auto loaded = gameplay.Take();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->MergeCount, 6);

    auto editor = Configuration::LoadAsync<EditorConfiguration>(root.path());
    EXPECT_EQ(editor.ResourceName(), "_Configuration/Editor");
    // As in the plain load, an absent file gives a null pointer and no error.
    EXPECT_EQ(editor.Take(), nullptr);

    auto audio = Configuration::LoadAsync<AudioConfiguration>(root.path());
    // The asynchronous load is started outside LoadError, so the parse error must not come out of
    // LoadAsync; it has to wait until Take. Both calls read the same broken file and must give the
    // same text.
    EXPECT_EQ(LoadError([&] { audio.Take(); }),
              LoadError([&] { Configuration::Load<AudioConfiguration>(root.path()); }));
    // Without this check the comparison above would also hold if neither call had thrown, since
    // both would then return the same marker.
    EXPECT_NE(LoadError([&] { Configuration::Load<AudioConfiguration>(root.path()); }),
              "<no ConfigurationError>");
}

// One file that replaces a shipped one, and the complete message the installer must then give.
struct ErrorCase {
    std::string file;  // below the assets folder
    std::string content;
    std::string expected;  // "{file}" stands for the file's full path
};

// Whole messages are compared, so rewording an error or changing a default that it quotes has to
// be matched here. The shake case shows such a default: the file sets only minMergeShake to 25,
// and it is checked against the default maximum of 20.
TEST(ConfigurationLoading, ErrorsNameTheFileTheFieldAndWhatWasExpected) {
    const std::vector<ErrorCase> cases = {
        {"_Configuration/Gameplay.json", "{\n  \"MergeCount\": 5,\n  ,\n}",
         "{file}: not valid JSON at line 3, column 3: syntax error while parsing object key - unexpected "
         "','; expected string literal"},
        {"_Configuration/Gameplay.json", "[1, 2]", "{file}: expected a JSON object, found [1,2]"},
        {"_Configuration/Gameplay.json", R"({"UnfoldMode": "Sideways"})",
         "{file}: field 'UnfoldMode': expected one of Random, Closest, OneDirection, OneDirectionAndFall, "
         "OneDirectionAndStack, OneDirectionAndStackAndFall, found \"Sideways\""},
        {"_Configuration/Gameplay.json", R"({"GridOffset": [1, 2]})",
         "{file}: field 'GridOffset': expected an array of 3 numbers, found [1,2]"},
        {"_Configuration/Gameplay.json", R"({"Boosters": [{"BoosterType": "Bomb"}, {"Price": 10}]})",
         "{file}: field 'Boosters[1].BoosterType': expected one of None, Bomb, Reshuffle, found nothing"},
        {"_Configuration/Gameplay.json", R"({"FlipDuration": -0.1})",
         "{file}: field 'FlipDuration': expected a time in seconds of 0 or more, found -0.1"},
        {"_Configuration/Gameplay.json", R"({"BreakBoxDelay": -1})",
         "{file}: field 'BreakBoxDelay': expected a time in seconds of 0 or more, found -1"},
        {"_Configuration/Gameplay.json", R"({"FlipAnimation": 1})",
         "{file}: field 'FlipAnimation': expected true or false, found 1"},
        {"_Configuration/Gameplay.json", R"({"InputMask": [3, 40]})",
         "{file}: field 'InputMask[1]': expected a layer from 0 to 31, found 40"},
        {"_Configuration/Gameplay.json", R"({"minMergeShake": 25})",
         "{file}: field 'minMergeShake': maxMergeShake (20) must be above minMergeShake (25)"},
        {"_Configuration/Gameplay.json", R"({"TutorialData": [{"Key": "one", "Value": "Input"}]})",
         R"({file}: field 'TutorialData[0].Key': expected an integer, found "one")"},
        {"_Configuration/Gameplay.json", R"({"FlipDuration": 1e400})",
         "{file}: not valid JSON: number overflow parsing '1e400'"},
        {"_Configuration/Gameplay.json",
         "{\"GridOffset\": " + std::string(65, '[') + std::string(65, ']') + "}",
         "{file}: not valid JSON at line 1, column 79: nested deeper than 64 levels"},
        {"_Configuration/Gameplay.json", R"({"FlipDuration": 1e300})",
         "{file}: field 'FlipDuration': expected a number, found 1e+300"},
        {"_Configuration/Levels.json", R"({"AllLevelSO": ["Nowhere"]})",
         "{file}: no level left to play: every level file named in AllLevelSO and DevLevelSO is missing or "
         "unusable (1 left out; the first: {file}: field 'AllLevelSO[0]': no level file {root}/Levels/"
         "Nowhere.json for \"Nowhere\")"},
        {"_Configuration/Levels.json", R"({"AllLevelSO": ["Nowhere"], "DevLevelSO": "Nowhere"})",
         "{file}: no level left to play: every level file named in AllLevelSO and DevLevelSO is missing or "
         "unusable (1 left out; the first: {file}: field 'AllLevelSO[0]': no level file {root}/Levels/"
         "Nowhere.json for \"Nowhere\")"},
        {"_Configuration/Levels.json",
         R"({"AllLevelSO": ["Level_1", "Level_2"], "LevelRepeatStartIndex": 2})",
         "{file}: field 'LevelRepeatStartIndex': LevelRepeatStartIndex 2 must be an index of AllLevelSO, "
         "from 0 to 1"},
        {"_Configuration/Levels.json", R"({"AllTutorialLevels": ["Level_0"]})",
         "{file}: field 'DevLevelSO': expected a level name (there are no regular levels to play), found "
         "nothing"},
        {"_Configuration/Assets.json",
         R"({"colorAssets": {"colorMap": [{"Key": "Blue", "Value": {"ArrowColor": "#12345"}}]}})",
         "{file}: field 'colorAssets.colorMap[0].Value.ArrowColor': expected a colour \"#RRGGBB\", "
         "\"#RRGGBBAA\" "
         "or [r, g, b(, a)] from 0 to 1, found \"#12345\""},
        {"_Configuration/Assets.json",
         R"({"colorAssets": {"colorMap": [{"Key": "Blue", "Value": {}}, {"Key": "Green", "Value": {}},
             {"Key": "Red", "Value": {}}, {"Key": "Yellow", "Value": {}}]}})",
         "{file}: field 'colorAssets.colorMap': expected an entry for Purple, found none"},
        {"_Configuration/Audio.json", R"({"_clipsArray_4": "boom"})",
         R"({file}: field '_clipsArray_4': expected a list, found "boom")"},
    };
    // Each case starts from a fresh copy of the shipped assets with one file replaced, so the
    // other files load and the error can only come from the replaced one.
    for (const auto& c : cases) {
        TempFolder root;
        std::filesystem::copy(AssetsPath(), root.path(), std::filesystem::copy_options::recursive);
        const auto file = root.Write(c.file, c.content);
        std::string expected = c.expected;
        // The paths are known only at run time, so the tokens are filled in here. A message may
        // hold a token more than once, so the search repeats until none is left; the inserted
        // paths must not contain a token themselves.
        for (const auto& [token, value] :
             {std::pair<std::string, std::string>{"{file}", file.string()},
              std::pair<std::string, std::string>{"{root}", root.path().string()}})
            for (auto at = expected.find(token); at != std::string::npos; at = expected.find(token))
                expected.replace(at, token.size(), value);
        // The file name is added to the failure output because many cases share one file and the
        // temporary path says little.
        EXPECT_EQ(LoadError([&] { ConfiguratorInstaller::LoadFromAssets(root.path()); }), expected) << c.file;
    }
}

// One broken or missing level file must not keep the player from the others.
TEST(ConfigurationLoading, ALevelThatCannotBeLoadedIsLeftOutAndReported) {
    TempFolder root;
    std::filesystem::copy(AssetsPath(), root.path(), std::filesystem::copy_options::recursive);
    // This level file exists and is valid JSON, but one field has the wrong type.
    const auto broken = root.Write("Levels/Level_3.json",
                                   Level(TwoColors, SmallGrid, OneGoal, R"("NumberOfMoves": "ten", )"));
    // Four levels are named, of which Level_3 is unusable and Level_999 has no file. The repeat
    // index 3 is valid for the four names as written, but not for the two levels that remain.
    root.Write(
        "_Configuration/Levels.json",
        R"({"AllTutorialLevels": ["Level_0"], "AllLevelSO": ["Level_1", "Level_2", "Level_3", "Level_999"],
                   "LevelRepeatStartIndex": 3})");
    // The left-out levels are reported while loading, so the log's output to stderr is switched
    // off for this one call. The setting is shared by the whole test program and has to be
    // switched on again.
    Engine::Debug::SetStderrEnabled(false);
    const auto installer = ConfiguratorInstaller::LoadFromAssets(root.path());
    Engine::Debug::SetStderrEnabled(true);
    const LevelsConfiguration& levels = *installer->levelsConfiguration;
    // Must hold before AllLevelSO[1] is read below.
    ASSERT_EQ(levels.AllLevelSO.size(), 2u);
    EXPECT_EQ(levels.AllLevelSO[1]->name, "Level_2");
    EXPECT_EQ(levels.LevelRepeatStartIndex, 1);  // the list got shorter; it repeats its last level
    // Index 7 lies far beyond the levels that are left. The repeat start is the last index, 1, so
    // only Level_2 is repeated.
    EXPECT_EQ(levels.GetRepeatingLevel(7, false)->name, "Level_2");
    // The reports follow the order of the level list. The broken level is reported under its own
    // file; the missing one has no file to blame, so its report names the list entry in
    // Levels.json, counted in the list as written: Level_999 is entry 3.
    const std::vector<std::string> expected = {
        broken.string() + ": field 'NumberOfMoves': expected an integer, found \"ten\"",
        (root.path() / "_Configuration" / "Levels.json").string() +
            ": field 'AllLevelSO[3]': no level file " + (root.path() / "Levels" / "Level_999.json").string() +
            " for \"Level_999\""};
    EXPECT_EQ(levels.SkippedLevels, expected);
}

// Limits are tried on both sides. "b2d" with twenty digits has exactly 23 characters and 20 blocks
// and must load. "u" with 21 digits has only 22 characters but one block too many. The text of
// 100000 digits is refused for its length, and the message quotes just its first 23 characters, so
// a huge cell cannot flood the log.
TEST(ConfigurationLoading, LevelDataThatWouldBreakTheGameIsRejectedWhenLoading) {
    // The goal cases compare the wanted count with the most that can come. For Green that is 1 on
    // the board plus 3 moves of at most 5 blocks, 1 + 15 = 16, so 17 is refused. For any colour it
    // is 2 + 1 x 6 = 8, so 9 is refused. The box "b2" adds nothing to either count. With
    // 2147483647 moves of 20 blocks the product no longer fits an int, and the level must still be
    // accepted. The unfinished JSON has 16 characters, so its end is reported at column 17.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {Level(R"(["Blue", "Pink"])", SmallGrid, OneGoal),
         "Level_T.json: field 'availableColors[1]': expected one of None, Blue, Green, Red, Yellow, Purple, "
         "Rainbow, "
         "Box, found \"Pink\""},
        {Level(R"(["Blue", "Rainbow"])", SmallGrid, OneGoal),
         "Level_T.json: field 'availableColors[1]': expected a block colour (Blue, Green, Red, Yellow or "
         "Purple), found "
         "\"Rainbow\""},
        {Level(R"(["Blue", "Blue"])", SmallGrid, OneGoal),
         "Level_T.json: field 'availableColors[1]': expected a colour not listed before, found \"Blue\""},
        {Level("[]", SmallGrid, OneGoal),
         "Level_T.json: field 'availableColors': expected at least one block colour, found []"},
        {Level(TwoColors, R"([["0", "b"], ["0", "0"]])", OneGoal),
         "Level_T.json: field 'LevelGrid': row 0, cell 1 \"b\": a box needs its power, 1 to 9, right after "
         "'b'"},
        {Level(TwoColors, R"([["0", "0"], ["r10", "0"]])", OneGoal),
         "Level_T.json: field 'LevelGrid': row 1, cell 0 \"r10\": block digits run from 1 to 9 (the level's "
         "first colour is 1)"},
        {Level(TwoColors, R"([["0", "0", "0"], ["0", "0"]])", OneGoal),
         "Level_T.json: field 'LevelGrid': row 1: expected 3 cells like the first row, found 2"},
        {Level(TwoColors, R"([["0","0","0","0","0","0","0","0","0"]])", OneGoal),
         "Level_T.json: field 'LevelGrid': expected at most 8 columns and 8 rows, found 9 x 1"},
        {Level(TwoColors, R"([["", ""]])", OneGoal),
         "Level_T.json: field 'LevelGrid': expected at least one playable cell, found only holes"},
        {Level(TwoColors, R"([["0", 5]])", OneGoal),
         "Level_T.json: field 'LevelGrid[0][1]': expected a text, found 5"},
        {Level(TwoColors, SmallGrid, R"([{"ColorIndex": 2, "ColorCount": 10}])"),
         "Level_T.json: field 'Goals[0].ColorIndex': expected -2 (boxes), -1 (any colour) or an available "
         "colour index "
         "from 0 to 1, found 2"},
        {Level(TwoColors, SmallGrid,
               R"([{"ColorIndex": 0, "ColorCount": 10}, {"ColorIndex": -1, "ColorCount": 9}])"),
         "Level_T.json: field 'Goals[1].ColorIndex': expected a colour index from 0 to 1 (a box or "
         "any-colour goal must "
         "be the level's only goal), found -1"},
        {Level(TwoColors, SmallGrid, R"([{"ColorIndex": -2, "ColorCount": 2}])"),
         "Level_T.json: field 'Goals[0].ColorCount': expected at most the 1 boxes on the board, found 2"},
        {Level(TwoColors, SmallGrid, R"([{"ColorIndex": 0}])"),
         "Level_T.json: field 'Goals[0].ColorCount': expected an integer, found nothing"},
        {Level(TwoColors, SmallGrid, "[]"),
         "Level_T.json: field 'Goals': expected from 1 to 4 goals (one per goal widget), found []"},
        {Level(TwoColors, SmallGrid, OneGoal, R"("colorsInStack": 3, )"),
         "Level_T.json: field 'colorsInStack': expected at most the 2 available colours, found 3"},
        {Level(TwoColors, SmallGrid, OneGoal, R"("colorsInStack": 2, "minMaxStackCount": [1, 4], )"),
         "Level_T.json: field 'colorsInStack': expected at most the fewest blocks of an input stack (1), "
         "found 2"},
        {Level(TwoColors, SmallGrid, OneGoal, R"("minMaxStackCount": [5, 3], )"),
         "Level_T.json: field 'minMaxStackCount': expected [fewest, most] blocks with 1 <= fewest <= most, "
         "found [5,3]"},
        {Level(TwoColors, SmallGrid, OneGoal, R"("minMaxStackCount": [1000000, 1000000], )"),
         "Level_T.json: field 'minMaxStackCount': expected [fewest, most] blocks with most at most 20 "
         "(taller input stacks do not fit the board), found [1000000,1000000]"},
        {Level(TwoColors, R"([["0", "1"], ["0", ")" + std::string(100000, '1') + R"("]])", OneGoal),
         "Level_T.json: field 'LevelGrid': row 1, cell 1 \"" + std::string(23, '1') +
             "...\": a cell text is at most 23 characters long, found 100000"},
        {Level(TwoColors, R"([["0", "1"], ["0", "b2d)" + std::string(20, '2') + R"("]])", OneGoal),
         "<no ConfigurationError>"},
        {Level(TwoColors, R"([["0", "1"], ["0", "u)" + std::string(21, '2') + R"("]])", OneGoal),
         "Level_T.json: field 'LevelGrid': row 1, cell 1 \"u" + std::string(21, '2') +
             "\": a cell stacks at most 20 blocks"},
        // Moves times the largest stack is past 2^31 - 1: the goal is reachable, not overflowed.
        {Level(TwoColors, SmallGrid, OneGoal,
               R"("NumberOfMoves": 2147483647, "minMaxStackCount": [20, 20], )"),
         "<no ConfigurationError>"},
        {Level(TwoColors, SmallGrid, OneGoal, R"("moreColorsInStackProbability": 1.5, )"),
         "Level_T.json: field 'moreColorsInStackProbability': expected a number from 0 to 1, found 1.5"},
        {Level(TwoColors, SmallGrid, OneGoal, R"("Difficulty": "brutal", )"),
         "Level_T.json: field 'Difficulty': expected one of \"easy\", \"medium\", \"hard\", \"wall\", found "
         "\"brutal\""},
        {Level(TwoColors, R"([["0", "13"], ["0", "0"]])", OneGoal),
         "Level_T.json: field 'LevelGrid': row 0, cell 1 \"13\": digit 3 names colour 3 but the level has 2 "
         "availableColors; use digits 1 to 2 or add colours"},
        {Level(TwoColors, SmallGrid, R"([{"ColorIndex": 1, "ColorCount": 17}])", R"("NumberOfMoves": 3, )"),
         "Level_T.json: field 'Goals': the goal of Green asks for 17 blocks, but at most 16 can come (1 on "
         "the "
         "board and 3 moves of at most 5 blocks); lower ColorCount or raise NumberOfMoves or "
         "minMaxStackCount"},
        {Level(TwoColors, SmallGrid, R"([{"ColorIndex": -1, "ColorCount": 9}])",
               R"("NumberOfMoves": 1, "minMaxStackCount": [3, 6], )"),
         "Level_T.json: field 'Goals': the any-colour goal asks for 9 blocks, but at most 8 can come (2 on "
         "the "
         "board and 1 moves of at most 6 blocks); lower ColorCount or raise NumberOfMoves or "
         "minMaxStackCount"},
        {Level(TwoColors, SmallGrid, OneGoal, R"("UnfoldMode": "Sideways", )"),
         "Level_T.json: field 'UnfoldMode': expected one of Random, Closest, OneDirection, "
         "OneDirectionAndFall, OneDirectionAndStack, OneDirectionAndStackAndFall, found \"Sideways\""},
        {Level(TwoColors, SmallGrid, OneGoal, R"("MergeCount": 0, )"),
         "Level_T.json: field 'MergeCount': expected a positive integer, found 0"},
        {Level(TwoColors, SmallGrid, OneGoal, R"("MergeAllInStack": "yes", )"),
         "Level_T.json: field 'MergeAllInStack': expected true or false, found \"yes\""},
        {"{\"LevelGrid\": []",
         "Level_T.json: not valid JSON at line 1, column 17: syntax error while parsing object - "
         "unexpected end of input; expected '}'"},
    };
    // Each text breaks one rule and leaves the rest in order, so the first error, the only one the
    // loader gives, is the one under test.
    for (const auto& [json, expected] : cases) EXPECT_EQ(LevelError(json), expected);
}

// The checker and the loader run the same validation: the checker lists every problem of a file,
// the loader refuses it with the first of them.
TEST(ConfigurationLoading, TheCheckListsEveryProblemAndTheLoaderRefusesWithTheFirst) {
    // Holds several mistakes at once, spread over the simple fields, the layout and the goals. The
    // cell "13" names a third colour in a level with two, which the test above refuses in an
    // otherwise valid grid, yet no line for it is expected beside the layout errors.
    const std::string text =
        Level(R"(["Blue", "Green"])", R"([["0", "b", "13"], ["0", "r10", "0"], ["0"]])",
              R"([{"ColorIndex": 5, "ColorCount": 3}, {"ColorIndex": 0, "ColorCount": 0}])",
              R"("NumberOfMoves": 0, "minMaxStackCount": [4, 2], )");
    const nlohmann::json json = nlohmann::json::parse(text);
    const std::vector<std::string> problems = LevelSO::Check(JsonField(json, "Level_T.json"));
    // The problems come in the order of the checks, not of the text: NumberOfMoves stands first in
    // the JSON, but minMaxStackCount is reported before it. Within the layout they follow the rows
    // from the top, and within the goals the list.
    const std::vector<std::string> expected = {
        "Level_T.json: field 'minMaxStackCount': expected [fewest, most] blocks with 1 <= fewest <= most, "
        "found "
        "[4,2]",
        "Level_T.json: field 'NumberOfMoves': expected a positive integer, found 0",
        "Level_T.json: field 'LevelGrid': row 0, cell 1 \"b\": a box needs its power, 1 to 9, right after "
        "'b'",
        "Level_T.json: field 'LevelGrid': row 1, cell 1 \"r10\": block digits run from 1 to 9 (the level's "
        "first "
        "colour is 1)",
        "Level_T.json: field 'LevelGrid': row 2: expected 3 cells like the first row, found 1",
        "Level_T.json: field 'Goals[0].ColorIndex': expected -2 (boxes), -1 (any colour) or an available "
        "colour "
        "index from 0 to 1, found 5",
        "Level_T.json: field 'Goals[1].ColorCount': expected a positive integer, found 0"};
    EXPECT_EQ(problems, expected);
    // The loader's message must be the first entry of that list, so reordering the checks changes
    // which error a player or level author sees.
    EXPECT_EQ(LevelError(text), expected.front());
    // A valid level gives an empty list, so an empty result can be read as "no problem found".
    EXPECT_EQ(
        LevelSO::Check(JsonField(nlohmann::json::parse(Level(TwoColors, SmallGrid, OneGoal)), "ok.json")),
        std::vector<std::string>{});
}

TEST(ConfigurationLoading, LayoutCellsFollowTheCellFormat) {
    // CellProblem looks at one cell text by itself and returns an empty string if the format is
    // right. It does not know the level's colours: "d9" passes here, while a level with two
    // colours has no use for the digit 9. A single letter without digits, such as "u", is accepted
    // too.
    for (const char* good : {"", "0", "r112", "b3", "b2u4", "12", "u", "x12", "d9", "b1l"})
        EXPECT_EQ(LevelSO::CellProblem(good), "") << good;
    // A box needs a digit from 1 to 9 directly after "b", which rules out "b", "bx1", "b0" and
    // "b0u1". The digit 0 is valid only as the whole text "0", so it spoils "r10", "10" and also
    // "b201", where it follows the box power 2.
    for (const char* bad : {"b", "bx1", "b0", "b0u1", "r10", "10", "b201"})
        EXPECT_NE(LevelSO::CellProblem(bad), "") << bad;
}

TEST(ConfigurationLoading, TheLayoutReadsTopRowFirstInEitherStoredForm) {
    // The file lists the top row first, but y counts from the bottom, so with two rows file row 0
    // becomes y = 1. The cell "u1" at the start of the last row is therefore (0, 0), and "r1" at
    // the end of the first row is (2, 1). Mixing up the two directions turns every level upside
    // down.
    const LevelSO bare =
        LevelSO::FromJsonText(Level(TwoColors, R"([["1", "2", "r1"], ["u1", "d2", ""]])", OneGoal));
    EXPECT_EQ(bare.LevelGrid.GridSize(), glm::ivec2(3, 2));
    EXPECT_EQ(bare.LevelGrid(0, 0), "u1");
    EXPECT_EQ(bare.LevelGrid(2, 1), "r1");
    EXPECT_EQ(bare.LevelGrid(2, 0), "");

    // The longer form, with a size and wrapped cells, follows the same row order: "1" from the
    // first row is found at (0, 1). A null cell reads as an empty text, which is a hole.
    const LevelSO stored = LevelSO::FromJsonText(Level(
        TwoColors,
        R"({"gridSize": {"x": 2, "y": 2}, "rows": [{"Cells": [{"Value": "1"}, null]}, {"Cells": [{"Value": "0"}, {"Value": "b1"}]}]})",
        OneGoal));
    EXPECT_EQ(stored.LevelGrid.GridSize(), glm::ivec2(2, 2));
    EXPECT_EQ(stored.LevelGrid(0, 1), "1");
    EXPECT_EQ(stored.LevelGrid(1, 1), "");
    EXPECT_EQ(stored.LevelGrid(1, 0), "b1");
}

// Only the colours, the grid and the goals are given here. The 15 moves expected below are also
// part of the sum that decides whether a goal can be reached, so a changed default can make
// existing levels fail to load.
TEST(ConfigurationLoading, ALevelKeepsItsDefaultsForOptionalFields) {
    const LevelSO level = LevelSO::FromJsonText(Level(TwoColors, SmallGrid, OneGoal));
    EXPECT_EQ(level.NumberOfMoves, 15);
    EXPECT_EQ(level.GetNumberOfColorInInputStack(), 1);
    EXPECT_FLOAT_EQ(level.MoreColorsInStackProbability(), 0.5f);
    EXPECT_EQ(level.Goals, (std::vector<GoalData>{{0, 10}}));
    // A level that names no difficulty keeps an empty text, which is not one of the four names a
    // file may contain.
    EXPECT_EQ(level.Difficulty, "");
    EXPECT_EQ(
        LevelSO::FromJsonText(Level(TwoColors, SmallGrid, OneGoal, R"("Difficulty": "wall", )")).Difficulty,
        "wall");
}

TEST(GameplayConfigurationLookups, BoostersByTypeAndTheMissingOne) {
    GameplayConfiguration gameplay;
    // Bomb is listed twice with different buttons. The lookup must return the first entry, button
    // 22, and not button 24.
    gameplay.Boosters = {
        {22, BoosterType::Bomb, 3, 120}, {23, BoosterType::Reshuffle, 2, 60}, {24, BoosterType::Bomb, 9, 1}};
    EXPECT_EQ(gameplay.GetBoosterParamsByType(BoosterType::Bomb).UIButtonID, 22);
    EXPECT_EQ(gameplay.GetBoosterParamsByType(BoosterType::Reshuffle).Price, 60);
    try {
        // No entry has the type None. The lookup throws instead of returning an empty booster, and
        // with its own text rather than the dictionary's message about a missing key.
        gameplay.GetBoosterParamsByType(BoosterType::None);
        ADD_FAILURE() << "no error";
    } catch (const VornExtensions::KeyNotFoundException& error) {
        EXPECT_STREQ(error.what(), "Wrong Booster Type");
    }
    // The full duration is the sum of both parts, 0.12 + 0.1 = 0.22. It is compared with a
    // tolerance, since these values are not exact as floats.
    gameplay.GrowFirstDuration = 0.12f;
    gameplay.GrowSecondDuration = 0.1f;
    EXPECT_FLOAT_EQ(gameplay.FullGrowDuration(), 0.22f);
}

TEST(GameplayConfigurationLookups, DeveloperResetDeletesTheProgressFileAndThePreferences) {
    TempFolder data;
    // The reset deletes real files, so the data path has to point to the temporary folder before
    // anything is written or deleted. Otherwise the test would work on the data of whoever runs
    // it.
    Engine::Application::SetPersistentDataPath(data.path());
    Engine::PlayerPrefs::Reload();
    Engine::PlayerPrefs::SetInt("seen", 1);
    // The preference is saved first, so that the reset has a stored copy to remove and not just a
    // value in memory.
    Engine::PlayerPrefs::Save();
    const auto progress = data.Write("vornpp", "e30=");

    GameplayConfiguration::ClearAllGameFiles();
    EXPECT_FALSE(std::filesystem::exists(progress));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("seen"));
    // Asking again after a reload would reveal a key that was cleared in memory but had stayed in
    // the saved file.
    Engine::PlayerPrefs::Reload();
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("seen"));
    EXPECT_NO_THROW(GameplayConfiguration::ClearAllGameFiles());  // nothing left to delete

    // Path and preferences are shared by the whole test program. The temporary folder is deleted
    // when this test ends, so both are set back before then; later tests would otherwise use a
    // folder that is gone.
    Engine::Application::SetPersistentDataPath({});
    Engine::PlayerPrefs::Reload();
}

// Valid indices run from 0 to 19. The neighbours -1 and 20 give a null pointer and no exception,
// so callers have to test the result before using it.
TEST(AssetLookups, SoundArraysExistOnlyForTheirTwentyIndices) {
    AudioConfiguration audio;
    audio.clipsArrays[19] = {"last"};
    EXPECT_EQ(audio.GetSoundArray(-1), nullptr);
    EXPECT_EQ(audio.GetSoundArray(20), nullptr);
    // Stops the test before the next line dereferences the pointer.
    ASSERT_NE(audio.GetSoundArray(19), nullptr);
    EXPECT_EQ(*audio.GetSoundArray(19), std::vector<std::string>{"last"});
}

TEST(AssetLookups, GoalPicturesAndAMissingColor) {
    AssetsConfiguration assets;
    assets.RainbowUISprite = "rainbow";
    assets.BoxUISprite = "box";
    // Only Red has an entry in the map. Rainbow and Box must still give a picture, so these two
    // come from their own fields and are not looked up as colours.
    assets.colorAssets.colorMap.Add(
        MatColor::Red, ColorInfo{"red block", "red arrow", {1, 0, 0, 1}, {1, 0.5f, 0.5f, 1}, "red"});
    EXPECT_EQ(assets.GetNodeSprite(MatColor::Rainbow), "rainbow");
    EXPECT_EQ(assets.GetNodeSprite(MatColor::Box), "box");
    EXPECT_EQ(assets.GetNodeSprite(MatColor::Red), "red");
    EXPECT_EQ(assets.GetNodeMat(MatColor::Red), "red block");
    EXPECT_EQ(assets.GetVFXColor(MatColor::Red), glm::vec4(1, 0.5f, 0.5f, 1));
    try {
        // For a colour without an entry the dictionary's own error comes through, with the colour
        // written by name. Nothing replaces it with an empty picture name.
        assets.GetNodeSprite(MatColor::Green);
        ADD_FAILURE() << "no error";
    } catch (const VornExtensions::KeyNotFoundException& error) {
        EXPECT_STREQ(error.what(), "Key 'Green' not found in dictionary.");
    }
}

// Stands in for a game manager. The pointers start as null, so the comparisons below hold only if
// the container has really passed something in.
struct NeedsConfiguration {
    GameplayConfiguration* gameplay = nullptr;
    LevelsConfiguration* levels = nullptr;
    AssetsConfiguration* assets = nullptr;
    // The container picks the arguments by their types, so their order is free. The pointers are
    // kept as they come and own nothing.
    void DependencyInjection(GameplayConfiguration* g, LevelsConfiguration* l, AssetsConfiguration* a) {
        gameplay = g;
        levels = l;
        assets = a;
    }
};

TEST(ConfiguratorInstallerBinding, ManagersReceiveTheLoadedAssets) {
    // The installer owns the loaded assets and the container and manager only point to them. It is
    // declared first, so it is destroyed last and outlives both.
    const auto installer = ConfiguratorInstaller::LoadFromAssets(AssetsPath());
    Engine::Container container;
    // The steps build on each other: the installer binds its assets, the container is initialised,
    // and only then is the manager filled.
    container.Install(*installer);
    container.Initialize();
    NeedsConfiguration manager;
    container.Inject(manager);
    // Addresses are compared, not contents, so every user must receive the very object that was
    // loaded and not a copy of it.
    EXPECT_EQ(manager.gameplay, installer->gameplayConfiguration.get());
    EXPECT_EQ(manager.levels, installer->levelsConfiguration.get());
    EXPECT_EQ(manager.assets, installer->assetsConfiguration.get());
    EXPECT_EQ(container.Resolve<AudioConfiguration>(), installer->audioConfiguration.get());
    EXPECT_EQ(container.Resolve<EditorConfiguration>(), installer->editorConfiguration.get());
}

TEST(ConfiguratorInstallerBinding, AnInstallerWithoutItsAssetsRefusesToBind) {
    // A default-made installer holds no loaded assets. Installing it must fail at once with a
    // logic error, so a forgotten load shows up at start and not later as a null pointer in some
    // manager.
    ConfiguratorInstaller empty;
    Engine::Container container;
    EXPECT_THROW(container.Install(empty), std::logic_error);
}

}  // namespace
