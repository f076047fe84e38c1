// Ray casts over the current World's colliders.
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

namespace Engine {

// Tries the World's colliders one by one, testing the enabled flag and mask before the costlier
// geometry, and keeps the closest hit. On equal distances the collider found first stays, because
// the comparison is strict.
std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask) {
    std::optional<RaycastHit> nearest;
    for (BoxCollider* collider : World::Current().FindObjectsOfType<BoxCollider>()) {
        if (!collider->enabled() || !layerMask.Contains(collider->layer())) continue;
        std::optional<RaycastHit> hit = collider->Raycast(ray, maxDistance);
        if (hit && (!nearest || hit->distance < nearest->distance)) nearest = hit;
    }
    return nearest;
}

}  // namespace Engine
