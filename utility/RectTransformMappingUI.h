// The rectangle mapping for two live UI rectangles: the anchored position that puts `to`'s centre
// over `from`'s, for canvases drawn without a camera. Kept apart from the pure math so that the
// utility layer builds without the UI.
#pragma once

#include "engine/ui/RectTransform.h"
#include "utility/RectTransformMapping.h"

namespace Utility::RectTransformMapping {

inline LocalRect LocalRectOf(const Engine::UI::RectTransform& transform) {
    const Engine::UI::Rect rect = transform.rect();
    return {rect.x, rect.y, rect.width, rect.height};
}

inline glm::vec2 AnchoredPositionOver(const Engine::UI::RectTransform& from,
                                      const Engine::UI::RectTransform& to) {
    return AnchoredPositionOver(from.position(), LocalRectOf(from), to.localToWorldMatrix(), LocalRectOf(to),
                                to.anchoredPosition());
}

}  // namespace Utility::RectTransformMapping
