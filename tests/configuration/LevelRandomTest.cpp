// Random draws of a level definition: stack sizes, one colour, several distinct colours and the
// colour of a layout digit. Draws come from the engine's generator, seeded here.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "configuration/LevelSO.h"
#include "engine/core/Random.h"

using namespace Stackfold;

namespace {

// Sets only the colour list and the stack range and leaves the other fields at their defaults.
// Tests about colours can leave out the range, which is then 3 to 5.
LevelSO LevelWith(std::vector<MatColor> colors, glm::ivec2 stackCount = {3, 5}) {
    LevelSO level;
    level.availableColors = std::move(colors);
    level.minMaxStackCount = stackCount;
    return level;
}

const std::vector<MatColor> FourColors = {MatColor::Blue, MatColor::Green, MatColor::Red, MatColor::Yellow};

// With even odds, 400 draws over three values miss one of them with a chance near (2/3)^400, and
// the fixed seed makes each run repeat the same draws.
TEST(LevelRandom, StackCountCoversBothEndsAndNothingOutside) {
    Engine::Random::Seed(7);
    const LevelSO level = LevelWith(FourColors, {3, 5});
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(level.GetRandomStackCount());
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
    // Both ends belong to the range, so {4, 4} is a range of one value and not an empty one.
    EXPECT_EQ(LevelWith(FourColors, {4, 4}).GetRandomStackCount(), 4);
}

TEST(LevelRandom, SeveralColorsAreDistinctAvailableColorsAndVaryInOrder) {
    Engine::Random::Seed(11);
    const LevelSO level = LevelWith(FourColors);
    // Vectors compare element by element, so {Blue, Red} and {Red, Blue} are two entries: 4 first
    // colours times 3 second ones give 12.
    std::set<std::vector<MatColor>> draws;
    for (int i = 0; i < 200; ++i) {
        const auto colors = level.GetRandomColors(2);
        // An assertion that ends the test, because the next line reads colors[1].
        ASSERT_EQ(colors.size(), 2u);
        EXPECT_NE(colors[0], colors[1]);
        for (const MatColor c : colors)
            EXPECT_NE(std::find(FourColors.begin(), FourColors.end(), c), FourColors.end());
        draws.insert(colors);
    }
    // All 12 ordered pairs of four colours turn up.
    EXPECT_EQ(draws.size(), 12u);
}

TEST(LevelRandom, AskingForMoreColorsThanTheLevelHasGivesOnlyItsFirstColor) {
    Engine::Random::Seed(3);
    const LevelSO level = LevelWith({MatColor::Red, MatColor::Green});
    // The answer is one colour, not the two that exist, so a caller must not expect as many
    // colours as it asked for.
    EXPECT_EQ(level.GetRandomColors(3), std::vector<MatColor>{MatColor::Red});
    const auto all = level.GetRandomColors(2);
    // Compared as sets, because asking for exactly as many colours as exist fixes which ones come
    // but not their order.
    EXPECT_EQ(std::set<MatColor>(all.begin(), all.end()),
              (std::set<MatColor>{MatColor::Red, MatColor::Green}));
    EXPECT_TRUE(level.GetRandomColors(0).empty());
    EXPECT_THROW(level.GetRandomColors(-1), std::invalid_argument);
}

TEST(LevelRandom, ColorOfAnIndexPastTheEndIsARandomAvailableColor) {
    Engine::Random::Seed(5);
    const LevelSO level = LevelWith({MatColor::Purple, MatColor::Yellow, MatColor::Blue});
    EXPECT_EQ(level.GetColor(0), MatColor::Purple);
    EXPECT_EQ(level.GetColor(2), MatColor::Blue);
    std::set<MatColor> pastTheEnd;
    // 3 + i % 4 walks through the indexes 3, 4, 5 and 6, each past the last valid index 2.
    for (int i = 0; i < 100; ++i) pastTheEnd.insert(level.GetColor(3 + i % 4));
    EXPECT_EQ(pastTheEnd, (std::set<MatColor>{MatColor::Purple, MatColor::Yellow, MatColor::Blue}));
}

TEST(LevelRandom, ALevelWithoutColorsOrANegativeIndexFailsInsteadOfReadingOutsideTheList) {
    const LevelSO empty = LevelWith({});
    EXPECT_THROW(empty.GetRandomColor(), std::out_of_range);
    EXPECT_THROW(empty.GetColor(0), std::out_of_range);
    // One colour is already more than an empty list has, and there is no first colour to fall back
    // on.
    EXPECT_THROW(empty.GetRandomColors(1), std::out_of_range);
    EXPECT_THROW(LevelWith(FourColors).GetColor(-1), std::out_of_range);
}

TEST(LevelRandom, TheSameSeedGivesTheSameDraws) {
    const LevelSO level = LevelWith(FourColors, {3, 8});
    // Mixes the three kinds of draw in one sequence of 20 * (1 + 1 + 3) = 100 values, so a draw
    // that did not follow the seed would show up as a difference.
    const auto draw = [&] {
        std::vector<int> values;
        for (int i = 0; i < 20; ++i) {
            values.push_back(level.GetRandomStackCount());
            values.push_back(static_cast<int>(level.GetRandomColor()));
            for (const MatColor c : level.GetRandomColors(3)) values.push_back(static_cast<int>(c));
        }
        return values;
    };
    Engine::Random::Seed(42);
    const auto first = draw();
    // The generator is shared and the first sequence has moved it on, so it must be seeded again
    // right before the second.
    Engine::Random::Seed(42);
    EXPECT_EQ(draw(), first);
}

}  // namespace
