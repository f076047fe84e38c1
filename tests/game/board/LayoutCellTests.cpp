// The level-layout cell format: what each cell text puts on its node, and the cells that are
// invalid layout data.
#include <gtest/gtest.h>

#include "game/board/LayoutCell.h"
#include "tests/game/board/BoardFixture.h"

namespace Stackfold::Testing {
namespace {

// Covers the cell text in two stages: LayoutCell::Parse() alone, then boards built from such
// cells. The first stage compares the parsed fields with a table and checks that bad cells throw.
// The second reads back the stacks and boxes on the nodes, including their parents, scale and
// growth. Digits are one-based places in the level's colour list, with the bottom block first.
struct CellCase {
    std::string cell;
    bool hasBox;
    int boxPower;
    UnfoldDirection direction;
    std::vector<int> digits;
};

TEST(LayoutCell, ReadsBoxDirectionAndBlocksLeftToRight) {
    // In "b2u4" the 2 after b is the box's power, u is the direction and 4 the one block. Other
    // letters are skipped: "l3a3" keeps 3 and 3, and the second r of "b1rr5" changes nothing.
    const std::vector<CellCase> cases{
        {"0", false, 0, UnfoldDirection::Static, {}},
        {"r112", false, 0, UnfoldDirection::Right, {1, 1, 2}},
        {"b3", true, 3, UnfoldDirection::Static, {}},
        {"b2u4", true, 2, UnfoldDirection::Up, {4}},
        {"12", false, 0, UnfoldDirection::Static, {1, 2}},
        {"u", false, 0, UnfoldDirection::Up, {}},
        {"x12", false, 0, UnfoldDirection::Static, {1, 2}},
        {"d9", false, 0, UnfoldDirection::Down, {9}},
        {"l3a3", false, 0, UnfoldDirection::Left, {3, 3}},
        // Only the first character after the prefix can be a direction.
        {"1r2", false, 0, UnfoldDirection::Static, {1, 2}},
        {"b1rr5", true, 1, UnfoldDirection::Right, {5}},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.cell);
        const LayoutCell parsed = LayoutCell::Parse(c.cell);
        EXPECT_FALSE(parsed.IsHole);
        EXPECT_EQ(parsed.HasBox, c.hasBox);
        EXPECT_EQ(parsed.BoxPower, c.boxPower);
        EXPECT_EQ(parsed.Direction, c.direction);
        EXPECT_EQ(parsed.ColorDigits, c.digits);
    }
    EXPECT_TRUE(LayoutCell::Parse("").IsHole);
}

TEST(LayoutCell, RejectsCellsThatCannotBeBuiltWithTheCellInTheMessage) {
    // A box needs a power from 1 up directly after its b, which rules out "b", "b0" and "bu4". A
    // zero is valid as the whole cell but not as a block, which rules out "r10", "00" and "b20".
    for (const std::string cell : {"b", "b0", "bu4", "r10", "00", "b20"}) {
        SCOPED_TRACE(cell);
        try {
            LayoutCell::Parse(cell);
            ADD_FAILURE() << "accepted";
        } catch (const LayoutCellError& error) {
            // The quotes are part of the search, so for "b" a stray letter b in the message is not
            // enough.
            EXPECT_NE(std::string(error.what()).find("\"" + cell + "\""), std::string::npos) << error.what();
        }
    }
}

class LayoutSpawnTest : public BoardTest {};

TEST_F(LayoutSpawnTest, EachCellPutsItsStackAndBoxOnTheNode) {
    // Columns (x) 0 ... 5 of one row.
    Build({"r112 b3 b2u4 12 u x12"});
    const glm::vec3 identityScale(1.0f);

    Stack* rightward = Node(0, 0)->Content.Get();
    ASSERT_NE(rightward, nullptr);
    EXPECT_EQ(rightward->UnfoldDirection, UnfoldDirection::Right);
    ASSERT_EQ(rightward->Count(), 3);
    EXPECT_EQ(rightward->Blocks()[0]->GetMatColor(), MatColor::Blue);
    EXPECT_EQ(rightward->Blocks()[1]->GetMatColor(), MatColor::Blue);
    // The last digit of "r112" ends up on top.
    EXPECT_EQ(rightward->GetTopColor(), MatColor::Green);
    EXPECT_FALSE(rightward->IsInDock);
    // Stacks and boxes hang under the owner, not under the node's tile, whose parent is the grid.
    EXPECT_EQ(rightward->transform()->parent(), owner->transform());
    EXPECT_EQ(rightward->GetPosition(), Node(0, 0)->Position);
    EXPECT_FALSE(Node(0, 0)->HasBox());

    EXPECT_TRUE(Node(1, 0)->HasBox());
    EXPECT_EQ(Node(1, 0)->Box->BoxPower, 3);
    EXPECT_FALSE(Node(1, 0)->HasStack());

    ASSERT_TRUE(Node(2, 0)->HasBox());
    EXPECT_EQ(Node(2, 0)->Box->BoxPower, 2);
    EXPECT_EQ(Node(2, 0)->Box->transform()->parent(), owner->transform());
    Stack* boxed = Node(2, 0)->Content.Get();
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(boxed->Count(), 1);
    EXPECT_EQ(boxed->GetTopColor(), MatColor::Yellow);
    EXPECT_EQ(boxed->UnfoldDirection, UnfoldDirection::Up);
    // The stack keeps its blocks, colour and direction inside the box; just its scale is reduced.
    EXPECT_EQ(boxed->transform()->localScale(), glm::vec3(0.3f)) << "shrunk into its box";

    Stack* still = Node(3, 0)->Content.Get();
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->UnfoldDirection, UnfoldDirection::Static);
    EXPECT_EQ(still->Count(), 2);
    EXPECT_EQ(still->transform()->localScale(), identityScale);

    EXPECT_FALSE(Node(4, 0)->HasStack()) << "a direction without blocks makes no stack";
    EXPECT_TRUE(Node(4, 0)->IsFree());

    ASSERT_TRUE(Node(5, 0)->HasStack());
    EXPECT_EQ(Node(5, 0)->Content->UnfoldDirection, UnfoldDirection::Static);
    EXPECT_EQ(Node(5, 0)->Content->GetTopColor(), MatColor::Green);
}

TEST_F(LayoutSpawnTest, LayoutStacksGrowIntoTheirRestPositions) {
    Build({"1111"});
    Stack* stack = Node(0, 0)->Content.Get();
    // Blocks need time to reach their places; the extra 0.1 s keeps the check clear of the last
    // frame of the growth.
    RunFor(gameplay.FullGrowDuration() + 0.1f);
    // Block i rests at i times GrowThresholds.y, so the bottom one is at 0 and the fourth at three
    // times that value.
    for (int i = 0; i < stack->Count(); ++i)
        EXPECT_NEAR(stack->Blocks()[static_cast<size_t>(i)]->transform()->localPosition().y,
                    gameplay.GrowThresholds.y * static_cast<float>(i), 1e-4f);
    EXPECT_FALSE(stack->IsAnimating());
}

TEST_F(LayoutSpawnTest, ADigitPastTheLevelsColoursTakesOneOfThem) {
    // Has to be set before Build(), which turns the digits into colours.
    level.availableColors = {MatColor::Red, MatColor::Purple};
    Build({"129"});
    Stack* stack = Node(0, 0)->Content.Get();
    EXPECT_EQ(stack->Blocks()[0]->GetMatColor(), MatColor::Red);
    EXPECT_EQ(stack->Blocks()[1]->GetMatColor(), MatColor::Purple);
    // Digits 1 and 2 map to the two entries, but 9 is past the end and gets one of them, so either
    // colour is accepted.
    const MatColor drawn = stack->GetTopColor();
    EXPECT_TRUE(drawn == MatColor::Red || drawn == MatColor::Purple);
}

}  // namespace
}  // namespace Stackfold::Testing
