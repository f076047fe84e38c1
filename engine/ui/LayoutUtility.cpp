// Priority-based combination of the layout elements on one object.
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine::UI {

namespace {

// An element that is not a Component has no enabled flag and counts as enabled.
bool IsEnabled(ILayoutElement* element) {
    auto* component = dynamic_cast<Component*>(element);
    return !component || component->enabled();
}

// Keeps the value of the highest priority seen so far. With 80 and 120 at priority 1 and 50 at
// priority 2, the result is 50; if the last reports -1 instead, it is 120. A null rt or no opinion
// gives the fallback.
float Combine(const RectTransform* rt, const std::function<float(const ILayoutElement&)>& read,
              float fallback) {
    if (!rt) return fallback;
    float best = fallback;
    int bestPriority = -1000000;
    for (ILayoutElement* element : rt->gameObject()->GetComponents<ILayoutElement>()) {
        if (!IsEnabled(element)) continue;
        float value = read(*element);
        // Only negative values are skipped: zero is an opinion and can override a larger value of
        // lower priority.
        if (value < 0) continue;
        int priority = element->layoutPriority();
        if (priority > bestPriority) {
            best = value;
            bestPriority = priority;
        } else if (priority == bestPriority) {
            // Ties take the larger value, so component order does not matter.
            best = std::max(best, value);
        }
    }
    return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rt, Axis axis) {
    if (axis == Axis::Horizontal)
        return Combine(
            rt, [](auto& e) { return e.minWidth(); }, 0);
    return Combine(
        rt, [](auto& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rt, Axis axis) {
    // The minimum acts as a floor across elements: a minimum of 100 and a preferred size of 60
    // give 100.
    float min = GetMinSize(rt, axis);
    if (axis == Axis::Horizontal)
        return std::max(min, Combine(
                                 rt, [](auto& e) { return e.preferredWidth(); }, 0));
    return std::max(min, Combine(
                             rt, [](auto& e) { return e.preferredHeight(); }, 0));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rt, Axis axis) {
    if (axis == Axis::Horizontal)
        return Combine(
            rt, [](auto& e) { return e.flexibleWidth(); }, 0);
    return Combine(
        rt, [](auto& e) { return e.flexibleHeight(); }, 0);
}

// rt must not be null here, unlike in the size queries. One enabled ignorer that says yes is
// enough.
bool LayoutUtility::IgnoresLayout(const RectTransform* rt) {
    for (ILayoutIgnorer* ignorer : rt->gameObject()->GetComponents<ILayoutIgnorer>()) {
        auto* component = dynamic_cast<Component*>(ignorer);
        if ((!component || component->enabled()) && ignorer->ignoreLayout()) return true;
    }
    return false;
}

}  // namespace Engine::UI
