// Messages shared by the UI library and the game. ILockSignal is the lock-message interface: the
// game's LockInput and the library's own screen lock implement it, and a message fired as
// ILockSignal reaches only the subscribers of the interface.
#pragma once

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

}  // namespace VornExtensions::AutoGUI::GUISignals
