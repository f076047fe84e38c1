// Text placed in the world, e.g. a count lying flat on top of a stack (rotate the object -90
// degrees about X to lay it down).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/RenderFrame.h"

namespace Engine {

class TextLabel : public Component {
public:
    std::string text;
    float size = 0.5f;
    Rgba color{1.0f};
    TextAlign align = TextAlign::Center;
    bool bold = true;
    float outlineWidth = 0;
    Rgba outlineColor{0, 0, 0, 1};

    WorldTextItem DrawItem() const;
};

}  // namespace Engine
