// Position and rotation shakes: the transform jumps between random offsets that turn away from the
// last one, optionally fading, and ends exactly at the pose it started from. The camera shake of a
// merge or a bomb uses these through Tweens::ShakePosition / ShakeRotation.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace Engine {

class Transform;

struct ShakeSettings {
    glm::vec3 strength{1.0f};  // per axis: world units, or degrees for a rotation shake
    int vibrato = 10;          // offsets per second
    float randomness = 90;     // degrees: how far each offset may turn from the reverse of the last
    bool snapping = false;     // position shakes only: offsets land on whole units
    bool fadeOut = true;       // offsets shrink towards the end
};

class ShakeTween : public TweenCore {
public:
    enum class Kind { Position, Rotation };
    ShakeTween(Transform* transform, Kind kind, const ShakeSettings& settings);

    // The offsets the shake passes through, first and last zero; filled when the shake starts.
    const std::vector<glm::vec3>& Waypoints() const { return waypoints; }

protected:
    void Begin() override;
    void Apply(float eased) override;

private:
    glm::vec3 OffsetAt(float eased) const;

    Transform* transform;  // alive while the tween's target is
    Kind kind;
    ShakeSettings settings;
    glm::vec3 startPosition{0};
    glm::quat startRotation{1, 0, 0, 0};
    std::vector<glm::vec3> waypoints;
};

}  // namespace Engine
