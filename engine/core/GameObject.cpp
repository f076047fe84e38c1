// Activation and component attachment of scene objects; the World does the bookkeeping.
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace Engine {

// Gives each object a Transform from the start and keeps the links between objects, transforms and
// components consistent. Activity and scene are found by walking up the parents at each call, so a
// new parent counts at once. Attaching a component or swapping the transform first drops the
// cached lookups, which hold raw pointers.
GameObject::GameObject(World& world, std::string name) : ownerWorld(&world), objectName(std::move(name)) {
    transformComponent = std::make_unique<Transform>();
    transformComponent->owner = this;
    transformComponent->awoken = true;
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transformComponent.get(); t; t = t->parent())
        if (!t->gameObject()->activeFlag) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeFlag == value) return;
    activeFlag = value;
    ownerWorld->PropagateActivation(this);
}

int GameObject::sceneHandle() const {
    const Transform* t = transformComponent.get();
    while (t->parent()) t = t->parent();
    // Only the root's value counts; a child's own scene field is ignored.
    return t->gameObject()->scene;
}

void GameObject::AttachComponent(Component* component) {
    ForgetLookups();
    component->owner = this;
    ownerWorld->RegisterComponent(component);
}

void GameObject::InstallTransform(std::unique_ptr<Transform> replacement) {
    ForgetLookups();
    Transform* old = transformComponent.get();
    replacement->owner = this;
    replacement->awoken = true;
    replacement->localPos = old->localPos;
    replacement->localRot = old->localRot;
    replacement->localScl = old->localScl;
    replacement->parentTransform = old->parentTransform;
    replacement->childList = old->childList;
    // The parent's slot is overwritten in place, which preserves the sibling order.
    if (old->parentTransform)
        for (auto& slot : old->parentTransform->childList)
            if (slot == old) slot = replacement.get();
    for (Transform* child : replacement->childList) child->parentTransform = replacement.get();
    // Destroys the old transform, so parent and children must already point to the replacement.
    transformComponent = std::move(replacement);
}

}  // namespace Engine
