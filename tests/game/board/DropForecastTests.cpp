// The forecast's own contract: what it reads off the grid, the drops it refuses (leaving the board
// alone), and that a forecast never moves the game's random generator. That it agrees with the
// real move is shown in tests/game/move/DropForecastAgreementTests.cpp.
#include "game/board/DropForecast.h"
#include "tests/game/board/BoardFixture.h"

namespace Stackfold::Testing {
namespace {

// Builds a real grid from text rows, reads it into a ForecastBoard and checks that board's
// contents and its drops. Drop returns an empty optional when it refuses; otherwise it changes the
// forecast board it is called on, so tests that need the same start twice copy the board first.
// The unfold mode is set in gameplay before Read, which takes it along with the grid.
class DropForecastTest : public BoardTest {};

TEST_F(DropForecastTest, ReadsStacksBoxesHolesAndDirections) {
    // The first row is the top one, y = 1, and a stack's colours run from bottom to top: "r12" at
    // (0, 1) faces right with blue below green.
    Build({"r12 b2 .", "0 b1u3 2"});
    const ForecastBoard board = ForecastBoard::Read(*grid, gameplay);

    ASSERT_EQ(board.Width(), 3);
    ASSERT_EQ(board.Height(), 2);
    const ForecastNode& stack = board.At(0, 1);
    EXPECT_TRUE(stack.HasStack);
    ASSERT_EQ(stack.Blocks.size(), 2);
    EXPECT_EQ(stack.Blocks[0], MatColor::Blue);
    EXPECT_EQ(stack.TopColor(), MatColor::Green);
    EXPECT_EQ(stack.Direction, UnfoldDirection::Right);
    EXPECT_TRUE(board.At(1, 1).HasBox);
    EXPECT_FALSE(board.At(1, 1).HasStack);
    EXPECT_EQ(board.At(1, 1).BoxPower, 2);
    EXPECT_FALSE(board.At(2, 1).IsEnabled);
    // A boxed stack shows no colour to a merge.
    EXPECT_TRUE(board.At(1, 0).HasStack);
    EXPECT_FALSE(board.At(1, 0).Shows());
    EXPECT_TRUE(board.At(0, 0).IsFree());
    // Of the six cells only (0, 0) is free. Playable leaves out just the hole, so boxes and stacks
    // count: 6 - 1 = 5.
    EXPECT_EQ(board.FreeCount(), 1);
    EXPECT_EQ(board.PlayableCount(), 5);
    // Holes are nobody's neighbour: (1, 1) has (0, 1) and (1, 0) only.
    EXPECT_EQ(board.Neighbors(board.Index(1, 1)).size(), 2u);
}

// The name becomes the test's suffix, so it must be unique and made of characters GoogleTest
// accepts.
struct RefusedDrop {
    const char* name;
    int x, y;
    UnfoldMode mode;
};

class RefusedDropTest : public DropForecastTest, public ::testing::WithParamInterface<RefusedDrop> {};

TEST_P(RefusedDropTest, LeavesTheBoardAsItWas) {
    Build({"12 b1 .", "0 0 0"});
    gameplay.UnfoldMode = GetParam().mode;
    ForecastBoard board = ForecastBoard::Read(*grid, gameplay);
    ForecastStack stack;
    stack.Blocks.push_back(MatColor::Red);
    stack.Blocks.push_back(MatColor::Red);
    stack.Direction = UnfoldDirection::Up;

    EXPECT_FALSE(board.Drop(stack, GetParam().x, GetParam().y).has_value());
    // The three nodes of the bottom row. The unknown mode aims at one of them, so a stack put down
    // before the refusal would leave 2.
    EXPECT_EQ(board.FreeCount(), 3);
    EXPECT_EQ(board.At(0, 1).Blocks.size(), 2);
}

// The first four use a valid mode, so only the node can cause the refusal; x = 3 is one past the
// last column. The last aims at a free node, so only the mode can.
INSTANTIATE_TEST_SUITE_P(Drops, RefusedDropTest,
                         ::testing::Values(RefusedDrop{"OnAStack", 0, 1, UnfoldMode::OneDirectionAndStack},
                                           RefusedDrop{"OnABox", 1, 1, UnfoldMode::OneDirectionAndStack},
                                           RefusedDrop{"OnAHole", 2, 1, UnfoldMode::OneDirectionAndStack},
                                           RefusedDrop{"OutsideTheGrid", 3, 0,
                                                       UnfoldMode::OneDirectionAndStack},
                                           RefusedDrop{"UnknownMode", 0, 0, static_cast<UnfoldMode>(17)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DropForecastTest, ARandomModeForecastLeavesTheGeneratorWhereItWas) {
    Build({"0 0 0", "0 0 0", "0 0 0"});
    gameplay.UnfoldMode = UnfoldMode::Random;
    ForecastBoard board = ForecastBoard::Read(*grid, gameplay);
    ForecastStack stack;
    for (int i = 0; i < 5; ++i) stack.Blocks.push_back(MatColor::Blue);

    Engine::Random::Seed(99);
    ForecastBoard first = board;
    ASSERT_TRUE(first.Drop(stack, 1, 1).has_value());
    const std::uint32_t next = Engine::Random::NextUInt();
    // The same draws again: the same nodes.
    Engine::Random::Seed(99);
    ForecastBoard second = board;
    ASSERT_TRUE(second.Drop(stack, 1, 1).has_value());
    EXPECT_EQ(Engine::Random::NextUInt(), next);
    // Seeded again with no forecast in between, the generator gives the same next number, so the
    // two drops above used up none of its draws.
    Engine::Random::Seed(99);
    EXPECT_EQ(Engine::Random::NextUInt(), next);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) EXPECT_EQ(first.At(x, y).Blocks.size(), second.At(x, y).Blocks.size());
    EXPECT_EQ(first.FreeCount(), 9 - 5);
}

}  // namespace
}  // namespace Stackfold::Testing
