// Direct-children helpers over the engine's hierarchy.
#include "utility/TransformExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Utility {

// Lists or destroys the direct children of a transform; a null transform is accepted by all three
// functions and gives an empty list or comes straight back.
std::vector<Engine::Transform*> Vorn_GetFirstLevelChildren(Engine::Transform* parent, bool includeInactive) {
    std::vector<Engine::Transform*> children;
    if (parent == nullptr) return children;
    // The search goes through deeper levels too, so the parent test below is what drops
    // grandchildren.
    for (Engine::Transform* t : parent->GetComponentsInChildren<Engine::Transform>(includeInactive))
        if (t->parent() == parent) children.push_back(t);
    return children;
}

Engine::Transform* Vorn_DestroyAllChildren(Engine::Transform* transform) {
    if (transform == nullptr) return transform;
    // Walks a copy, so the loop does not depend on the child list staying the same during the
    // Destroy calls.
    for (Engine::Transform* child : std::vector<Engine::Transform*>(transform->children()))
        Engine::Destroy(child->gameObject());
    return transform;
}

Engine::Transform* Vorn_DestroyImmediateAllChildren(Engine::Transform* transform) {
    if (transform == nullptr) return transform;
    // Held as Refs: a child's OnDestroy may destroy one of its siblings first.
    std::vector<Engine::Ref<Engine::GameObject>> children;
    // All handles are taken before the first destruction, because destroying at once can change
    // the list being walked.
    for (Engine::Transform* child : transform->children()) children.emplace_back(child->gameObject());
    for (auto& child : children)
        if (child) Engine::DestroyImmediate(child.Get());
    return transform;
}

}  // namespace Utility
