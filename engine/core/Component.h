// A behaviour attached to a GameObject, with the lifecycle hooks the frame loop calls:
// Awake at creation, OnEnable/OnDisable on activation changes, Start before its first Update,
// Update, LateUpdate and OnDestroy. Components own the routines they start.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return owner; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabledSelf; }
    void SetEnabled(bool value);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    // A routine that loops only for show (a pointing hand): with nothing else moving, the screen is
    // drawn at a reduced rate while it runs. Tweens and routines it starts count as decoration too.
    RoutineHandle StartDecorationRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Calls fn after `seconds` (scaled time) unless this component is destroyed first.
    void Invoke(std::function<void()> fn, float seconds);

    std::string ToString() const override;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base Update and LateUpdate do nothing; their first call tells the world that this
    // component's class has nothing to do there, and it is not called again.
    virtual void Update() { updates = false; }
    virtual void LateUpdate() { lateUpdates = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* owner = nullptr;
    bool enabledSelf = true;
    bool awoken = false;
    bool started = false;
    bool updates = true;         // its class has an Update of its own (see Update)
    bool lateUpdates = true;     // and a LateUpdate
    bool enabledCalled = false;  // OnEnable ran without a matching OnDisable
    bool destroyed = false;
    long creationOrder = 0;
    size_t liveSlot = 0;  // where the World keeps this component
};

}  // namespace Engine
