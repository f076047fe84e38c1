// Row and column layout: sizes between min and preferred when space is short, flexible shares of
// the surplus when there is more, alignment of what is left.
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine::UI {

// Layout takes two steps on each axis: the Calculate methods gather the children's sizes into the
// three totals, and the SetLayout methods use those totals to divide the rectangle the group
// really got. Calculation must therefore come first on an axis, or the shares rest on old totals.
// Both steps take their children from LayoutChildren and their sizes from ChildSizes, which keeps
// them in agreement. Axis 0 is horizontal and 1 vertical.
std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    for (Transform* child : transform()->children()) {
        auto* rt = dynamic_cast<RectTransform*>(child);
        if (!rt || !rt->gameObject()->activeSelf() || LayoutUtility::IgnoresLayout(rt)) continue;
        children.push_back(rt);
    }
    return children;
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    Axis a = static_cast<Axis>(axis);
    if (control) {
        min = LayoutUtility::GetMinSize(child, a);
        preferred = LayoutUtility::GetPreferredSize(child, a);
        flexible = LayoutUtility::GetFlexibleSize(child, a);
    } else {
        // A child whose size is not controlled counts with its current size as both minimum and
        // preferred, so its cell never shrinks below it. Force expand can still widen the cell
        // around it.
        min = preferred = child->sizeDelta()[axis];
        flexible = 0;
    }
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    CalcAlongAxis(0);
}
void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    // True across the direction of the children: for a column, axis 0 gives true and axis 1 gives
    // false. Across, the largest child decides; along, sizes add up.
    bool alongOtherAxis = isVertical != (axis == 1);
    float min = combinedPadding, preferred = combinedPadding, flexible = 0;
    auto children = LayoutChildren();
    for (RectTransform* child : children) {
        float cMin, cPreferred, cFlexible;
        ChildSizes(child, axis, cMin, cPreferred, cFlexible);
        if (alongOtherAxis) {
            min = std::max(min, cMin + combinedPadding);
            preferred = std::max(preferred, cPreferred + combinedPadding);
            flexible = std::max(flexible, cFlexible);
        } else {
            min += cMin + spacing;
            preferred += cPreferred + spacing;
            flexible += cFlexible;
        }
    }
    // The loop adds one spacing per child, one more than there are gaps: three children at spacing
    // 10 add 30, and 20 remain.
    if (!alongOtherAxis && !children.empty()) {
        min -= spacing;
        preferred -= spacing;
    }
    totalMin[axis] = min;
    totalPreferred[axis] = std::max(min, preferred);
    totalFlexible[axis] = flexible;
}

float HorizontalOrVerticalLayoutGroup::AlignmentOnAxis(int axis) const {
    // The enum is a grid of three columns by three rows: MiddleRight is 5, so 5 % 3 = 2 gives 1
    // across and 5 / 3 = 1 gives 0.5 down.
    int index = static_cast<int>(childAlignment);
    return axis == 0 ? (index % 3) * 0.5f : (index / 3) * 0.5f;
}

float HorizontalOrVerticalLayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = rectTransform()->rect().size()[axis];
    // In a width of 300 with padding 10 on both sides, content of 100 leaves 180; centred, it
    // starts at 10 + 90 = 100.
    return (axis == 0 ? padding.left : padding.top) + (available - required) * AlignmentOnAxis(axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position,
                                                        float size) {
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? Edge::Left : Edge::Top, position, size);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    float size = rectTransform()->rect().size()[axis];
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float alignment = AlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical != (axis == 1);
    float axisPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    auto children = LayoutChildren();
    if (alongOtherAxis) {
        float inner = size - axisPadding;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            ChildSizes(child, axis, min, preferred, flexible);
            // With size 200, padding 20 in total and a preferred size of 120, a child gets 120, or
            // the full 180 if it is flexible. Less room than its minimum still gives the minimum,
            // so it overflows.
            float required = std::clamp(inner, min, flexible > 0 ? std::max(min, size) : preferred);
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell, child->sizeDelta()[axis]);
            }
        }
        return;
    }
    float position = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    // The totals already include padding and spacing. Size 300 against preferred 240 leaves 60;
    // with a flexible total of 3, a child of weight 2 gains 40.
    float surplus = size - totalPreferred[axis];
    if (surplus > 0) {
        if (totalFlexible[axis] == 0)
            position = StartOffset(axis, totalPreferred[axis] - axisPadding);
        else
            flexibleMultiplier = surplus / totalFlexible[axis];
    }
    float minToPreferred = 0;
    // Guards the division when both totals are equal. Otherwise totals of 100 and 200 in a size of
    // 150 give 0.5, and each child lands halfway between its minimum and preferred size.
    if (totalMin[axis] != totalPreferred[axis])
        minToPreferred =
            std::clamp((size - totalMin[axis]) / (totalPreferred[axis] - totalMin[axis]), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        float childSize = min + (preferred - min) * minToPreferred + flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, position, childSize);
        } else {
            float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, position + offsetInCell, child->sizeDelta()[axis]);
        }
        // Advances by the cell, not by the child's own size, so a child smaller than its cell
        // leaves the next one in place.
        position += childSize + spacing;
    }
}

}  // namespace Engine::UI
