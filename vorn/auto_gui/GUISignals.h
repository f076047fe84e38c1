// Messages shared by the UI library and the game. ILockSignal is the lock-message interface: the
// game's LockInput and the library's own screen lock implement it, and a message fired as
// ILockSignal reaches only the subscribers of the interface.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <tuple>

#include "engine/core/Object.h"

class GUIScreen;

namespace Engine {
class SignalBus;
}

namespace VornExtensions::AutoGUI::GUISignals {

// Read-only view of a lock message. Implementations stay plain value types with a public `Locked`
// field; the interface only reads it back.
struct ILockSignal {
    virtual ~ILockSignal() = default;
    virtual bool GetLocked() const = 0;

protected:
    ILockSignal() = default;
    ILockSignal(const ILockSignal&) = default;
    ILockSignal& operator=(const ILockSignal&) = default;
};

// A screen was opened, or asked for again while open (its modules bind again). Delivered at the
// bus's next dispatch, so the modules bind while the screen fades in.
struct ScreenOpened {
    Engine::Ref<::GUIScreen> GUIScreen;

    bool operator==(const ScreenOpened&) const = default;
    std::string ToString() const;
};

// A screen starts closing; delivered inside the fire call, so its modules are unbound before the
// fade-out starts.
struct ScreenClosed {
    Engine::Ref<::GUIScreen> GUIScreen;

    bool operator==(const ScreenClosed&) const = default;
    std::string ToString() const;
};

// Fired as ILockSignal by screens that lock input while open.
struct GUILockInput : ILockSignal {
    using Interfaces = std::tuple<ILockSignal>;

    bool Locked = false;

    GUILockInput() = default;
    explicit GUILockInput(bool locked) : Locked(locked) {}
    GUILockInput(const GUILockInput&) = default;
    GUILockInput& operator=(const GUILockInput&) = default;

    bool GetLocked() const override { return Locked; }
    bool operator==(const GUILockInput& other) const { return Locked == other.Locked; }
    std::string ToString() const;
};

// Declares the three UI messages: ScreenClosed synchronous, ScreenOpened asynchronous, GUILockInput
// with its interfaces; none requires a subscriber.
void DeclareAll(Engine::SignalBus& bus);

}  // namespace VornExtensions::AutoGUI::GUISignals

template <>
struct std::hash<VornExtensions::AutoGUI::GUISignals::ScreenOpened> {
    std::size_t operator()(const VornExtensions::AutoGUI::GUISignals::ScreenOpened& m) const noexcept {
        return std::hash<const void*>{}(m.GUIScreen.Get());
    }
};
template <>
struct std::hash<VornExtensions::AutoGUI::GUISignals::ScreenClosed> {
    std::size_t operator()(const VornExtensions::AutoGUI::GUISignals::ScreenClosed& m) const noexcept {
        return std::hash<const void*>{}(m.GUIScreen.Get());
    }
};
template <>
struct std::hash<VornExtensions::AutoGUI::GUISignals::GUILockInput> {
    std::size_t operator()(const VornExtensions::AutoGUI::GUISignals::GUILockInput& m) const noexcept {
        return std::hash<bool>{}(m.Locked);
    }
};
