// Number remapping, approximate comparisons, angle and circle functions, and nearest-point
// searches. Stateless; angles of the circle functions are in radians, the rest in degrees.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <span>
#include <vector>

namespace Utility::MathHelper {

inline constexpr float Rad2Deg = 57.29578f;
inline constexpr float Deg2Rad = 0.0174532924f;

// |b - a| < max(1e-6 * max(|a|, |b|), 8 * the smallest positive float).
bool Approximately(float a, float b);

// Linear, not clamped: 15 from 10 ... 20 onto 0 ... 1 is 0.5, and 25 is 1.5.
float Remap(float value, float from1, float to1, float from2, float to2);
bool LessOrApproximately(float val1, float val2);
bool MoreOrApproximately(float val1, float val2);

// Nearest integer, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Values
// beyond the int range are clamped to it; NaN gives 0.
int RoundToInt(float value);

// Degrees from the x axis to vec2 - vec1, negative below it; 0 for a vanishing difference.
float AngleBetween(glm::vec2 vec1, glm::vec2 vec2);
// The unit direction from `from` to `target`; the zero vector when the two points coincide.
glm::vec3 DirectionTo(glm::vec3 from, glm::vec3 target);
// (y, -x, 0) when left, otherwise (-y, x, 0).
glm::vec3 PerpendicularVector2D(glm::vec2 vector, bool left);
// `direction` turned by `angle` degrees about the z axis.
glm::vec3 RotateDirectionByAngle(glm::vec3 direction, float angle);
// The rotation about z that points a 2D object's up axis from `from` towards `target`.
glm::quat LookAt2D(glm::vec3 from, glm::vec3 target);

float AngleOnCircle(glm::vec2 circleCenter, glm::vec2 pointOnCircle);
float AngleOnCircle3D(glm::vec3 circleCenter, glm::vec3 point);
// One frame of motion on a circle: the angle advances by angularVelocity * Time::deltaTime
// (backwards when clockWise) and the point at that angle is returned, z = 0.
glm::vec3 MoveInCircle(glm::vec2 circleCenter, float radius, float angleOnCircle, float angularVelocity,
                       bool clockWise);
// The point at startAngle + angle on the unit circle about circleCenter in the x-z plane, y = 0.
glm::vec3 MoveInCircleByAngle3D(glm::vec3 circleCenter, float startAngle, float angle);
glm::vec3 PointOnCircle(glm::vec2 circleCenter, float angle);
glm::vec3 PointOnCircle3D(glm::vec3 circleCenter, float angle);
// The unit vector in the x-z plane at the vector's own angle plus `angle`.
glm::vec3 RotateByAngle(glm::vec3 vector, float angle);

// The point nearest to referencePoint, the earlier one on a tie; three negative infinities when
// there is none.
glm::vec3 GetClosest(glm::vec3 referencePoint, std::span<const glm::vec3> objects);

// The transform nearest to referencePoint by world position and strictly closer than
// maxDistance, the earlier one on a tie; nullptr when none qualifies. Null entries are skipped.
// Written for Engine::Transform (any type with a world position()), whose header the caller has.
template <class TransformT>
TransformT* GetClosest(glm::vec3 referencePoint, const std::vector<TransformT*>& objects, float maxDistance) {
    TransformT* closest = nullptr;
    float closestDistance = maxDistance;
    for (TransformT* candidate : objects) {
        if (candidate == nullptr) continue;
        const float distance = glm::distance(candidate->position(), referencePoint);
        if (distance < closestDistance) {
            closest = candidate;
            closestDistance = distance;
        }
    }
    return closest;
}

// An angle in [0, 360): -90 -> 270, 720 -> 0.
float NormalizeAngle(float eulerAngle);
// `angle` clamped to [min, max], taking the turn of min ... max that lies nearest to angle.
float ClampAngle(float angle, float min, float max);
// The rotation's angle about z rounded to the nearer multiple of anglePrecision (the upper one on
// a tie), as a rotation about z.
glm::quat RoundRotation2D(glm::quat rotation, float anglePrecision);

}  // namespace Utility::MathHelper
