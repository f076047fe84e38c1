// The shipped configuration teaches what it unlocks: each booster's unlock level carries that
// booster's tutorial step, and the box step's level has boxes to break.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "configuration/AssetsPath.h"
#include "configuration/ConfiguratorInstaller.h"
#include "configuration/GameplayConfiguration.h"
#include "configuration/LevelSO.h"
#include "configuration/LevelsConfiguration.h"

namespace Stackfold::Testing {
namespace {

using namespace Stackfold;

// Both halves read the shipped asset files, so a booster moved to another unlock level without
// moving its tutorial entry fails here instead of in play.
TEST(BoosterConfiguration, EveryUnlockLevelTeachesItsBoosterAndTheBoxLevelHasBoxes) {
    const auto installer = ConfiguratorInstaller::LoadFromAssets(AssetsPath());
    const GameplayConfiguration& gameplay = *installer->gameplayConfiguration;

    const BoosterParams& bomb = gameplay.GetBoosterParamsByType(BoosterType::Bomb);
    const BoosterParams& reshuffle = gameplay.GetBoosterParamsByType(BoosterType::Reshuffle);
    EXPECT_EQ(gameplay.GetTutorialStep(bomb.Level), TutorialStep::Bomb);
    EXPECT_EQ(gameplay.GetTutorialStep(reshuffle.Level), TutorialStep::Reshuffle);
    EXPECT_NE(bomb.UIButtonID, reshuffle.UIButtonID);
    EXPECT_GT(bomb.Level, 0) << "the first level is for learning to drag";

    // The table is keyed by level number and holds the step as its value, so the box level has to
    // be found by scanning the values.
    for (const auto& pair : gameplay.TutorialData) {
        if (pair.Value != TutorialStep::Box) continue;
        const int level = pair.Key;
        const LevelSO* definition = installer->levelsConfiguration->GetRepeatingLevel(level, false);
        // An assertion rather than an expectation, because the grid of this level is dereferenced
        // right below.
        ASSERT_NE(definition, nullptr);
        bool hasBox = false;
        const glm::ivec2 size = definition->LevelGrid.GridSize();
        // A search limited to position 0 tests how the cell starts: "b2" counts as a box, while
        // "12" or the empty text of a hole does not.
        for (int x = 0; x < size.x; ++x)
            for (int y = 0; y < size.y; ++y)
                hasBox = hasBox || definition->LevelGrid(x, y).rfind('b', 0) == 0;
        EXPECT_TRUE(hasBox) << "level " << level << " teaches boxes without any";
    }
}

}  // namespace
}  // namespace Stackfold::Testing
