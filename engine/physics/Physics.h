// Scene queries and the simulation's settings: the nearest collider a ray strikes, gravity and the
// fixed step rigid bodies advance by. The game's pointer input casts rays from the camera here.
#pragma once

#include <limits>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

namespace Physics {

inline glm::vec3 gravity{0.0f, -9.81f, 0.0f};
inline float fixedDeltaTime = 1.0f / 60;  // seconds of scaled time per rigid body step

// The nearest hit within maxDistance over the enabled colliders of active objects in the current
// World whose layer is in the mask; none when nothing is struck.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                  LayerMask layerMask = LayerMask::DefaultRaycastLayers());

}  // namespace Physics

}  // namespace Engine
