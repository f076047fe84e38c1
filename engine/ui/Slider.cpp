// Slider value maths, pointer mapping and the fill and handle placement.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

float Slider::Clamp(float v) const {
    // std::clamp needs its bounds in order, so sorting them here allows a minimum above the
    // maximum.
    v = std::clamp(v, std::min(minimum, maximum), std::max(minimum, maximum));
    return whole ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    float clamped = Clamp(v);
    // Placed before the early return because the limits may have changed while the value did not:
    // at value 5, raising the maximum from 10 to 20 moves the handle from 0.5 to 0.25.
    UpdateVisuals();
    if (clamped == current) return;
    current = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(current);
}

void Slider::SetMinValue(float v) {
    minimum = v;
    // Running the current value through Set pulls it into the new range and notifies only if that
    // changes it.
    Set(current, true);
}

void Slider::SetMaxValue(float v) {
    maximum = v;
    Set(current, true);
}

void Slider::SetWholeNumbers(bool v) {
    whole = v;
    Set(current, true);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero.
    if (maximum == minimum) return 0;
    return std::clamp((current - minimum) / (maximum - minimum), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) {
    SetValue(minimum + (maximum - minimum) * std::clamp(v, 0.0f, 1.0f));
}

RectTransform* Slider::ClickArea() const {
    // The handle's anchors are fractions of its parent, so mapping the pointer over that same
    // rectangle keeps the handle under it.
    if (RectTransform* h = handleRect.Get(); h && h->parentRectTransform()) return h->parentRectTransform();
    if (RectTransform* f = fillRect.Get(); f && f->parentRectTransform()) return f->parentRectTransform();
    return rectTransform();
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // The base class returns nothing when it refuses a press, so the check is repeated.
    if (!IsInteractable()) return;
    // Clears the offset of an earlier grab; a press on the track then centres the handle on the
    // pointer.
    handleGrabOffset = 0;
    if (RectTransform* h = handleRect.Get()) {
        glm::vec2 local(h->worldToLocalMatrix() * glm::vec4(data.position, 0, 1));
        if (h->rect().Contains(local)) {
            handleGrabOffset = local[axis()] - h->rect().center()[axis()];
            return;  // grabbing the handle keeps the value until it moves
        }
    }
    UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (!IsInteractable()) return;
    UpdateDrag(data);
}

void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* area = ClickArea();
    Rect r = area->rect();
    if (r.size()[axis()] <= 0) return;
    glm::vec2 local(area->worldToLocalMatrix() * glm::vec4(data.position, 0, 1));
    // In an area from -100 to 100, a pointer at 56 that grabbed the handle 6 past its centre gives
    // 150 / 200 = 0.75, or 0.25 when reversed.
    float t = (local[axis()] - handleGrabOffset - r.min()[axis()]) / r.size()[axis()];
    t = std::clamp(t, 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect.Get()) {
        glm::vec2 min = fill->anchorMin(), max = fill->anchorMax();
        // Only the anchors along the slider's axis change. At 0.3 a reversed fill spans 0.7 to 1
        // and the handle sits at 0.7.
        if (reversed()) {
            min[a] = 1 - t;
            max[a] = 1;
        } else {
            min[a] = 0;
            max[a] = t;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 min = handle->anchorMin(), max = handle->anchorMax();
        min[a] = max[a] = reversed() ? 1 - t : t;
        handle->SetAnchors(min, max);
    }
}

void Slider::LateUpdate() {
    // Repeated each frame so that a new direction, fill or handle, all plain public fields, takes
    // effect without a setter.
    UpdateVisuals();
    Selectable::LateUpdate();
}

}  // namespace Engine::UI
