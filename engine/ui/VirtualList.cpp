// Row positions from the item count and the few taller rows, and the pool that follows the view.
#include "engine/ui/VirtualList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {

void VirtualList::Attach(ScrollRect* scrollView, MakeRow make, BindRow bind) {
    scroll = scrollView;
    makeRow = std::move(make);
    bindRow = std::move(bind);
    if (RectTransform* content = scroll->content.Get()) {
        if (auto* group = content->GetComponent<HorizontalOrVerticalLayoutGroup>()) group->SetEnabled(false);
        if (auto* fitter = content->GetComponent<ContentSizeFitter>()) fitter->SetEnabled(false);
    }
}

void VirtualList::OnEnable() {
    placeHook = gameObject()->world().AddFrameHook(FramePhase::Layout, [this] { OnLayout(); });
}

void VirtualList::OnDisable() {
    placeHook.Unsubscribe();
}

// ---------------------------------------------------------------- geometry

float VirtualList::RowHeightOf(int item) const {
    auto tall = tallRows.find(item);
    return tall == tallRows.end() ? rowHeight : tall->second;
}

float VirtualList::RowTop(int item) const {
    float extra = 0;
    for (const auto& [tall, height] : tallRows) {
        if (tall >= item) break;
        extra += height - rowHeight;
    }
    return paddingTop + static_cast<float>(item) * (rowHeight + spacing) + extra;
}

float VirtualList::ContentHeight() const {
    if (count == 0) return paddingTop + paddingBottom;
    float extra = 0;
    for (const auto& [tall, height] : tallRows)
        if (tall < count) extra += height - rowHeight;
    return paddingTop + paddingBottom + static_cast<float>(count) * rowHeight +
           static_cast<float>(count - 1) * spacing + extra;
}

int VirtualList::ItemAt(float depth) const {
    if (count == 0) return 0;
    const float step = rowHeight + spacing;
    float extra = 0;
    for (const auto& [tall, height] : tallRows) {
        if (tall >= count) break;
        const float top = paddingTop + static_cast<float>(tall) * step + extra;
        if (depth < top) break;
        if (depth < top + height + spacing) return tall;
        extra += height - rowHeight;
    }
    const int item = static_cast<int>(std::floor((depth - paddingTop - extra) / step));
    return std::clamp(item, 0, count - 1);
}

float VirtualList::ViewHeight() const {
    if (!scroll) return 0;
    RectTransform* view = scroll->viewport.Get() ? scroll->viewport.Get() : scroll->rectTransform();
    return view->rect().height;
}

// The content's top sits at the view's top when the list is at its start; scrolling down moves it up.
float VirtualList::ScrolledDepth() const {
    return scroll && scroll->content ? scroll->content->anchoredPosition().y : 0;
}

// ---------------------------------------------------------------- items

void VirtualList::SetItems(int itemCount) {
    count = std::max(0, itemCount);
    tallRows.clear();
    if (scroll && scroll->content) {
        scroll->StopMovement();
        scroll->content->SetAnchoredPosition({scroll->content->anchoredPosition().x, 0});
    }
    Place(true);
}

void VirtualList::Rebind() {
    Place(true);
}

void VirtualList::SetRowHeight(int item, float height) {
    if (height > rowHeight)
        tallRows[item] = height;
    else
        tallRows.erase(item);
    Place(false);
}

void VirtualList::ScrollTo(int item) {
    if (!scroll || !scroll->content) return;
    const float deepest = std::max(0.0f, ContentHeight() - ViewHeight());
    scroll->StopMovement();
    scroll->content->SetAnchoredPosition(
        {scroll->content->anchoredPosition().x, std::clamp(RowTop(item), 0.0f, deepest)});
    Place(false);
}

std::vector<std::pair<int, RectTransform*>> VirtualList::ShownRows() const {
    std::vector<std::pair<int, RectTransform*>> shown;
    for (const Slot& slot : slots)
        if (slot.item >= 0 && slot.row) shown.emplace_back(slot.item, slot.row.Get());
    std::sort(shown.begin(), shown.end());
    return shown;
}

// ---------------------------------------------------------------- the pool

void VirtualList::OnLayout() {
    // The view's size and the content's place are those of this frame's layout; rows rebound here
    // are laid out again before the frame is drawn.
    Canvas* canvas = GetComponentInParent<Canvas>();
    canvas = canvas ? canvas->rootCanvas() : nullptr;
    if (canvas) canvas->UpdateLayoutIfChanged();
    if (Place(false) && canvas) canvas->UpdateLayoutIfChanged();
}

bool VirtualList::Place(bool all) {
    if (!scroll || !scroll->content || !makeRow || !bindRow) return false;
    RectTransform* content = scroll->content.Get();
    const float contentHeight = ContentHeight();
    if (content->sizeDelta().y != contentHeight)
        content->SetSizeDelta({content->sizeDelta().x, contentHeight});

    // Which items the view shows: from the one at the view's top down to the view's bottom. Rows
    // are never shorter than rowHeight, so that many rows (and one cut at each edge) always suffice.
    const float view = std::max(ViewHeight(), rowHeight);
    // Where the content really is, also while it springs back from past an end.
    const float depth = std::max(ScrolledDepth(), 0.0f);
    const size_t poolSize = static_cast<size_t>(std::ceil(view / (rowHeight + spacing))) + 2;
    while (slots.size() < poolSize) {
        RectTransform* row = makeRow(content);
        row->gameObject()->SetActive(false);
        slots.push_back({row, -1});
    }
    std::vector<int> wanted;
    for (int item = ItemAt(depth); item < count && wanted.size() < slots.size(); ++item) {
        const float top = RowTop(item);
        if (top >= depth + view) break;
        if (top + RowHeightOf(item) > depth) wanted.push_back(item);  // not the gap above the view's top
    }

    bool changed = all;
    std::vector<Slot*> free;
    for (Slot& slot : slots) {
        const bool stays = !all && std::find(wanted.begin(), wanted.end(), slot.item) != wanted.end();
        if (!stays) free.push_back(&slot);
    }
    for (int item : wanted) {
        auto kept = std::find_if(slots.begin(), slots.end(), [&](const Slot& s) { return s.item == item; });
        Slot* slot = nullptr;
        if (!all && kept != slots.end()) {
            slot = &*kept;
        } else {
            slot = free.front();
            free.erase(free.begin());
            slot->item = item;
            bindRow(slot->row.Get(), item);
            changed = true;
        }
        RectTransform* row = slot->row.Get();
        row->SetAnchors({0, 1}, {1, 1});
        row->SetPivot({0.5f, 1});
        row->SetSizeDelta({-2 * paddingSide, RowHeightOf(item)});
        row->SetAnchoredPosition({0, -RowTop(item)});
        row->gameObject()->SetActive(true);
    }
    for (Slot* slot : free) {
        if (slot->item < 0 && !slot->row->gameObject()->activeSelf()) continue;
        slot->item = -1;
        slot->row->gameObject()->SetActive(false);
        changed = true;
    }
    // A rebound row may differ only in colour, which no layout sees: the frame is asked for here.
    if (changed) gameObject()->world().MarkChanged();
    return changed;
}

}  // namespace Engine::UI
