// Stripping colliders.
#include "game/visuals/ComponentDestroyerScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

namespace Stackfold {

// Gathers the box colliders below myObject first, then destroys them one by one; without myObject
// it returns early and the previous count stays.
void ComponentDestroyerScript::DestroyColliders() {
    if (!myObject) return;
    removedColliders = myObject->GetComponentsInChildren<Engine::BoxCollider>(/*includeInactive*/ true);
    for (Engine::BoxCollider* collider : removedColliders) Engine::DestroyImmediate(collider);
}

}  // namespace Stackfold
