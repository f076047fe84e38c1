// A value between min and max, shown by a fill and a handle, set by pressing or dragging along it.
// Whole numbers round the value; onValueChanged fires when the value really changes.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine::UI {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    UiEvent<float> onValueChanged;
    Ref<RectTransform> fillRect;    // stretched from the start to the value
    Ref<RectTransform> handleRect;  // centred on the value; its parent is the area the pointer maps to
    SliderDirection direction = SliderDirection::LeftToRight;

    float minValue() const { return minimum; }
    float maxValue() const { return maximum; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return whole; }
    void SetWholeNumbers(bool v);

    float value() const { return current; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }

protected:
    void LateUpdate() override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateDrag(const PointerEventData& data);
    void UpdateVisuals();
    int axis() const {
        return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    }
    bool reversed() const {
        return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    }
    RectTransform* ClickArea() const;

    float minimum = 0, maximum = 1, current = 0;
    bool whole = false;
    float handleGrabOffset = 0;  // where on the handle it was grabbed, so it does not jump
};

}  // namespace Engine::UI
