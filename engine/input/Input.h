// The direct input state of the current frame: the pointer (left mouse button or primary finger),
// keys and typed text. The platform loop feeds platform events before each Tick; tests and bots
// inject pointer, key and text events the same way. Action maps and the UI event system read it.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/PlatformEvents.h"

namespace Engine {

// A pointer transition of this frame, in screen pixels (origin bottom-left, y up).
struct PointerSample {
    PointerPhase phase = PointerPhase::Move;
    glm::vec2 position{0.0f};
};

// A key pressed or text typed this frame. Presses are kept one by one, in the order they came with
// the typed text: three quick presses of a key within one frame are three presses.
struct KeyboardSample {
    Key key = Key::Unknown;  // the key that went down; Unknown for typed text
    KeyModifiers modifiers;  // held with the key
    std::string text;        // the UTF-8 text typed; empty for a key press
};

class Input {
public:
    // Events fed or injected between frames take effect at the start of the next Tick; those arriving
    // during a frame (a bot in Update) at the start of the one after. Pointer events from the platform
    // are window pixels, y down (converted with Screen::height); injected ones are screen pixels.
    static void Feed(const std::vector<PlatformEvent>& events);
    static void Feed(const PlatformEvent& event);
    static void InjectPointer(PointerPhase phase, glm::vec2 screenPosition);
    static void InjectKey(Key key, bool down);
    static void InjectText(const std::string& text);

    // --- this frame
    static glm::vec2 pointerPosition();  // screen pixels, origin bottom-left
    static bool GetPointer();            // held
    static bool GetPointerDown();        // went down this frame
    static bool GetPointerUp();          // went up this frame
    static glm::vec2 pointerScrollDelta();
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static KeyModifiers modifiers();
    static const std::string& inputString();  // UTF-8 text typed this frame
    // The pointer's downs, moves and ups of this frame in the order they happened.
    static const std::vector<PointerSample>& PointerEventsThisFrame();
    // The key presses and typed text of this frame in the order they happened.
    static const std::vector<KeyboardSample>& KeyboardEventsThisFrame();

    // True while something waits for frames: events not yet seen, or a gesture timing a hold.
    static bool IsBusy();
};

}  // namespace Engine
