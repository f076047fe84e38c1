// Which level a progress number plays: tutorial levels once, then the regular levels, then the
// regular levels from LevelRepeatStartIndex to the end for ever.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "configuration/LevelsConfiguration.h"

using namespace Stackfold;

namespace {

std::shared_ptr<const LevelSO> NamedLevel(const std::string& name) {
    auto level = std::make_shared<LevelSO>();
    level->name = name;
    return level;
}

LevelsConfiguration Levels(int tutorials, int regulars, int repeatStart) {
    LevelsConfiguration levels;
    for (int i = 0; i < tutorials; ++i)
        levels.AllTutorialLevels.push_back(NamedLevel("T" + std::to_string(i)));
    for (int i = 0; i < regulars; ++i) levels.AllLevelSO.push_back(NamedLevel("R" + std::to_string(i)));
    levels.LevelRepeatStartIndex = repeatStart;
    levels.DevLevelSO = NamedLevel("Dev");
    return levels;
}

struct LookupCase {
    int tutorials, regulars, repeatStart;
    int progress;
    bool skipTutorials;
    std::string expected;
};

TEST(LevelLookup, TutorialsFirstThenRegularLevelsThenTheRepeatingTail) {
    const std::vector<LookupCase> cases = {
        {2, 5, 0, 0, false, "T0"},
        {2, 5, 0, 1, false, "T1"},
        {2, 5, 0, 2, false, "R0"},
        {2, 5, 0, 6, false, "R4"},
        {2, 5, 0, 7, false, "R0"},
        {2, 5, 0, 13, false, "R1"},
        // 10 regular levels repeating from index 3: numbers 10 ... 16 give 3 ... 9, 17 gives 3 again.
        {0, 10, 3, 10, false, "R3"},
        {0, 10, 3, 16, false, "R9"},
        {0, 10, 3, 17, false, "R3"},
        {0, 10, 3, 100, false, "R9"},
        // The last level alone repeats when the tail starts there.
        {1, 3, 2, 4, false, "R2"},
        {1, 3, 2, 50, false, "R2"},
        // Skipping the tutorials counts regular levels from 0.
        {2, 5, 0, 0, true, "R0"},
        {2, 5, 0, 5, true, "R0"},
        // Without regular levels every number past the tutorials plays the development level.
        {2, 0, 0, 1, false, "T1"},
        {2, 0, 0, 2, false, "Dev"},
        {2, 0, 0, 40, false, "Dev"},
    };
    for (const auto& c : cases) {
        const LevelsConfiguration levels = Levels(c.tutorials, c.regulars, c.repeatStart);
        const LevelSO* level = levels.GetRepeatingLevel(c.progress, c.skipTutorials);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->name, c.expected)
            << c.tutorials << " tutorials, " << c.regulars << " regular, repeat from " << c.repeatStart
            << ", progress " << c.progress;
    }
}

TEST(LevelLookup, ARepeatStartOutsideTheRegularLevelsIsAnErrorNotAWrongLevel) {
    for (const int badStart : {5, 7, -1}) {
        const LevelsConfiguration levels = Levels(1, 5, badStart);
        EXPECT_EQ(levels.GetRepeatingLevel(5, false)->name, "R4");  // still inside the list: no repeat needed
        EXPECT_THROW(levels.GetRepeatingLevel(6, false), std::out_of_range) << badStart;
    }
}

TEST(LevelLookup, ANegativeProgressIsAnError) {
    EXPECT_THROW(Levels(1, 3, 0).GetRepeatingLevel(-1, false), std::out_of_range);
    EXPECT_THROW(Levels(0, 3, 0).GetRepeatingLevel(-1, true), std::out_of_range);
}

}  // namespace
