// The base of widgets the player operates (button, toggle, slider, input field, dropdown): it is
// interactable or not (canvas groups above can switch that off too), tracks hover and press, and
// shows its state by tinting its target graphic and, on press, shrinking it a little. While
// disabled, the other graphics below it (a label, an icon) fade to the disabled alpha too.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

struct ColorBlock {
    Rgba normalColor{1, 1, 1, 1};
    Rgba highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Rgba pressedColor{0.82f, 0.82f, 0.82f, 1};
    Rgba selectedColor{1, 1, 1, 1};
    Rgba disabledColor{0.78f, 0.78f, 0.78f, 0.55f};
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    ColorBlock colors;
    float pressedScale = 1.0f;  // the target's scale while pressed (1: no change)
    Ref<Graphic> targetGraphic;

    RectTransform* rectTransform() const { return gameObject()->ReplaceTransform<RectTransform>(); }
    bool interactable() const { return interactableSelf; }
    void SetInteractable(bool value);
    // Interactable itself, active, and no canvas group above has switched interaction off.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerDown() const { return pointerDown; }
    // Re-applies the tint for the current state (the screen changed a canvas group, say).
    void RefreshState() { ApplyState(); }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnEnable() override { ApplyState(); }
    void OnDisable() override;
    void LateUpdate() override { ApplyState(); }
    // Whether pressing selects the widget (keyboard focus); input fields and sliders want it.
    virtual bool SelectsOnPress() const { return false; }
    void ApplyState();

private:
    bool interactableSelf = true;
    bool pointerDown = false;
    bool pointerInside = false;
    bool hasSelection = false;
    glm::vec3 restScale{1.0f};
    bool scaled = false;
    bool shownDisabled = false;
};

}  // namespace Engine::UI
