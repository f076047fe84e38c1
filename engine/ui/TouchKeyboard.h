// Opens and closes the platform's text input (the on-screen keyboard on a phone) when an input field
// gains or loses focus. The platform loop installs the hook; without one nothing happens.
#pragma once

#include <functional>

namespace Engine::UI {

struct TouchKeyboard {
    static inline std::function<void(bool open)> platformHook;
    static inline bool isOpen = false;

    static void Open() {
        isOpen = true;
        if (platformHook) platformHook(true);
    }
    static void Close() {
        isOpen = false;
        if (platformHook) platformHook(false);
    }
};

}  // namespace Engine::UI
