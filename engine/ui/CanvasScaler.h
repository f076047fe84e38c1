// Scales a root canvas so a layout made at a reference resolution fits any screen: by width, by
// height or a blend of the two in log space (0 = width, 1 = height), or a constant pixel factor.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace Engine::UI {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize only

    float ScaleFactorFor(glm::vec2 screenSize) const;
};

}  // namespace Engine::UI
