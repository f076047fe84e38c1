// Placing one UI rectangle over another that lives in a different parent space: the anchored
// position that puts `to`'s centre over `from`'s centre, for canvases drawn without a camera
// (screen space is world space there). The rectangles come as plain data so this is pure math.
#pragma once

#include <glm/glm.hpp>

namespace Utility::RectTransformMapping {

// A UI rectangle's local rectangle, relative to its pivot.
struct LocalRect {
    float xMin = 0;
    float yMin = 0;
    float width = 0;
    float height = 0;
};

// The offset from the pivot to the centre: (width / 2 + xMin, height / 2 + yMin).
glm::vec2 PivotToCenter(const LocalRect& rect);

// The screen point as a local point of the rectangle whose local-to-world matrix is given: the
// ray from the screen point straight into the screen meets the rectangle's plane there. False, and
// the zero point, when it misses the plane.
bool ScreenPointToLocalPoint(const glm::mat4& localToWorld, glm::vec2 screenPoint, glm::vec2& localPoint);

// `to`'s anchored position + the local point in `to` under `from`'s centre - `to`'s own
// pivot-to-centre offset.
glm::vec2 AnchoredPositionOver(glm::vec3 fromWorldPosition, const LocalRect& fromRect,
                               const glm::mat4& toLocalToWorld, const LocalRect& toRect,
                               glm::vec2 toAnchoredPosition);

}  // namespace Utility::RectTransformMapping
