// Component helpers that reach the owning object and the World's schedulers.
#include "engine/core/Component.h"

#include "engine/core/TypeName.h"
#include "engine/core/World.h"

namespace Engine {

// Passes a component's requests through its owner to the World, which runs the routines, delayed
// calls and activation. The owner is null until GameObject attaches the component, which happens
// after its constructor. Queries and stop calls accept that, but starting a routine or calling
// Invoke dereferences the owner and needs an attached component.
Component::~Component() = default;

Transform* Component::transform() const {
    return owner ? owner->transform() : nullptr;
}

const std::string& Component::name() const {
    // Returned by reference, so the empty name has to outlive the call.
    static const std::string none;
    return owner ? owner->name() : none;
}

bool Component::isActiveAndEnabled() const {
    return enabledSelf && !destroyed && owner && owner->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabledSelf == value) return;
    // Set before Activate, so that code reached from there reads the new state.
    enabledSelf = value;
    if (owner) owner->world().MarkChanged();
    if (owner) owner->world().Activate(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return owner->world().StartRoutine(this, std::move(routine));
}

RoutineHandle Component::StartDecorationRoutine(Routine routine) {
    return owner->world().StartRoutine(this, std::move(routine), /*decoration*/ true);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (owner) owner->world().StopRoutine(handle);
}

void Component::StopAllRoutines() {
    if (owner) owner->world().StopAllRoutines(this);
}

void Component::Invoke(std::function<void()> fn, float seconds) {
    owner->world().DelayedCall(seconds, std::move(fn), false, this);
}

std::string Component::ToString() const {
    return name() + " (" + TypeNameOf(*this) + ")";
}

}  // namespace Engine
