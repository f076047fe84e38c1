// A box that ray casts can strike: `size` and `center` in the object's local space, so it turns and
// scales with its transform. It is on its object's layer; a disabled collider or an inactive object
// is never struck. Stacks, blocks and board node visuals carry one.
#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class BoxCollider : public Component {
public:
    BoxCollider() = default;
    explicit BoxCollider(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f))
        : size(size), center(center) {}

    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};

    int layer() const;
    // The entry point of the ray into this box within maxDistance. A ray that starts inside the box,
    // or a box squashed flat by a zero scale, gives none.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;
};

}  // namespace Engine
