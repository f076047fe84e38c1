// The gesture state machine of one action. Each transition updates the state before it fires, so a
// callback that disables the action (or its whole map) sees a consistent action.
#include "engine/input/InputAction.h"

#include "engine/core/Time.h"

namespace Engine {

InputAction::InputAction(std::string name, InputActionType type, InputBinding binding,
                         InputInteraction interaction)
    : actionName(std::move(name)), actionType(type), binding(binding), gesture(interaction) {}

// Without an interaction the press point is 0.5, which a full press reaches.
float InputAction::PressPoint() const {
    if (auto* tap = std::get_if<TapInteraction>(&gesture)) return tap->pressPoint;
    if (auto* hold = std::get_if<HoldInteraction>(&gesture)) return hold->pressPoint;
    return 0.5f;
}

// A plain button is excluded because OnTime has nothing to do for it, so no frames need to be kept
// coming.
bool InputAction::IsTiming() const {
    return isEnabled && currentPhase == InputActionPhase::Started &&
           !std::holds_alternative<std::monostate>(gesture);
}

void InputAction::Enable() {
    if (isEnabled) return;
    isEnabled = true;
    pressed = false;
    currentPhase = InputActionPhase::Waiting;
    // Starting from the current position keeps a value action quiet until the pointer really
    // moves.
    lastPosition = Input::pointerPosition();
}

void InputAction::Disable() {
    if (!isEnabled) return;
    // Read before the phase is overwritten below. A tap already canceled for lasting too long is
    // not in progress, so it is not canceled twice.
    bool inProgress =
        currentPhase == InputActionPhase::Started || currentPhase == InputActionPhase::Performed;
    isEnabled = false;
    pressed = false;
    currentPhase = InputActionPhase::Disabled;
    // A value action stays Performed after its first change, so without the type test disabling it
    // would fire canceled.
    if (inProgress && actionType == InputActionType::Button)
        Fire(canceled, InputActionPhase::Canceled, Time::unscaledTime);
}

// The context is filled from the fields as they stand, so callers update them first; a release
// therefore reports a press value of 0.
void InputAction::Fire(const Event<const CallbackContext&>& event, InputActionPhase phase, double now,
                       bool interrupted) {
    CallbackContext context{
        this, phase, now, pressTime, lastPosition, pressPosition, pressed ? 1.0f : 0.0f, interrupted};
    event.Invoke(context);
}

void InputAction::OnPointer(const PointerSample& sample, double now) {
    if (!isEnabled) return;
    if (actionType == InputActionType::Value) {
        if (binding != InputBinding::PointerPosition || sample.position == lastPosition) return;
        lastPosition = sample.position;
        // A value action has no gesture, so its start time is the change itself and its duration
        // is 0.
        pressTime = now;
        currentPhase = InputActionPhase::Performed;
        Fire(performed, InputActionPhase::Performed, now);
        return;
    }
    // Stored before the dispatch, since OnPress copies it as the start position.
    lastPosition = sample.position;
    if (binding != InputBinding::PointerPress) return;
    if (sample.phase == PointerPhase::Down)
        OnPress(now);
    else if (sample.phase == PointerPhase::Up)
        OnRelease(now);
    else if (sample.phase == PointerPhase::Cancel)
        OnInterrupt(now);
}

void InputAction::OnPress(double now) {
    // A pointer press actuates fully (1); a press point above that is never reached.
    if (pressed || PressPoint() > 1.0f) return;
    pressed = true;
    pressTime = now;
    pressPosition = lastPosition;
    if (std::holds_alternative<std::monostate>(gesture)) {
        currentPhase = InputActionPhase::Performed;
        Fire(started, InputActionPhase::Started, now);
        // A started callback may disable the action, which already fires canceled. Testing
        // `pressed` as well covers a callback that disables and enables it again.
        if (isEnabled && pressed) Fire(performed, InputActionPhase::Performed, now);
        return;
    }
    currentPhase = InputActionPhase::Started;
    Fire(started, InputActionPhase::Started, now);
}

void InputAction::OnRelease(double now) {
    if (!pressed) return;
    pressed = false;
    InputActionPhase was = currentPhase;
    currentPhase = InputActionPhase::Waiting;
    if (auto* tap = std::get_if<TapInteraction>(&gesture)) {
        if (was != InputActionPhase::Started) return;  // already canceled for being held too long
        // With a maximum of 0.2 s and a press at 1.0, a release at 1.15 performs and one at 1.3
        // cancels. The test is needed here too, because pointer events reach the action before the
        // clock does.
        if (now - pressTime <= tap->maxTapDuration)
            Fire(performed, InputActionPhase::Performed, now);
        else
            Fire(canceled, InputActionPhase::Canceled, now);
        return;
    }
    // Covers a hold let go early as well as the end of a performed hold or plain press.
    if (was == InputActionPhase::Started || was == InputActionPhase::Performed)
        Fire(canceled, InputActionPhase::Canceled, now);
}

void InputAction::OnInterrupt(double now) {
    if (!pressed) return;
    pressed = false;
    const InputActionPhase was = currentPhase;
    currentPhase = InputActionPhase::Waiting;
    // A tap or a hold cut short is canceled, never performed.
    if (was == InputActionPhase::Started || was == InputActionPhase::Performed)
        Fire(canceled, InputActionPhase::Canceled, now, true);
}

// Moves a started gesture on while no events come. At exactly the limit a tap is still good and a
// hold performs. `pressed` stays set in both cases, so the release is still seen and returns the
// phase to Waiting.
void InputAction::OnTime(double now) {
    if (!isEnabled || currentPhase != InputActionPhase::Started) return;
    if (auto* tap = std::get_if<TapInteraction>(&gesture)) {
        if (now - pressTime <= tap->maxTapDuration) return;
        currentPhase = InputActionPhase::Canceled;  // the release that follows does nothing
        Fire(canceled, InputActionPhase::Canceled, now);
    } else if (auto* hold = std::get_if<HoldInteraction>(&gesture)) {
        if (now - pressTime < hold->holdTime) return;
        currentPhase = InputActionPhase::Performed;
        Fire(performed, InputActionPhase::Performed, now);
    }
}

}  // namespace Engine
