// Anchoring maths of RectTransform: rectangles from anchors, pivots and offsets, children that
// follow a resized parent, and moves made through the plain Transform interface.
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// A 400 x 200 parent whose pivot sits at the world origin: its rect runs from (-200, -100).
struct AnchorsTest : ::testing::Test {
    // The world is declared first so that it exists before the initialisers below create objects,
    // and it is destroyed after the other members.
    World world;
    RectTransform* parent = UiBuilder::Object("Parent");
    RectTransform* child = UiBuilder::Object("Child", parent);
    AnchorsTest() { parent->SetSizeDelta({400, 200}); }

    Rect WorldRect(const RectTransform* rt) const {
        auto c = rt->GetWorldCorners();
        return Rect::MinMax(glm::vec2(c[0]), glm::vec2(c[2]));
    }
};

// The expected rectangle is in world units, which here equal the parent's local units because its
// pivot lies at the origin.
struct AnchorCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
};

class AnchorCases : public AnchorsTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorCases, PlaceTheRectangleInTheParent) {
    const AnchorCase& c = GetParam();
    child->SetAnchors(c.anchorMin, c.anchorMax);
    child->SetPivot(c.pivot);
    child->SetSizeDelta(c.sizeDelta);
    child->SetAnchoredPosition(c.anchoredPosition);
    EXPECT_EQ(WorldRect(child), c.expected);
    // For the top-right case this is (140, 40) + (50, 50) = (190, 90), which is the parent corner
    // (200, 100) moved by (-10, -10).
    EXPECT_EQ(glm::vec2(child->localPosition()), c.expected.min() + c.expected.size() * c.pivot)
        << "the local position is where the pivot lands";
}

// The size delta is added to the span of the anchors. Full stretch with (-20, -40) gives 400 - 20
// by 200 - 40, and the last case gives 400 - 100 = 300 wide with its left pivot at -200 + 10 =
// -190. The case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Layouts, AnchorCases,
    ::testing::Values(
        AnchorCase{
            "CentredFixedSize", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
        AnchorCase{"BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {-190, -80, 100, 50}},
        AnchorCase{
            "TopRightWithPivotAtCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {140, 40, 50, 50}},
        AnchorCase{
            "StretchedWithInsets", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {-190, -80, 380, 160}},
        AnchorCase{"TopBar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 30}, {-200, 70, 400, 30}},
        AnchorCase{"StretchedWithOffCentrePivot",
                   {0, 0},
                   {1, 1},
                   {0, 0},
                   {10, 0},
                   {-100, 0},
                   {-190, -100, 300, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnchorsTest, StretchInsetsMatchTheOffsets) {
    // An uneven pivot shows that the insets do not depend on it: 400 - 10 - 30 = 360 wide and 200
    // - 20 - 40 = 140 high.
    child->SetPivot({0.3f, 0.8f});
    child->Stretch({10, 20, 30, 40});  // left, bottom, right, top
    EXPECT_EQ(WorldRect(child), (Rect{-190, -80, 360, 140}));
    EXPECT_EQ(child->offsetMin(), glm::vec2(10, 20));
    // The upper offset is measured from the top-right anchor, so an inset on that side is
    // negative.
    EXPECT_EQ(child->offsetMax(), glm::vec2(-30, -40));
    // The right edge moves to 200 - 50 = 150 and the top to 100 - 10 = 90, while the lower corner
    // stays at (-190, -80).
    child->SetOffsetMax({-50, -10});
    EXPECT_EQ(WorldRect(child), (Rect{-190, -80, 340, 170})) << "changing one corner keeps the other";
}

TEST_F(AnchorsTest, ChildrenFollowAParentThatResizes) {
    child->Stretch({10, 10, 10, 10});
    RectTransform* badge = UiBuilder::Object("Badge", parent);
    badge->Place({1, 1}, {40, 40}, {-5, -5});
    parent->SetSizeDelta({600, 300});
    // No world step runs in this test; the rebuild call updates the children. The new corner is
    // (300, 150), so the badge starts at 300 - 5 - 40 = 255 and 150 - 5 - 40 = 105.
    LayoutRebuilder::Rebuild(parent);
    EXPECT_EQ(WorldRect(child), (Rect{-290, -140, 580, 280}));
    EXPECT_EQ(WorldRect(badge), (Rect{255, 105, 40, 40}))
        << "still pinned 5 units inside the top-right corner";
}

TEST_F(AnchorsTest, AMoveThroughTheTransformBecomesTheAnchoredPosition) {
    child->Place({1, 0}, {40, 40});     // pinned to the bottom-right corner
    child->SetPosition({150, -60, 0});  // as a tween or a follow script would move it
    // The anchor is at (200, -100), so a pivot at (150, -60) is (-50, 40) away from it. Widening
    // the parent moves the anchor to x 300 and the child to 250.
    EXPECT_EQ(child->anchoredPosition(), glm::vec2(-50, 40));
    parent->SetSizeDelta({600, 200});
    LayoutRebuilder::Rebuild(parent);
    EXPECT_EQ(child->anchoredPosition(), glm::vec2(-50, 40));
    EXPECT_EQ(glm::vec2(child->position()), glm::vec2(250, -60))
        << "it keeps its offset from the moved corner";
}

struct EdgeCase {
    Edge edge;
    Rect expected;
};

TEST_F(AnchorsTest, InsetAndSizeFromEachParentEdge) {
    for (const EdgeCase& c :
         {EdgeCase{Edge::Left, {-180, -25, 50, 50}}, EdgeCase{Edge::Right, {130, -25, 50, 50}},
          EdgeCase{Edge::Top, {-25, 30, 50, 50}}, EdgeCase{Edge::Bottom, {-25, -80, 50, 50}}}) {
        // Placing the child afresh in each round restores the centred axis, which a previous edge
        // may have changed. Left gives -200 + 20 = -180 and right gives 200 - 20 - 50 = 130, while
        // the other axis stays at -25.
        child->Place({0.5f, 0.5f}, {50, 50});
        child->SetInsetAndSizeFromParentEdge(c.edge, 20, 50);
        EXPECT_EQ(WorldRect(child), c.expected) << "edge " << static_cast<int>(c.edge);
    }
}

class CanvasSpaceTest : public Testing::UiFixture {};

TEST_F(CanvasSpaceTest, AScaledRootCanvasMapsItsUnitsToScreenPixels) {
    Canvas* canvas = UiBuilder::Canvas("Scaled");  // 1080 x 1920 reference on a 540 x 960 screen
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(canvas->rectTransform()->size(), glm::vec2(1080, 1920));
    RectTransform* corner = UiBuilder::Object("Corner", canvas->rectTransform());
    corner->Place({1, 1}, {100, 100}, {-20, 0});
    auto c = corner->GetWorldCorners();
    // At scale 0.5 the 100 unit square covers 50 pixels and the 20 unit inset 10, so x runs from
    // 480 to 530 and y from 910 to 960.
    EXPECT_EQ(glm::vec2(c[0]), glm::vec2(480, 910));
    EXPECT_EQ(glm::vec2(c[2]), glm::vec2(530, 960));

    SetScreenSize(1080, 1920);
    world.Step();  // the layout phase follows the new screen
    c = corner->GetWorldCorners();
    // The screen now equals the reference size, so the scale is 1 and the inset is a full 20
    // pixels.
    EXPECT_EQ(glm::vec2(c[2]), glm::vec2(1060, 1920));
}

}  // namespace
