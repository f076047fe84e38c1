// A pressable widget: raises onClick when pressed and released on it, while interactable.
// Every accepted click is also announced on Button::Clicked, for feedback every button shares (a tap sound).
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine::UI {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    // Raised before the button's own listeners, so the feedback comes even when a click closes its screen.
    static Event<>& Clicked();

    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace Engine::UI
