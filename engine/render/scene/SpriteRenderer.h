// A sprite quad in the world with a tint, in its transform's XY plane or facing the camera.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/RenderFrame.h"

namespace Engine {

class SpriteRenderer : public Component {
public:
    Sprite sprite;
    glm::vec2 size{1.0f};
    glm::vec2 pivot{0.5f};
    Rgba color{1.0f};
    bool billboard = false;
    // A looping decoration: drawn over the scene and the UI, never hidden by meshes (RenderFrame).
    bool decoration = false;

    SpriteDrawItem DrawItem() const;
};

}  // namespace Engine
