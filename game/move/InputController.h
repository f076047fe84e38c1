// The game's pointer action set: one map "Player" with the pointer "Position", a quick "Tap" and a
// "Hold" that performs once the finger has been down for 0.01 s. PlayerInput owns one and listens
// to its actions; locking input switches the whole map or single actions off.
#pragma once

#include <string_view>

#include "engine/input/InputActionMap.h"

namespace Stackfold {

class InputController {
public:
    static constexpr float TapMaxDuration = 0.15f;
    static constexpr float TapPressPoint = 0.1f;
    static constexpr float HoldTime = 0.01f;
    static constexpr float HoldPressPoint = 0.01f;

    InputController();

    Engine::InputActionMap& Player() { return player; }
    Engine::InputAction& Position() { return player["Position"]; }
    Engine::InputAction& Tap() { return player["Tap"]; }
    Engine::InputAction& Hold() { return player["Hold"]; }
    Engine::InputAction& operator[](std::string_view name) { return player[name]; }

    void Enable() { player.Enable(); }
    void Disable() { player.Disable(); }

private:
    Engine::InputActionMap player{"Player"};
};

}  // namespace Stackfold
