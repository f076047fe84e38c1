// Platform events: what a window system reports, in engine terms and free of SDL.
// The SDL back end and the null platform produce them; the input system and the frame loop read them.
// Positions are in drawable pixels (window pixels times the pixel scale), origin top-left, y down.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <variant>

#include <glm/vec2.hpp>

namespace Engine {

// Cancel: the pointer was taken away without being let go (a cancelled touch, the window losing
// focus); what it pressed or dragged ends without a click or a drop.
enum class PointerPhase { Down, Move, Up, Wheel, Cancel };
enum class PointerSource { Mouse, Touch, Injected };

// The left mouse button and the primary touch finger are one pointer.
struct PointerEvent {
    PointerPhase phase = PointerPhase::Move;
    glm::vec2 position{0.0f};    // drawable pixels, origin top-left, y down
    glm::vec2 wheelDelta{0.0f};  // Wheel only: scroll steps, +y away from the user
    bool pressed = false;        // Move: whether the pointer is held down
    PointerSource source = PointerSource::Mouse;
    bool operator==(const PointerEvent&) const = default;
};

// The keys a game and a text field need.
enum class Key : std::uint16_t {
    Unknown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Left,
    Right,
    Up,
    Down,
    Backspace,
    Delete,
    Return,
    Escape,
    Tab,
    Home,
    End,
    Space,
    PageUp,
    PageDown,
    Insert,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool operator==(const KeyModifiers&) const = default;
};

struct KeyEvent {
    Key key = Key::Unknown;
    bool down = true;
    bool repeat = false;
    KeyModifiers modifiers;
    bool operator==(const KeyEvent&) const = default;
};

struct TextInputEvent {
    std::string text;  // UTF-8
    bool operator==(const TextInputEvent&) const = default;
};

struct WindowResizedEvent {
    glm::ivec2 windowSize{0};    // window coordinates (points on high-DPI screens)
    glm::ivec2 drawableSize{0};  // pixels
    bool operator==(const WindowResizedEvent&) const = default;
};

struct QuitRequestedEvent {
    bool operator==(const QuitRequestedEvent&) const = default;
};

enum class PauseReason { FocusChanged, Minimized, Background };

// Paused: focus lost, minimised or about to go to the background; resumed: the reverse.
struct AppPausedEvent {
    PauseReason reason = PauseReason::FocusChanged;
    bool operator==(const AppPausedEvent&) const = default;
};
struct AppResumedEvent {
    PauseReason reason = PauseReason::FocusChanged;
    bool operator==(const AppResumedEvent&) const = default;
};

using PlatformEvent = std::variant<PointerEvent, KeyEvent, TextInputEvent, WindowResizedEvent,
                                   QuitRequestedEvent, AppPausedEvent, AppResumedEvent>;

// "A", "Num1", "F5", "Backspace", ... for logs and the developer console.
inline std::string_view KeyName(Key key) {
    static constexpr std::string_view names[] = {
        "Unknown",  "A",         "B",      "C",      "D",      "E",    "F",    "G",    "H",     "I",
        "J",        "K",         "L",      "M",      "N",      "O",    "P",    "Q",    "R",     "S",
        "T",        "U",         "V",      "W",      "X",      "Y",    "Z",    "Num0", "Num1",  "Num2",
        "Num3",     "Num4",      "Num5",   "Num6",   "Num7",   "Num8", "Num9", "Left", "Right", "Up",
        "Down",     "Backspace", "Delete", "Return", "Escape", "Tab",  "Home", "End",  "Space", "PageUp",
        "PageDown", "Insert",    "F1",     "F2",     "F3",     "F4",   "F5",   "F6",   "F7",    "F8",
        "F9",       "F10",       "F11",    "F12"};
    static_assert(std::size(names) == static_cast<std::size_t>(Key::F12) + 1);
    const auto index = static_cast<std::size_t>(key);
    return index < std::size(names) ? names[index] : "Unknown";
}

}  // namespace Engine
