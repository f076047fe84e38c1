// Makes toggles exclusive: switching one on switches the others off. Unless switching off is
// allowed, the one that is on stays on when pressed again.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine::UI {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void NotifyToggleOn(Toggle* toggle);  // switches the others off
    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff();

private:
    std::vector<Ref<Toggle>> toggles;
};

}  // namespace Engine::UI
