// A long list in a scroll view that keeps row objects only for what is on screen: a pool just large
// enough for the viewport plus one row above and one below, rebound to other items as the list
// scrolls. The content is as tall as all the items together, so the scroll view (and its bar) can
// reach every one. Rows share one height; the few the owner makes taller (an opened entry) shift the
// rows below them, so where a row starts is a sum over those few. Changing the items (a new order)
// rebinds the rows on screen and builds nothing. Used by the console's log panel.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Engine::UI {

class VirtualList : public Component {
public:
    // Makes one pooled row under the content; binds a pooled row to an item.
    using MakeRow = std::function<RectTransform*(RectTransform* content)>;
    using BindRow = std::function<void(RectTransform* row, int item)>;

    float rowHeight = 200;
    float spacing = 0;
    float paddingTop = 0, paddingBottom = 0, paddingSide = 0;

    // The list fills and sizes the scroll view's content itself: a layout group or size fitter on
    // the content is switched off.
    void Attach(ScrollRect* scrollView, MakeRow make, BindRow bind);

    // A new set of items (count of them): every row is its usual height again, the view goes back
    // to the top, and the rows on screen are bound afresh.
    void SetItems(int count);
    // The same items in a new order or with new contents: the rows on screen are bound afresh, the
    // view stays where it is (as near as the new height lets it).
    void Rebind();
    // Gives one item a height of its own (its usual height when height <= rowHeight).
    void SetRowHeight(int item, float height);

    int ItemCount() const { return count; }
    float ContentHeight() const;
    float RowTop(int item) const;  // from the top of the content
    float RowHeightOf(int item) const;
    // The item at a depth below the top of the content (clamped to the items).
    int ItemAt(float depth) const;
    // How many rows were built, shown or not.
    size_t PoolSize() const { return slots.size(); }
    // The item each shown row is bound to, top to bottom.
    std::vector<std::pair<int, RectTransform*>> ShownRows() const;
    // Scrolls so that the item's row starts at the top of the view (or as near as the end allows).
    void ScrollTo(int item);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Slot {
        Ref<RectTransform> row;
        int item = -1;  // -1: hidden
    };
    // The frame's part, after the scroll view moved and before the picture is drawn.
    void OnLayout();
    // Binds the rows the view shows now; rows already showing their item are left as they are
    // unless `all` asks to bind every one again. True when any row changed.
    bool Place(bool all);
    float ViewHeight() const;
    float ScrolledDepth() const;

    Ref<ScrollRect> scroll;
    MakeRow makeRow;
    BindRow bindRow;
    int count = 0;
    std::map<int, float> tallRows;  // item -> its own height, for the few taller rows
    std::vector<Slot> slots;
    EventSubscription placeHook;
};

}  // namespace Engine::UI
