// The scene's directional light: its transform's forward is the way the light travels.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/RenderFrame.h"

namespace Engine {

class Light : public Component {
public:
    glm::vec3 color{1.0f, 0.98f, 0.94f};
    float intensity = 0.5f;
    glm::vec3 ambient{0.62f, 0.64f, 0.7f};
    float wrap = 0.5f;

    LightData Data() const;
};

}  // namespace Engine
