// A global switch for UI input, placed next to the scene's UI event system: locking disables the
// event system, so no pointer input reaches any widget. LockForTime blocks double taps during
// screen changes. One lock per scene: a second one removes its own object at creation.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

class Vorn_GUIEventSystemLock : public Engine::Component {
public:
    float lockTimer = 0.2f;

    // The first lock created that still exists.
    static Vorn_GUIEventSystemLock* Current() { return instance.Get(); }

    void Lock();
    void Unlock();
    // Locks for lockTimer seconds of game time; does nothing while already locked.
    void LockForTime();
    bool IsLocked() const { return locked; }
    Engine::UI::EventSystem* EventSystem() const { return es.Get(); }

protected:
    void Awake() override;

private:
    static inline Engine::Ref<Vorn_GUIEventSystemLock> instance;
    bool locked = false;
    Engine::Ref<Engine::UI::EventSystem> es;
};
