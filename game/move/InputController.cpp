// The pointer actions and their gestures.
#include "game/move/InputController.h"

namespace Stackfold {

// Registers three actions under the names the accessors look up; Tap and Hold listen to the same
// pointer press and differ only in their time and press-point thresholds.
InputController::InputController() {
    player.AddAction("Position", Engine::InputActionType::Value, Engine::InputBinding::PointerPosition);
    player.AddAction("Tap", Engine::InputActionType::Button, Engine::InputBinding::PointerPress,
                     Engine::TapInteraction{TapMaxDuration, TapPressPoint});
    player.AddAction("Hold", Engine::InputActionType::Button, Engine::InputBinding::PointerPress,
                     Engine::HoldInteraction{HoldTime, HoldPressPoint});
}

}  // namespace Stackfold
