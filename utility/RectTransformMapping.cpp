// Mapping a UI rectangle's centre into another rectangle's parent space.
#include "utility/RectTransformMapping.h"

#include <cmath>

namespace Utility::RectTransformMapping {

// Places one rectangle over another by carrying a centre through screen space.
// AnchoredPositionOver adds the source's centre offset to its world position,
// ScreenPointToLocalPoint turns that point into the target's local space, and the target's own
// centre offset is then taken off.
glm::vec2 PivotToCenter(const LocalRect& rect) {
    return {rect.width * 0.5f + rect.xMin, rect.height * 0.5f + rect.yMin};
}

bool ScreenPointToLocalPoint(const glm::mat4& localToWorld, glm::vec2 screenPoint, glm::vec2& localPoint) {
    // Set before any early return, because AnchoredPositionOver ignores the result and uses the
    // point even after a miss.
    localPoint = glm::vec2(0.0f);
    // Without a camera the ray starts in front of the canvas and looks along +z.
    const glm::vec3 origin(screenPoint.x, screenPoint.y, -100.0f);
    const glm::vec3 direction(0.0f, 0.0f, 1.0f);
    const glm::vec3 planePoint(localToWorld[3]);
    // The zero w keeps the matrix's translation out of the direction.
    const glm::vec3 normal = glm::normalize(glm::vec3(localToWorld * glm::vec4(0.0f, 0.0f, -1.0f, 0.0f)));
    const float facing = glm::dot(direction, normal);
    // The plane is edge-on to the ray, and the division below would blow up.
    if (std::fabs(facing) < 1e-6f) return false;
    // For an unrotated plane at z = 0 the normal is (0, 0, -1), so this is -100 / -1 = 100.
    const float distance = glm::dot(planePoint - origin, normal) / facing;
    if (distance <= 0.0f) return false;
    const glm::vec3 hit = origin + direction * distance;
    localPoint = glm::vec2(glm::inverse(localToWorld) * glm::vec4(hit, 1.0f));
    return true;
}

glm::vec2 AnchoredPositionOver(glm::vec3 fromWorldPosition, const LocalRect& fromRect,
                               const glm::mat4& toLocalToWorld, const LocalRect& toRect,
                               glm::vec2 toAnchoredPosition) {
    const glm::vec2 screenPoint = glm::vec2(fromWorldPosition) + PivotToCenter(fromRect);
    glm::vec2 localPoint;
    ScreenPointToLocalPoint(toLocalToWorld, screenPoint, localPoint);
    return toAnchoredPosition + localPoint - PivotToCenter(toRect);
}

}  // namespace Utility::RectTransformMapping
