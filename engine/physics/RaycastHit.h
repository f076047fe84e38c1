// What a ray cast struck: the collider, the point, how far along the ray, and the surface normal.
// Physics::Raycast returns it; the game's pointer input finds stacks and board nodes with it.
#pragma once

#include <glm/vec3.hpp>

#include "engine/render/CameraMath.h"  // Ray

namespace Engine {

class BoxCollider;
class Transform;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0;
    glm::vec3 normal{0.0f};  // unit length, facing the ray

    Transform* transform() const;
};

}  // namespace Engine
