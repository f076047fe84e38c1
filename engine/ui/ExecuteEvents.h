// Calls handler interfaces on scene objects: on one object, or on the nearest object up the
// hierarchy that has an active and enabled handler. Handlers may destroy objects while it runs.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Engine::UI {

struct ExecuteEvents {
    template <class Handler>
    static bool HasHandler(const GameObject* object) {
        if (!object || !object->activeInHierarchy()) return false;
        for (Handler* h : object->GetComponents<Handler>()) {
            auto* c = dynamic_cast<Component*>(h);
            if (!c || c->isActiveAndEnabled()) return true;
        }
        return false;
    }

    // Runs fn on every live handler of the object; true when there was at least one.
    template <class Handler, class Fn>
    static bool Execute(GameObject* object, Fn&& fn) {
        if (!HasHandler<Handler>(object)) return false;
        std::vector<Ref<Component>> handlers;
        for (Handler* h : object->GetComponents<Handler>())
            if (auto* c = dynamic_cast<Component*>(h); c && c->isActiveAndEnabled()) handlers.emplace_back(c);
        for (auto& ref : handlers)
            if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<Handler*>(c));
        return true;
    }

    template <class Handler>
    static GameObject* GetEventHandler(GameObject* start) {
        for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent())
            if (HasHandler<Handler>(t->gameObject())) return t->gameObject();
        return nullptr;
    }

    // Runs fn on the nearest handler from `start` up; returns the object that handled it, if any.
    template <class Handler, class Fn>
    static GameObject* ExecuteHierarchy(GameObject* start, Fn&& fn) {
        GameObject* target = GetEventHandler<Handler>(start);
        if (target) Execute<Handler>(target, fn);
        return target;
    }
};

}  // namespace Engine::UI
