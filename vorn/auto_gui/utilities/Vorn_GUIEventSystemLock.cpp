// Locking and unlocking the UI event system.
#include "vorn/auto_gui/utilities/Vorn_GUIEventSystemLock.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

// Keeps the locked flag and the event system's enabled state in step; the first living lock
// becomes the shared instance.
void Vorn_GUIEventSystemLock::Awake() {
    if (!instance)
        instance = this;
    else
        Engine::Destroy(gameObject());
    es = GetComponent<Engine::UI::EventSystem>();
}

void Vorn_GUIEventSystemLock::Lock() {
    locked = true;
    if (es) es->SetEnabled(false);
}

void Vorn_GUIEventSystemLock::Unlock() {
    locked = false;
    if (es) es->SetEnabled(true);
}

void Vorn_GUIEventSystemLock::LockForTime() {
    // Without this return, the timer would end a lock that someone else took with Lock().
    if (locked) return;
    Lock();
    Invoke([this] { Unlock(); }, lockTimer);
}
