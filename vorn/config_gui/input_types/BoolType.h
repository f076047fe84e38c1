// The editor of boolean console variables: one toggle (drawn as a SwitchToggle); every change of
// the toggle is taken at once. Its value record is BoolSerialize, {"value":true}.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Toggle.h"
#include "vorn/config_gui/TypedInput.h"

namespace VornExtensions::ConfigGUI {

class BoolType : public TypedInput<bool, BoolSerialize> {
public:
    Engine::Ref<Engine::UI::Toggle> toggle;

protected:
    void Awake() override {
        if (toggle) change = toggle->onValueChanged.Subscribe([this](bool on) { currentValue = on; });
    }
    // Notifies, so the switch animates to the shown state.
    void ShowValue() override {
        if (toggle) toggle->SetIsOn(currentValue);
    }

private:
    Engine::EventSubscription change;
};

}  // namespace VornExtensions::ConfigGUI
