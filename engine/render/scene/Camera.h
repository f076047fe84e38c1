// The scene's camera component: projection settings on top of its transform's pose, the screen
// conversions the input uses, and the background it clears to.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/render/CameraMath.h"

namespace Engine {

class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5;  // half the view height in world units
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    Rgba backgroundColor{0.93f, 0.95f, 1.0f, 1.0f};
    std::optional<BackgroundGradient> background;  // drawn instead of the flat colour when set
    int depth = 0;  // the camera with the lowest depth among enabled ones renders (one camera draws)

    // The enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* main();

    float aspect() const;
    CameraParams Params() const;
    // Screen points are pixels from the bottom-left, as the input system gives them.
    Ray ScreenPointToRay(glm::vec2 screen) const { return CameraMath::ScreenPointToRay(Params(), screen); }
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const {
        return CameraMath::WorldToScreenPoint(Params(), world);
    }
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const {
        return CameraMath::WorldToViewportPoint(Params(), world);
    }
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const {
        return CameraMath::ViewportToWorldPoint(Params(), viewport);
    }
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const {
        return CameraMath::ScreenToWorldPoint(Params(), screen);
    }
};

}  // namespace Engine
