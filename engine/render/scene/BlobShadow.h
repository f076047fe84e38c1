// A soft shadow on the ground under its object, at the given ground height.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/RenderFrame.h"

namespace Engine {

class BlobShadow : public Component {
public:
    glm::vec2 size{0.9f, 0.9f};
    float opacity = 0.25f;
    float groundHeight = 0.0f;

    BlobShadowItem DrawItem() const;
};

}  // namespace Engine
