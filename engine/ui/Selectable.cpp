// State tracking and the colour-tint and press-scale transitions.
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace Engine::UI {

void Selectable::SetInteractable(bool value) {
    interactableSelf = value;
    // Forgetting the press keeps the widget from appearing pressed when it is made interactable
    // again.
    if (!value) pointerDown = false;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    return interactableSelf && isActiveAndEnabled() && CanvasGroup::Resolve(gameObject()).interactable;
}

// The order of the tests is the priority. A held press shows only while the pointer is inside;
// sliding off shows Selected or Normal, and sliding back shows Pressed again.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown && pointerInside) return SelectionState::Pressed;
    if (hasSelection) return SelectionState::Selected;
    if (pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

// Runs after every event and in each LateUpdate, so it must be harmless to repeat. The repetition
// is what picks up changes in canvas groups, which send no event here.
void Selectable::ApplyState() {
    SelectionState state = currentSelectionState();
    if (Graphic* g = targetGraphic.Get()) {
        switch (state) {
            case SelectionState::Normal:
                g->stateTint = colors.normalColor;
                break;
            case SelectionState::Highlighted:
                g->stateTint = colors.highlightedColor;
                break;
            case SelectionState::Pressed:
                g->stateTint = colors.pressedColor;
                break;
            case SelectionState::Selected:
                g->stateTint = colors.selectedColor;
                break;
            case SelectionState::Disabled:
                g->stateTint = colors.disabledColor;
                break;
        }
    }
    bool disabled = state == SelectionState::Disabled;
    // The children are walked only when the disabled state flips. The target is left out because
    // the switch above has already given it its full tint.
    if (disabled != shownDisabled) {
        shownDisabled = disabled;
        Graphic* target = targetGraphic.Get();
        for (Graphic* g : gameObject()->GetComponentsInChildren<Graphic>(true))
            if (g != target) g->stateTint.a = disabled ? colors.disabledColor.a : 1.0f;
    }
    bool wantScaled = state == SelectionState::Pressed && pressedScale != 1.0f;
    if (wantScaled != scaled) {
        if (wantScaled) {
            // The rest scale is captured only on entering the press. Without the scaled flag,
            // repeated calls would compound: 0.9 would become 0.81 on the second.
            restScale = transform()->localScale();
            transform()->SetLocalScale(restScale * glm::vec3(pressedScale, pressedScale, 1));
        } else {
            transform()->SetLocalScale(restScale);
        }
        scaled = wantScaled;
    }
}

void Selectable::OnDisable() {
    // With the press cleared the state cannot be Pressed, so ApplyState also restores a shrunken
    // scale.
    pointerDown = pointerInside = false;
    ApplyState();
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (!IsInteractable()) return;
    pointerDown = true;
    if (SelectsOnPress() && data.eventSystem) data.eventSystem->SetSelectedGameObject(gameObject());
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Accepted even when not interactable, so a press cannot remain stuck.
    pointerDown = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside = false;
    ApplyState();
}

void Selectable::OnSelect() {
    hasSelection = true;
    ApplyState();
}

void Selectable::OnDeselect() {
    hasSelection = false;
    ApplyState();
}

}  // namespace Engine::UI
