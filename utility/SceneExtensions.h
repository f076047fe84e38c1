// Finding components across the whole active scene: every root object in scene order and all its
// descendants, inactive ones included when asked. Objects kept across scene loads are not part of
// the active scene and are not searched.
#pragma once

#include <vector>

#include "engine/core/World.h"

namespace Utility {

template <class T>
std::vector<T*> FindObjectsOfTypeAll(const Engine::Component* me, bool includeInactive) {
    Engine::World& world = me->gameObject()->world();
    std::vector<T*> found;
    for (Engine::GameObject* root : world.RootObjects(world.GetActiveScene().handle)) {
        const auto inRoot = root->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), inRoot.begin(), inRoot.end());
    }
    return found;
}

// The first of FindObjectsOfTypeAll, or nullptr.
template <class T>
T* FindObjectOfTypeAll(const Engine::Component* me, bool includeInactive) {
    const auto all = FindObjectsOfTypeAll<T>(me, includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace Utility
