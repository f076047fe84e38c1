// Click handling of Button.
#include "engine/ui/Button.h"

namespace Engine::UI {

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    Clicked().Invoke();
    onClick.Invoke();
}

Event<>& Button::Clicked() {
    static Event<> clicked;
    return clicked;
}

}  // namespace Engine::UI
