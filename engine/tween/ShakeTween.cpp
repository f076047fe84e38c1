// Waypoints of a shake and the walk between them.
#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace Engine {
namespace {

// A unit vector that leaves `away` by at most maxDegrees, turned about a random perpendicular axis.
glm::vec3 TurnRandomly(const glm::vec3& away, float maxDegrees) {
    // The cross product is perpendicular to the direction but vanishes when the random vector is
    // nearly parallel to it. The next two lines then try the Y axis and finally X, so that
    // normalize never gets a zero vector.
    glm::vec3 axis = glm::cross(away, Random::OnUnitSphere());
    if (glm::length(axis) < 1e-4f) axis = glm::cross(away, glm::vec3(0, 1, 0));
    if (glm::length(axis) < 1e-4f) axis = glm::vec3(1, 0, 0);
    float angle = glm::radians(Random::Range(-maxDegrees, maxDegrees));
    return glm::normalize(glm::angleAxis(angle, glm::normalize(axis)) * away);
}

}  // namespace

ShakeTween::ShakeTween(Transform* transform, Kind kind, const ShakeSettings& settings)
    : transform(transform), kind(kind), settings(settings) {
    // Step checks the target before it calls Begin or Apply, which is what lets them use the raw
    // transform pointer.
    SetTarget(transform);
}

void ShakeTween::Begin() {
    startPosition = transform->localPosition();
    startRotation = transform->localRotation();

    // A vibrato of 10 over 0.5 seconds gives 5 segments. The minimum of 2 guarantees at least one
    // random waypoint between the zero ones.
    int segments = std::max(2, static_cast<int>(static_cast<float>(settings.vibrato) * duration));
    float randomness = std::clamp(settings.randomness, 0.0f, 180.0f);
    waypoints.assign(1, glm::vec3(0));
    glm::vec3 direction = Random::OnUnitSphere();
    for (int i = 1; i < segments; ++i) {
        if (i > 1) direction = TurnRandomly(-direction, randomness);
        // With 5 segments the four random offsets are scaled by 1, 0.8, 0.6 and 0.4.
        float fade = settings.fadeOut ? 1 - static_cast<float>(i - 1) / static_cast<float>(segments) : 1;
        waypoints.push_back(direction * settings.strength * fade);
    }
    waypoints.push_back(glm::vec3(0));
}

glm::vec3 ShakeTween::OffsetAt(float eased) const {
    float along = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(waypoints.size() - 1);
    // At eased = 1 the index would be the last waypoint; the limit keeps index + 1 inside the
    // vector.
    size_t index = std::min(static_cast<size_t>(along), waypoints.size() - 2);
    float fraction = along - static_cast<float>(index);
    return waypoints[index] + (waypoints[index + 1] - waypoints[index]) * fraction;
}

void ShakeTween::Apply(float eased) {
    // Restores the starting pose exactly at the end, without interpolation rounding.
    glm::vec3 offset = eased >= 1 ? glm::vec3(0) : OffsetAt(eased);
    if (kind == Kind::Position) {
        if (settings.snapping) offset = glm::round(offset);
        transform->SetLocalPosition(startPosition + offset);
    } else {
        transform->SetLocalRotation(startRotation * glm::quat(glm::radians(offset)));
    }
}

}  // namespace Engine
