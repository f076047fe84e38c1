// A level's own rules: read from its file, played over the game's, and a tester's console value
// over both; and the ideas a level brings that the levels before it did not.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "configuration/GameplayConfiguration.h"
#include "configuration/JsonField.h"
#include "configuration/LevelIdeas.h"
#include "configuration/LevelSO.h"

using namespace Stackfold;

namespace {

// Builds a level by splicing the arguments into JSON text as they stand. `extra` lands right after
// the opening brace, so it must be empty or end with a comma; `grid` and `goals` must be whole
// JSON arrays. The defaults hold none of the ideas the tests below look for.
LevelSO Level(const std::string& extra, const std::string& grid = R"([["0", "0", "0"]])",
              const std::string& goals = R"([{"ColorIndex": 0, "ColorCount": 5}])") {
    return LevelSO::FromJsonText("{" + extra + R"("availableColors": ["Blue", "Green"], "LevelGrid": )" +
                                 grid + R"(, "Goals": )" + goals + "}");
}

// The game's rules as its configuration file gives them.
GameplayConfiguration Game() {
    GameplayConfiguration game;
    const nlohmann::json json = nlohmann::json::parse(
        R"({"UnfoldMode": "OneDirectionAndStack", "MergeCount": 5, "MergeAllInStack": true})");
    // Reading the values through ReadJson, not assigning them, matters: a field that later differs
    // from its file value counts as changed in the console.
    game.ReadJson(JsonField(json, "Gameplay.json"), {});
    return game;
}

TEST(LevelRules, AFileWithoutRulesPlaysTheGamesAndOneWithRulesItsOwn) {
    GameplayConfiguration game = Game();
    const LevelSO plain = Level("");
    // An absent rule stays nullopt, which keeps it apart from a stated one such as false.
    EXPECT_EQ(plain.UnfoldMode, std::nullopt);
    EXPECT_EQ(plain.MergeCount, std::nullopt);
    EXPECT_EQ(plain.MergeAllInStack, std::nullopt);
    game.PlayLevelRules(&plain);
    EXPECT_EQ(game.PlayedUnfoldMode(), UnfoldMode::OneDirectionAndStack);
    EXPECT_EQ(game.PlayedMergeCount(), 5);
    EXPECT_TRUE(game.PlayedMergeAllInStack());

    // Each value differs from the game's, so a wrong fallback would show. The stated false must
    // win over the game's true, not pass for a missing rule.
    const LevelSO own = Level(R"("UnfoldMode": "Closest", "MergeCount": 3, "MergeAllInStack": false, )");
    game.PlayLevelRules(&own);
    EXPECT_EQ(game.PlayedUnfoldMode(), UnfoldMode::Closest);
    EXPECT_EQ(game.PlayedMergeCount(), 3);
    EXPECT_FALSE(game.PlayedMergeAllInStack());

    // The next level without rules plays the game's again.
    game.PlayLevelRules(&plain);
    EXPECT_EQ(game.PlayedUnfoldMode(), UnfoldMode::OneDirectionAndStack);
    EXPECT_EQ(game.PlayedMergeCount(), 5);
    // A null level is allowed and leaves the game's own rules in force.
    game.PlayLevelRules(nullptr);
    EXPECT_TRUE(game.PlayedMergeAllInStack());
}

TEST(LevelRules, AValueATesterChangedInTheConsoleWinsOverTheLevels) {
    GameplayConfiguration game = Game();
    const LevelSO own = Level(R"("UnfoldMode": "Closest", "MergeCount": 3, "MergeAllInStack": false, )");
    // 7 is neither the file's 5 nor the level's 3, so the result tells which source won. Each
    // field is judged alone: the other two still come from the level.
    game.MergeCount = 7;  // as the console sets a marked field
    game.PlayLevelRules(&own);
    EXPECT_EQ(game.PlayedMergeCount(), 7);
    EXPECT_EQ(game.PlayedUnfoldMode(), UnfoldMode::Closest);
    EXPECT_FALSE(game.PlayedMergeAllInStack());
    game.MergeAllInStack = false;
    // Set after PlayLevelRules, with no second call: the played value is worked out when asked
    // for, not fixed when the level starts.
    game.UnfoldMode = UnfoldMode::Random;
    EXPECT_EQ(game.PlayedUnfoldMode(), UnfoldMode::Random);
    // Set back to the file's value, the level's rule holds again.
    game.MergeCount = 5;
    // 5 equals the file's value, so the field counts as unchanged and the level's 3 is played.
    EXPECT_EQ(game.PlayedMergeCount(), 3);
}

TEST(LevelIdeas, RulesOtherThanTheGamesArrowsAndSpecialGoalsAreIdeas) {
    const GameplayConfiguration game = Game();
    const struct {
        LevelSO level;
        std::vector<std::string> ideas;
    } cases[] = {
        {Level(""), {}},
        // Naming the game's own rule is no new idea.
        {Level(R"("UnfoldMode": "OneDirectionAndStack", "MergeCount": 5, "MergeAllInStack": true, )"), {}},
        {Level(R"("UnfoldMode": "OneDirectionAndFall", "MergeCount": 4, "MergeAllInStack": false, )"),
         {"UnfoldMode.OneDirectionAndFall", "MergeCount.4", "MergeAllInStack.false"}},
        {Level("", R"([["0", "r12", "b3l1"]])"), {"ArrowStacks"}},
        {Level("", R"([["0", "12", "b31"]])"), {}},
        {Level("", R"([["0", "b2", "0"]])", R"([{"ColorIndex": -2, "ColorCount": 1}])"), {"BoxGoal"}},
        {Level("", R"([["0", "0", "0"]])", R"([{"ColorIndex": -1, "ColorCount": 9}])"), {"AnyColorGoal"}},
    };
    // Comparing vectors checks the order too: unfold mode, merge count, then merge-all.
    for (const auto& c : cases) EXPECT_EQ(LevelIdeas::Of(c.level, game), c.ideas);
}

TEST(LevelIdeas, AnIdeaIsNewOnlyOnTheFirstLevelThatHoldsIt) {
    const GameplayConfiguration game = Game();
    const LevelSO closest = Level(R"("UnfoldMode": "Closest", )");
    const LevelSO closestWithArrows = Level(R"("UnfoldMode": "Closest", )", R"([["0", "u11", "0"]])");
    const LevelSO plain = Level("");
    EXPECT_EQ(LevelIdeas::New(closest, {&plain}, game), std::vector<std::string>{"UnfoldMode.Closest"});
    // This level holds two ideas, but `closest` before it already brought UnfoldMode.Closest, so
    // only the arrows are left.
    EXPECT_EQ(LevelIdeas::New(closestWithArrows, {&plain, &closest}, game),
              std::vector<std::string>{"ArrowStacks"});
    EXPECT_TRUE(LevelIdeas::New(closest, {&closestWithArrows}, game).empty());
}

}  // namespace
