// The virtual list in a real scroll view: where rows start when a few are taller, which item sits
// at a depth, rows bound to the items in view at any length of list, and a new order rebinding the
// rows on screen where the view is.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualList.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

class VirtualListTest : public Testing::UiFixture {
protected:
    Canvas* canvas = PlainCanvas();
    ScrollRect* scroll = UiBuilder::ScrollView(canvas->transform());
    VirtualList* list = scroll->gameObject()->AddComponent<VirtualList>();
    int offset = 0;  // what item i shows: "item i + offset"
    int binds = 0;

    void SetUp() override {
        scroll->rectTransform()->Stretch();
        list->rowHeight = 100;
        list->spacing = 10;
        list->paddingTop = 20;
        list->paddingBottom = 30;
        list->Attach(
            scroll, [](RectTransform* content) { return UiBuilder::Label(content, "")->rectTransform(); },
            [this](RectTransform* row, int item) {
                row->GetComponent<Text>()->text = "item " + std::to_string(item + offset);
                ++binds;
            });
        world.Step();
    }
    // The shown rows' texts are their items', and the rows sit where the list says they start.
    void ExpectRowsInPlace() const {
        for (const auto& [item, row] : list->ShownRows()) {
            EXPECT_EQ(row->GetComponent<Text>()->text, "item " + std::to_string(item + offset));
            EXPECT_FLOAT_EQ(-row->anchoredPosition().y, list->RowTop(item));
            EXPECT_FLOAT_EQ(row->rect().height, list->RowHeightOf(item));
        }
    }
};

TEST_F(VirtualListTest, TallerRowsShiftTheRowsBelowThem) {
    list->SetItems(10);
    list->SetRowHeight(2, 300);
    list->SetRowHeight(5, 150);
    list->SetRowHeight(7, 50);  // never shorter than the others
    struct Case {
        int item;
        float top;
    };
    for (const Case& c :
         {Case{0, 20}, Case{2, 240}, Case{3, 550}, Case{5, 770}, Case{6, 930}, Case{9, 1260}}) {
        EXPECT_FLOAT_EQ(list->RowTop(c.item), c.top) << c.item;
        EXPECT_EQ(list->ItemAt(c.top), c.item) << "its top";
        EXPECT_EQ(list->ItemAt(c.top + list->RowHeightOf(c.item) + 9), c.item) << "the gap below it";
    }
    EXPECT_EQ(list->ItemAt(-50), 0);
    EXPECT_EQ(list->ItemAt(1e9f), 9);
    EXPECT_FLOAT_EQ(list->ContentHeight(), 1260 + 100 + 30);
    world.Step();
    EXPECT_FLOAT_EQ(scroll->content->rect().height, list->ContentHeight());
    ExpectRowsInPlace();
}

TEST_F(VirtualListTest, RowsFollowTheViewAtAnyLengthAndANewOrderRebindsInPlace) {
    list->SetItems(50);
    world.Step();
    const size_t pool = list->PoolSize();
    EXPECT_LE(pool, size_t(960 / 110) + 3);

    list->SetItems(100000);
    world.Step();
    EXPECT_EQ(list->PoolSize(), pool) << "the same rows for two thousand times the items";
    list->ScrollTo(99999);
    world.Step();
    ASSERT_FALSE(list->ShownRows().empty());
    EXPECT_EQ(list->ShownRows().back().first, 99999);
    ExpectRowsInPlace();

    list->ScrollTo(50000);
    world.Step();
    EXPECT_EQ(list->ShownRows().front().first, 50000);
    binds = 0;
    world.Step();
    EXPECT_EQ(binds, 0) << "a view at rest binds nothing";
    offset = 7;
    list->Rebind();
    world.Step();
    EXPECT_EQ(list->ShownRows().front().first, 50000) << "the view stays where it was";
    EXPECT_EQ(binds, int(list->ShownRows().size()));
    ExpectRowsInPlace();
}

}  // namespace
