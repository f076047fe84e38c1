// The layout pass: rows and columns place their children from padding, spacing, alignment and
// the children's min / preferred / flexible sizes; a size fitter grows a column with its content,
// and wrapped text gets taller when it is given less width.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// Each test builds a container on a plain canvas, gives its children sizes along one axis and
// steps the world, which runs the layout pass. Resulting rectangles are then compared with sums
// worked out by hand, with y growing upwards from the bottom of the screen. A change made after a
// step shows up only after another one. The last test counts passes with a component placed on the
// column itself.
class LayoutTest : public Testing::UiFixture {
protected:
    Canvas* canvas = PlainCanvas();

    RectTransform* Container(Rect r) { return Box(canvas->transform(), "Container", r)->rectTransform(); }

    // Sizes are set on the given axis only. The other axis keeps the element's defaults, so the
    // group decides it, as with the 270 wide children of the padded column.
    RectTransform* Child(RectTransform* parent, float minSize, float preferred, float flexible, Axis axis) {
        RectTransform* rt = UiBuilder::Object("Child", parent);
        auto* e = rt->gameObject()->AddComponent<LayoutElement>();
        if (axis == Axis::Vertical)
            e->SetMinHeight(minSize)->SetPreferredHeight(preferred)->SetFlexibleHeight(flexible);
        else
            e->SetMinWidth(minSize)->SetPreferredWidth(preferred)->SetFlexibleWidth(flexible);
        return rt;
    }

    static Rect ScreenRect(const RectTransform* rt) {
        auto c = rt->GetWorldCorners();
        // Corner 0 is the bottom left and corner 2 the top right, which is enough for an upright
        // rectangle.
        return Rect::MinMax(glm::vec2(c[0]), glm::vec2(c[2]));
    }
};

TEST_F(LayoutTest, AColumnStacksChildrenFromTheTopInsideItsPadding) {
    RectTransform* column = Container({0, 0, 300, 400});
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->padding = {10, 20, 30, 40};  // left, right, top, bottom
    group->spacing = 5;
    RectTransform* a = Child(column, 0, 50, 0, Axis::Vertical);
    RectTransform* b = Child(column, 0, 60, 0, Axis::Vertical);
    b->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);  // left where it is
    RectTransform* c = Child(column, 0, 70, 0, Axis::Vertical);
    world.Step();
    // The width is 300 - 10 - 20 = 270. The first child hangs from 400 - 30 = 370 down to 320; the
    // next counted one starts 5 lower and is 70 tall, so its bottom is at 245. The ignored child
    // takes neither height nor a gap.
    EXPECT_EQ(ScreenRect(a), (Rect{10, 320, 270, 50}));
    EXPECT_EQ(ScreenRect(c), (Rect{10, 245, 270, 70}));
    EXPECT_FLOAT_EQ(group->preferredHeight(), 30 + 50 + 5 + 70 + 40);
    // The children state no width, so only the left and right padding, 10 + 20, is left.
    EXPECT_FLOAT_EQ(group->preferredWidth(), 30);
}

TEST_F(LayoutTest, ARowSharesSurplusByFlexibleSizeAndShrinksTowardsMinSizes) {
    RectTransform* row = Container({0, 0, 500, 100});
    row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    RectTransform* narrow = Child(row, 50, 100, 1, Axis::Horizontal);
    RectTransform* wide = Child(row, 50, 100, 3, Axis::Horizontal);
    world.Step();
    // The preferred widths use 200 of 500. The surplus of 300 is split 1 to 3, giving 100 + 75 and
    // 100 + 225.
    EXPECT_EQ(ScreenRect(narrow), (Rect{0, 0, 175, 100}));
    EXPECT_EQ(ScreenRect(wide), (Rect{175, 0, 325, 100}));

    row->SetSizeDelta({150, 100});  // between the summed min (100) and preferred (200) widths
    world.Step();
    // 150 lies halfway between 100 and 200, so each child gets its minimum of 50 plus half of the
    // 50 up to its preferred size. Flexible sizes play no part when space is short.
    EXPECT_FLOAT_EQ(ScreenRect(narrow).width, 75);
    EXPECT_FLOAT_EQ(ScreenRect(wide).x, 75);
}

TEST_F(LayoutTest, ChildrenThatDoNotFillTheGroupFollowItsAlignment) {
    RectTransform* column = Container({0, 0, 300, 400});
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    // With forced expansion the child would fill the 300 width and horizontal alignment would have
    // nothing to move.
    group->childForceExpandWidth = false;
    group->childAlignment = TextAnchor::LowerRight;
    RectTransform* a = Child(column, 0, 100, 0, Axis::Vertical);
    a->GetComponent<LayoutElement>()->SetPreferredWidth(120);
    world.Step();
    // Lower right leaves 300 - 120 = 180 to the left. Centred, the child has 180 / 2 = 90 beside
    // it and (400 - 100) / 2 = 150 below.
    EXPECT_EQ(ScreenRect(a), (Rect{180, 0, 120, 100}));
    group->childAlignment = TextAnchor::MiddleCenter;
    world.Step();
    EXPECT_EQ(ScreenRect(a), (Rect{90, 150, 120, 100}));
}

TEST_F(LayoutTest, AFittedColumnGrowsWithWrappedTextWhenNarrowed) {
    RectTransform* column = Container({0, 0, 400, 10});
    // The pivot is on the top edge, so a new height moves only the bottom edge.
    column->SetPivot({0, 1});
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->padding = Padding::All(10);
    column->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    Text* text =
        UiBuilder::Label(column, "A long line of words that has to wrap onto several lines here", 30);
    RectTransform* footer = Child(column, 0, 40, 0, Axis::Vertical);
    world.Step();
    float wideHeight = column->rect().height;
    float top = ScreenRect(column).yMax();
    // The text height is read back from the layout rather than written as a number, so the sum
    // does not depend on font metrics.
    EXPECT_FLOAT_EQ(wideHeight, 10 + text->rectTransform()->rect().height + 40 + 10);
    EXPECT_FLOAT_EQ(ScreenRect(footer).y, ScreenRect(column).y + 10)
        << "the footer sits on the bottom padding";

    // The text now has 200 - 20 = 180 units to wrap in. The height is passed back unchanged
    // because the fitter sets it.
    column->SetSizeDelta({200, column->sizeDelta().y});
    world.Step();
    EXPECT_GT(column->rect().height, wideHeight);
    EXPECT_FLOAT_EQ(column->rect().height, 10 + text->rectTransform()->rect().height + 40 + 10);
    EXPECT_FLOAT_EQ(ScreenRect(column).yMax(), top) << "the pivot edge stays put while it grows";
}

// Counts the layout passes that reach it.
struct PassCounter : Component, ILayoutElement {
    int passes = 0;
    // A pass calls this once on the component, so the count rises by one for each pass.
    void CalculateLayoutInputHorizontal() override { ++passes; }
};

// A canvas at rest lays out nothing; any change a layout reads, made through a setter or straight
// into a field, gets one pass on the next frame.
TEST_F(LayoutTest, ACanvasLaysOutAgainOnlyWhenSomethingItReadsChanged) {
    RectTransform* column = Container({0, 0, 400, 10});
    column->SetPivot({0, 1});
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    Text* text = UiBuilder::Label(column, "One line", 30);
    auto* counter = column->gameObject()->AddComponent<PassCounter>();
    world.Step();
    world.Step();
    // Building the column causes passes of its own; the baseline is taken after two steps so that
    // these are not counted.
    const int settled = counter->passes;
    for (int i = 0; i < 5; ++i) world.Step();
    EXPECT_EQ(counter->passes, settled) << "nothing changed: no pass";

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes run in order on the same column and build on each other. The spacing needs the
    // child added just before it: with a single child there is no gap and the height would not
    // change.
    const Change changes[] = {
        {"text field", [&] { text->text = "A much longer line of words that has to wrap onto several lines"; }},
        {"font size field", [&] { text->fontSize = 44; }},
        {"new child", [&] { UiBuilder::Label(column, "Another", 30); }},
        {"group spacing field", [&] { group->spacing = 12; }},
        {"rectangle setter", [&] { column->SetSizeDelta({300, column->sizeDelta().y}); }},
        {"deactivated child", [&] { text->gameObject()->SetActive(false); }},
    };
    for (const Change& change : changes) {
        const float heightBefore = column->rect().height;
        const int before = counter->passes;
        change.make();
        world.Step();
        // Exactly one more is expected, so the height the fitter writes during a pass must not
        // trigger another pass, in this frame or the next.
        EXPECT_EQ(counter->passes, before + 1) << change.what;
        world.Step();
        EXPECT_EQ(counter->passes, before + 1) << change.what << ": then at rest again";
        // The setter changes only the width, and going from 400 to 300 need not alter the number
        // of wrapped lines. The name doubles as the key here, so renaming that entry breaks the
        // exception.
        if (std::string(change.what) != "rectangle setter") {
            EXPECT_NE(column->rect().height, heightBefore) << change.what << " changed the column's height";
        }
    }
}

}  // namespace
