// The scale factor of a root canvas for a screen size.
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

float CanvasScaler::ScaleFactorFor(glm::vec2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
        return 1.0f;
    glm::vec2 ratio = screenSize / referenceResolution;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(ratio.x, ratio.y);
        case ScreenMatchMode::Shrink:
            return std::max(ratio.x, ratio.y);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending the logarithms keeps a 2x-wider and a 2x-taller screen symmetric around the reference.
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float logScale = std::log2(ratio.x) * (1 - match) + std::log2(ratio.y) * match;
    return std::exp2(logScale);
}

}  // namespace Engine::UI
