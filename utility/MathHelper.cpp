// Number, angle and circle helpers shared by the game and the UI library.
#include "utility/MathHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace Utility::MathHelper {
namespace {

// Free functions for tolerant comparison, rounding, directions, circles and angles, none of which
// keeps state; MoveInCircle alone also reads the frame time. Units differ by group: the circle
// functions and RotateByAngle work in radians, while the functions that build rotations, normalize
// or clamp work in degrees. The circle functions with 3D in their names, and RotateByAngle, work
// in the XZ plane and the other circle functions in XY.
constexpr glm::vec3 ZAxis{0.0f, 0.0f, 1.0f};

glm::quat AboutZ(float degrees) {
    return glm::angleAxis(degrees * Deg2Rad, ZAxis);
}

}  // namespace

bool Approximately(float a, float b) {
    // The tolerance scales with the larger magnitude: near 1000 it is about 0.001. The tiny floor
    // keeps it above zero, so 0 compared with 0 still passes the strict test below.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

float Remap(float value, float from1, float to1, float from2, float to2) {
    // Values outside the source range are extrapolated, not clamped: 15 from 0..10 to 0..100 gives
    // 150. from1 and to1 must differ, as their difference is the divisor.
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

bool LessOrApproximately(float val1, float val2) {
    return Approximately(val1, val2) || val1 < val2;
}
bool MoreOrApproximately(float val1, float val2) {
    return Approximately(val1, val2) || val1 > val2;
}

int RoundToInt(float value) {
    // NaN would pass through the clamp, and casting it to int is undefined.
    if (std::isnan(value)) return 0;
    const double lower = std::floor(static_cast<double>(value));
    const double fraction = static_cast<double>(value) - lower;
    double rounded = lower;
    // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0)) rounded = lower + 1.0;
    // Done in double, which holds both int limits exactly, so huge or infinite input ends at a
    // limit before the cast.
    rounded = std::clamp(rounded, static_cast<double>(std::numeric_limits<int>::min()),
                         static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(rounded);
}

// Measures the direction from vec1 to vec2 against the +X axis, as points: (0, 0) to (0, -2) gives
// -90. Coinciding points give 0.
float AngleBetween(glm::vec2 vec1, glm::vec2 vec2) {
    const glm::vec2 difference = vec2 - vec1;
    const float length = glm::length(difference);
    if (length < 1e-15f) return 0.0f;
    // Rounding could push the quotient just past 1, where acos returns NaN.
    const float cosine = std::clamp(difference.x / length, -1.0f, 1.0f);
    const float angle = std::acos(cosine) * Rad2Deg;
    return vec2.y < vec1.y ? -angle : angle;
}

glm::vec3 DirectionTo(glm::vec3 from, glm::vec3 target) {
    const glm::vec3 difference = target - from;
    const float length = glm::length(difference);
    // Coinciding points give the zero vector instead of a division by zero.
    return length > 0.0f ? difference / length : glm::vec3(0.0f);
}

glm::vec3 PerpendicularVector2D(glm::vec2 vector, bool left) {
    return left ? glm::vec3(vector.y, -vector.x, 0.0f) : glm::vec3(-vector.y, vector.x, 0.0f);
}

glm::vec3 RotateDirectionByAngle(glm::vec3 direction, float angle) {
    return AboutZ(angle) * direction;
}

// The angle is taken from target to from, so the rotated object's local -Y axis faces the target.
// With from straight above target the rotation is zero.
glm::quat LookAt2D(glm::vec3 from, glm::vec3 target) {
    const float degrees = std::atan2(from.y - target.y, from.x - target.x) * Rad2Deg;
    return AboutZ(degrees - 90.0f);
}

float AngleOnCircle(glm::vec2 circleCenter, glm::vec2 pointOnCircle) {
    return std::atan2(pointOnCircle.y - circleCenter.y, pointOnCircle.x - circleCenter.x);
}

float AngleOnCircle3D(glm::vec3 circleCenter, glm::vec3 point) {
    return std::atan2(point.z - circleCenter.z, point.x - circleCenter.x);
}

// Only the position is returned; the caller must advance its own angle, or each call starts again
// from the same place.
glm::vec3 MoveInCircle(glm::vec2 circleCenter, float radius, float angleOnCircle, float angularVelocity,
                       bool clockWise) {
    const float a =
        angleOnCircle + (clockWise ? -angularVelocity : angularVelocity) * Engine::Time::deltaTime;
    return {circleCenter.x + std::cos(a) * radius, circleCenter.y + std::sin(a) * radius, 0.0f};
}

glm::vec3 MoveInCircleByAngle3D(glm::vec3 circleCenter, float startAngle, float angle) {
    const float a = startAngle + angle;
    return {circleCenter.x + std::cos(a), 0.0f, circleCenter.z + std::sin(a)};
}

glm::vec3 PointOnCircle(glm::vec2 circleCenter, float angle) {
    return {circleCenter.x + std::cos(angle), circleCenter.y + std::sin(angle), 0.0f};
}

glm::vec3 PointOnCircle3D(glm::vec3 circleCenter, float angle) {
    return {circleCenter.x + std::cos(angle), 0.0f, circleCenter.z + std::sin(angle)};
}

// Only the heading in XZ survives: the result has length 1 and y = 0, whatever the input's length
// and height.
glm::vec3 RotateByAngle(glm::vec3 vector, float angle) {
    const float a = std::atan2(vector.z, vector.x) + angle;
    return {std::cos(a), 0.0f, std::sin(a)};
}

glm::vec3 GetClosest(glm::vec3 referencePoint, std::span<const glm::vec3> objects) {
    const float infinity = std::numeric_limits<float>::infinity();
    // This value is also the result for an empty span, so callers can recognise that nothing was
    // found.
    glm::vec3 closest(-infinity);
    float closestDistance = infinity;
    for (const glm::vec3& point : objects) {
        const float distance = glm::distance(point, referencePoint);
        // The strict comparison lets the earliest of equally near points win.
        if (distance < closestDistance) {
            closest = point;
            closestDistance = distance;
        }
    }
    return closest;
}

float NormalizeAngle(float eulerAngle) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
    float angle = std::fmod(eulerAngle, 360.0f);
    if (angle < 0.0f) angle += 360.0f;
    // A tiny negative remainder plus 360 rounds to 360 itself, which is the same direction as 0.
    if (angle >= 360.0f) angle = 0.0f;
    return angle;
}

float ClampAngle(float angle, float min, float max) {
    // The window starts opposite the middle of the allowed range, and turn shifts the limits into
    // the angle's own revolution. For -30..30, 350 lies within 330..390 and is kept, while 200
    // becomes 330.
    const float start = (min + max) * 0.5f - 180.0f;
    const float turn = std::floor((angle - start) / 360.0f) * 360.0f;
    // Not std::clamp: min > max must not be undefined behaviour.
    if (angle < turn + min) return turn + min;
    if (angle > turn + max) return turn + max;
    return angle;
}

glm::quat RoundRotation2D(glm::quat rotation, float anglePrecision) {
    const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    const float degrees =
        NormalizeAngle(std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * Rad2Deg);
    // Rounds to the nearest multiple: 47 with a precision of 15 gives 45. anglePrecision must not
    // be 0. A result of 360 is the same rotation as 0.
    const float rounded = std::floor(degrees / anglePrecision + 0.5f) * anglePrecision;
    // Rebuilt from the Z angle alone, so any tilt about X or Y is dropped.
    return AboutZ(rounded);
}

}  // namespace Utility::MathHelper
