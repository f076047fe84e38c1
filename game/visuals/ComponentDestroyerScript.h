// A developer action that strips every collider from a scene object and its children, e.g. to make
// a decorative copy of a board piece that the pointer must not pick.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class BoxCollider;
class GameObject;
}  // namespace Engine

namespace Stackfold {

class ComponentDestroyerScript : public Engine::Component {
public:
    Engine::GameObject* myObject = nullptr;

    // Destroys, at once, the colliders of myObject and its children (inactive ones included).
    void DestroyColliders();
    // How many colliders the last call removed (they are gone; only the count stays meaningful).
    size_t RemovedColliderCount() const { return removedColliders.size(); }

private:
    std::vector<Engine::BoxCollider*> removedColliders;
};

}  // namespace Stackfold
