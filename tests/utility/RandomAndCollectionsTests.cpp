// The global generator's ranges and seeding, the shuffle (uniform, drawing from the whole
// unshuffled prefix), the random picks and the weighted choice.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <list>
#include <map>
#include <numeric>
#include <vector>

#include "engine/core/Random.h"
#include "utility/CollectionsExtensions.h"
#include "utility/RandomCalculator.h"

using Engine::Random;
using namespace Utility;

namespace {

// Checks the global random generator and the collection helpers that draw from it, mostly by
// comparing draws after a reseed or by counting outcomes over many draws. The fixture reseeds
// before each of its tests, so the statistical bounds see the same draws on each run. Because the
// generator's state is global, tests that compare two sequences reseed again right before each
// sequence. ChanceIndex receives its draw as an argument and is tested without a seed, while
// GetFromChances makes its own draw and runs on the fixture.
class SeededRandom : public ::testing::Test {
protected:
    void SetUp() override { Random::Seed(20240611); }
};

TEST_F(SeededRandom, TheSameSeedGivesTheSameDraws) {
    std::vector<float> first;
    for (int i = 0; i < 8; ++i)
        first.push_back(Random::Range(-5.0f, 5.0f) + static_cast<float>(Random::Range(0, 100)));
    // Puts the generator back where SetUp left it, so the same calls must give the same floats bit
    // for bit and exact comparison is right.
    Random::Seed(20240611);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(first[static_cast<std::size_t>(i)],
                  Random::Range(-5.0f, 5.0f) + static_cast<float>(Random::Range(0, 100)));
}

TEST_F(SeededRandom, IntegerRangesExcludeTheirUpperEnd) {
    std::map<int, int> seen;
    // The map is ordered, so one match on its keys proves both that 3 to 6 all came up and that 7
    // never did.
    for (int i = 0; i < 2000; ++i) ++seen[Random::Range(3, 7)];
    EXPECT_THAT(seen, ::testing::ElementsAre(::testing::Key(3), ::testing::Key(4), ::testing::Key(5),
                                             ::testing::Key(6)));
    // An empty range has nothing to draw from and gives its lower bound.
    EXPECT_EQ(Random::Range(4, 4), 4);
    std::map<int, int> downwards;
    // With the bounds reversed the first one is still included and the second still excluded: 2, 1
    // and 0 come up, -1 does not.
    for (int i = 0; i < 500; ++i) ++downwards[Random::Range(2, -1)];
    EXPECT_THAT(downwards, ::testing::ElementsAre(::testing::Key(0), ::testing::Key(1), ::testing::Key(2)));
    // The width of this range does not fit an int, so computing it as max - min in int would
    // overflow.
    const int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST_F(SeededRandom, FloatRangesAndShapesStayInside) {
    for (int i = 0; i < 1000; ++i) {
        const float f = Random::Range(-2.0f, 3.0f);
        EXPECT_TRUE(f >= -2.0f && f <= 3.0f) << f;
        const float v = Random::Value();
        EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << v;
        // Rounding can leave a length a hair above 1, hence the small allowance.
        EXPECT_LE(glm::length(Random::InsideUnitCircle()), 1.0f + 1e-6f);
        EXPECT_LE(glm::length(Random::InsideUnitSphere()), 1.0f + 1e-6f);
        EXPECT_NEAR(glm::length(Random::OnUnitSphere()), 1.0f, 1e-5f);
    }
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

// --- Shuffle

TEST_F(SeededRandom, ShuffleSwapsEachLastSlotWithADrawFromTheWholePrefix) {
    std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7};
    Random::Seed(99);
    std::vector<int> expected = list;
    // Replays the shuffle by hand. With 8 elements the first draw is from 0 to 7 and swaps with
    // slot 7, the next is from 0 to 6 and swaps with slot 6. A slot may draw itself and stay in
    // place.
    for (int n = static_cast<int>(expected.size()); n > 1; --n)
        std::swap(expected[static_cast<std::size_t>(Random::Range(0, n))],
                  expected[static_cast<std::size_t>(n - 1)]);

    Random::Seed(99);
    EXPECT_EQ(&CollectionsExtensions::Shuffle(list), &list);
    EXPECT_EQ(list, expected);
}

TEST_F(SeededRandom, ShuffleMakesEveryOrderEquallyLikely) {
    // A shuffle that never lets an element stay in place would reach only 2 of the 6 orders.
    std::map<std::array<int, 3>, int> orders;
    // Each of the 6 orders is expected 1000 times with a standard deviation of about 29, so a
    // margin of 150 is over five deviations.
    const int runs = 6000;
    for (int i = 0; i < runs; ++i) {
        std::array<int, 3> items{0, 1, 2};
        CollectionsExtensions::Shuffle(items);
        ++orders[items];
    }
    // An order that never came up has no entry in the map, so the loop below could not notice it.
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders)
        EXPECT_NEAR(count, runs / 6, 150) << order[0] << order[1] << order[2];
}

TEST_F(SeededRandom, ShufflingFewerThanTwoElementsDrawsNothing) {
    Random::Seed(5);
    // The first value after seed 5. Had either shuffle below drawn anything, the same call would
    // return a later value of the sequence.
    const std::uint32_t untouched = Random::NextUInt();

    std::vector<int> empty, single{42};
    Random::Seed(5);
    CollectionsExtensions::Shuffle(empty);
    CollectionsExtensions::Shuffle(single);
    EXPECT_EQ(Random::NextUInt(), untouched);
    EXPECT_EQ(single, std::vector<int>{42});
}

// --- Random picks

TEST_F(SeededRandom, RandomElementReachesEveryElementOfAnyCountedCollection) {
    std::list<char> colours{'r', 'g', 'b'};
    std::map<char, int> seen;
    // A list has no index operator, so the pick must also work without random access.
    for (int i = 0; i < 300; ++i) ++seen[CollectionsExtensions::RandomElement(colours)];
    EXPECT_EQ(seen.size(), 3u);

    std::vector<int> one{7};
    CollectionsExtensions::RandomElement(one) = 8;  // a reference into the collection
    EXPECT_EQ(one[0], 8);
    EXPECT_EQ(CollectionsExtensions::RandomElement(std::vector<int>{3}), 3);  // a copy from a temporary
}

TEST_F(SeededRandom, RandomElementOfAnEmptyCollectionIsAnError) {
    std::vector<int> none;
    EXPECT_THROW(CollectionsExtensions::RandomElement(none), std::out_of_range);
    int index = 0;
    EXPECT_THROW(CollectionsExtensions::RandomOtherElement(none, index), std::out_of_range);
}

TEST_F(SeededRandom, RandomElementLimitedDrawsOnlyFromTheFirstElements) {
    const std::array<int, 5> table{10, 11, 12, 13, 14};
    // A limit of 2 leaves only the elements 10 and 11.
    for (int i = 0; i < 200; ++i) EXPECT_LT(CollectionsExtensions::RandomElementLimited(table, 2), 12);
    EXPECT_THROW(CollectionsExtensions::RandomElementLimited(table, 50000), std::out_of_range);
}

TEST_F(SeededRandom, RandomOtherElementNeverRepeatsTheExcludedIndex) {
    const std::array<int, 1> single{5};
    // There is no other element to pick, so the only one is returned and the index keeps its
    // value, even one outside the table.
    int index = 3;
    EXPECT_EQ(CollectionsExtensions::RandomOtherElement(single, index), 5);
    EXPECT_EQ(index, 3);

    const std::array<int, 3> table{100, 101, 102};
    int previous = 0;
    for (int i = 0; i < 100; ++i) {
        // The index goes in as the excluded one and comes back as the picked one, so a copy is
        // passed to keep the old value for the comparison.
        int current = previous;
        const int element = CollectionsExtensions::RandomOtherElement(table, current);
        EXPECT_NE(current, previous);
        EXPECT_EQ(element, table[static_cast<std::size_t>(current)]);
        previous = current;
    }
}

TEST(CollectionsExtensions, FillWithWritesEveryElement) {
    std::vector<int> table(4, 1);
    CollectionsExtensions::FillWith(table, 9);
    EXPECT_EQ(table, std::vector<int>(4, 9));
}

// --- Weighted choice

struct ChanceCase {
    float r;
    int index;
};

TEST(RandomCalculator, ChanceIndexIsTheFirstRunningSumAboveTheDraw) {
    // The running sums are 1, 1 and 4. A draw of 0.999 is below the first, 1.0 is first exceeded
    // by the third, and index 1 can never win because its sum equals the one before. A draw of 4.0
    // is below no sum and gives the last index.
    const std::vector<float> weights{1, 0, 3};
    for (const auto& [r, index] :
         {ChanceCase{0.0f, 0}, ChanceCase{0.999f, 0}, ChanceCase{1.0f, 2}, ChanceCase{3.999f, 2},
          ChanceCase{4.0f, 2}, ChanceCase{-0.5f, 0}, ChanceCase{std::nanf(""), 0}})
        EXPECT_EQ(RandomCalculator::ChanceIndex(weights, r), index) << "r = " << r;
    EXPECT_EQ(RandomCalculator::ChanceIndex({}, 0.0f), 0);
}

TEST_F(SeededRandom, GetFromChancesFollowsTheWeights) {
    const std::vector<float> weights{1, 0, 3};
    std::array<int, 3> counts{};
    for (int i = 0; i < 4000; ++i)
        ++counts[static_cast<std::size_t>(RandomCalculator::GetFromChances(weights))];
    EXPECT_EQ(counts[1], 0);
    // Weight 1 of 4 in 4000 draws gives 1000 and weight 3 gives 3000; 120 is over four standard
    // deviations.
    EXPECT_NEAR(counts[0], 1000, 120);
    EXPECT_NEAR(counts[2], 3000, 120);
    EXPECT_EQ(RandomCalculator::GetFromChances({}), 0);
    EXPECT_EQ(RandomCalculator::GetFromChances(std::vector<float>{-1.0f, -2.0f}), 0);
}

}  // namespace
