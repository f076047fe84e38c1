// The eight position orders: the primary axis decides unless its coordinates are approximately
// equal, and then the secondary axis decides alone.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <vector>

#include "utility/PositionSort.h"

using namespace Utility;

namespace {

struct OrderCase {
    const char* name;
    PositionSort::Comparison comparison;
    // Expected signs for: upper-left vs lower-right, and for two points on one row (left vs right)
    // whose heights differ only within the approximate tolerance.
    int upperLeftVsLowerRight;
    int leftVsRightOnOneRow;
    // Two points in one column (top vs bottom) whose x differ within the tolerance.
    int topVsBottomInOneColumn;
};

int Sign(int value) {
    return (value > 0) - (value < 0);
}

TEST(PositionSort, EachOrderComparesItsPrimaryAxisThenItsSecondary) {
    const glm::vec3 upperLeft(0, 1, 0), lowerRight(1, 0, 0);
    const glm::vec3 rowLeft(0, 5, 0), rowRight(1, 5.000001f, 0);
    const glm::vec3 columnTop(2.000001f, 3, 0), columnBottom(2, 1, 0);
    for (const OrderCase& order : {
             OrderCase{"TopDownLeftRight", PositionSort::TopDownLeftRight, -1, -1, -1},
             OrderCase{"TopDownRightLeft", PositionSort::TopDownRightLeft, -1, 1, -1},
             OrderCase{"DownTopLeftRight", PositionSort::DownTopLeftRight, 1, -1, 1},
             OrderCase{"DownTopRightLeft", PositionSort::DownTopRightLeft, 1, 1, 1},
             OrderCase{"LeftRigthTopDown", PositionSort::LeftRigthTopDown, -1, -1, -1},
             OrderCase{"LeftRigthDownTop", PositionSort::LeftRigthDownTop, -1, -1, 1},
             OrderCase{"RightLeftTopDown", PositionSort::RightLeftTopDown, 1, 1, -1},
             OrderCase{"RightLeftDownTop", PositionSort::RightLeftDownTop, 1, 1, 1},
         }) {
        SCOPED_TRACE(order.name);
        EXPECT_EQ(Sign(order.comparison(upperLeft, lowerRight)), order.upperLeftVsLowerRight);
        EXPECT_EQ(Sign(order.comparison(lowerRight, upperLeft)), -order.upperLeftVsLowerRight);
        EXPECT_EQ(Sign(order.comparison(rowLeft, rowRight)), order.leftVsRightOnOneRow);
        EXPECT_EQ(Sign(order.comparison(columnTop, columnBottom)), order.topVsBottomInOneColumn);
        EXPECT_EQ(order.comparison(upperLeft, upperLeft), 0);
    }
}

// Sorting components needs only transform()->position().
struct FakeTransform {
    glm::vec3 at;
    glm::vec3 position() const { return at; }
};
struct FakeComponent {
    FakeTransform place;
    const FakeTransform* transform() const { return &place; }
};

TEST(PositionSort, SortOrdersComponentsReadingLikeAPage) {
    FakeComponent a{{{0, 1, 0}}}, b{{{1, 1.0000001f, 0}}}, c{{{0, 0, 0}}}, d{{{1, 0, 0}}};
    std::vector<FakeComponent*> items{&d, &b, &c, &a};
    PositionSort::Sort(items, PositionSort::TopDownLeftRight);
    EXPECT_EQ(items, (std::vector<FakeComponent*>{&a, &b, &c, &d}));
    EXPECT_LT(PositionSort::Compare(&a, &b, PositionSort::TopDownLeftRight), 0);
}

TEST(PositionSort, CompareFloatsPutsNaNFirst) {
    const float nan = std::nanf("");
    EXPECT_EQ(PositionSort::CompareFloats(1, 2), -1);
    EXPECT_EQ(PositionSort::CompareFloats(2, 1), 1);
    EXPECT_EQ(PositionSort::CompareFloats(2, 2), 0);
    EXPECT_EQ(PositionSort::CompareFloats(nan, -1e30f), -1);
    EXPECT_EQ(PositionSort::CompareFloats(-1e30f, nan), 1);
    EXPECT_EQ(PositionSort::CompareFloats(nan, nan), 0);
}

}  // namespace
