// Ray against an oriented box: the slab test in the box's local space.
#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

// Raycast scales the ray direction to unit length, carries the ray into local space, narrows an
// enter/exit interval one axis at a time, then turns the struck face's normal back to world space.
// The unit direction makes the reported distance a world length, whatever the length of
// ray.direction. Neither the enabled flag nor the layer is tested here; Physics::Raycast checks
// both first.
Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}

int BoxCollider::layer() const {
    return gameObject()->layer();
}

std::optional<RaycastHit> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    float length = glm::length(ray.direction);
    // Written negated so that a NaN length is rejected too.
    if (!(length > 1e-12f)) return std::nullopt;
    glm::vec3 direction = ray.direction / length;

    glm::mat4 toWorld = transform()->localToWorldMatrix();
    if (std::abs(glm::determinant(glm::mat3(toWorld))) < 1e-12f) return std::nullopt;
    glm::mat4 toLocal = glm::inverse(toWorld);
    // The map to local space is affine, so a distance along the local ray equals one along the world ray.
    glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1));
    glm::vec3 step = glm::vec3(toLocal * glm::vec4(direction, 0));

    glm::vec3 half = glm::abs(size) * 0.5f;
    glm::vec3 low = center - half, high = center + half;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(step[axis]) < 1e-12f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) return std::nullopt;
            continue;
        }
        float t1 = (low[axis] - origin[axis]) / step[axis];
        float t2 = (high[axis] - origin[axis]) / step[axis];
        if (t1 > t2) std::swap(t1, t2);
        // For a box of size 2 at the origin and a ray from x = -5 along +x, t1 = 4 and t2 = 6, so
        // it enters at 4 through an x face.
        if (t1 > enter) {
            enter = t1;
            enterAxis = axis;
        }
        exit = std::min(exit, t2);
        if (enter > exit) return std::nullopt;
    }
    if (enterAxis < 0 || enter < 0 || enter > maxDistance) return std::nullopt;

    glm::vec3 localNormal(0.0f);
    localNormal[enterAxis] = step[enterAxis] > 0 ? -1.0f : 1.0f;
    // The inverse transpose keeps the normal perpendicular to the face under uneven scale.
    glm::vec3 normal = glm::normalize(glm::transpose(glm::mat3(toLocal)) * localNormal);
    return RaycastHit{const_cast<BoxCollider*>(this), ray.origin + direction * enter, enter, normal};
}

}  // namespace Engine
