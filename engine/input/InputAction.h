// One named action of an InputActionMap: a value (the pointer position) or a button (the pointer
// press) with an optional tap or hold interaction, and its started / performed / canceled events.
// Subscriptions are scoped: dropping the returned EventSubscription unsubscribes.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/input/Input.h"
#include "engine/input/InputInteraction.h"

namespace Engine {

enum class InputActionType { Value, Button };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };
enum class InputBinding { PointerPosition, PointerPress };  // the left mouse button or primary finger

class InputAction {
public:
    struct CallbackContext {
        const InputAction* action = nullptr;
        InputActionPhase phase = InputActionPhase::Waiting;
        double time = 0;                // unscaled seconds, when the frame saw it
        double startTime = 0;           // when the gesture started
        glm::vec2 position{0.0f};       // the pointer then, in screen pixels
        glm::vec2 startPosition{0.0f};  // where the pointer went down for this gesture
        float pressValue = 0;           // 1 while the pointer is pressed
        // Canceled only: the pointer was taken away (focus lost, touch cancelled), not let go.
        bool interrupted = false;

        double duration() const { return time - startTime; }
        // glm::vec2: the pointer position; float: the press value; bool: pressed.
        template <class T>
        T ReadValue() const;
    };

    InputAction(std::string name, InputActionType type, InputBinding binding, InputInteraction interaction);
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return actionName; }
    InputActionType type() const { return actionType; }
    InputActionPhase phase() const { return currentPhase; }
    const InputInteraction& interaction() const { return gesture; }

    Event<const CallbackContext&> started;
    Event<const CallbackContext&> performed;
    Event<const CallbackContext&> canceled;

    // A disabled action fires nothing; disabling it cancels a gesture in progress (canceled fires).
    // After Enable a button needs a fresh press: one that began while disabled is ignored.
    void Enable();
    void Disable();
    bool enabled() const { return isEnabled; }

    // The live value: the pointer position for a value action, 1 or 0 for a button.
    template <class T>
    T ReadValue() const;
    bool IsPressed() const { return pressed; }
    // Waiting for time to pass: a started tap or hold.
    bool IsTiming() const;

    // Driven by the map once per frame: the frame's pointer events in order, then the clock.
    void OnPointer(const PointerSample& sample, double now);
    void OnTime(double now);

private:
    void OnPress(double now);
    void OnRelease(double now);
    void OnInterrupt(double now);
    void Fire(const Event<const CallbackContext&>& event, InputActionPhase phase, double now,
              bool interrupted = false);
    float PressPoint() const;

    std::string actionName;
    InputActionType actionType;
    InputBinding binding;
    InputInteraction gesture;
    bool isEnabled = false;
    InputActionPhase currentPhase = InputActionPhase::Disabled;
    bool pressed = false;  // a press seen while enabled and not yet released
    double pressTime = 0;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 lastPosition{0.0f};
};

template <>
inline glm::vec2 InputAction::CallbackContext::ReadValue<glm::vec2>() const {
    return position;
}
template <>
inline float InputAction::CallbackContext::ReadValue<float>() const {
    return pressValue;
}
template <>
inline bool InputAction::CallbackContext::ReadValue<bool>() const {
    return pressValue > 0;
}
template <>
inline glm::vec2 InputAction::ReadValue<glm::vec2>() const {
    return Input::pointerPosition();
}
template <>
inline float InputAction::ReadValue<float>() const {
    return pressed ? 1.0f : 0.0f;
}
template <>
inline bool InputAction::ReadValue<bool>() const {
    return pressed;
}

}  // namespace Engine
