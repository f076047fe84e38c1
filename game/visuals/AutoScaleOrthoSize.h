// Fits an orthographic camera around a set of world points on request (the SetCameraOrtho
// message): centres the camera's object on the points' box plus an offset and sizes the view so
// the box fits. Sits on a camera's scene object; no game code sends the message today.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/signals/Subscription.h"

namespace Engine {
class Camera;
class SignalBus;
}  // namespace Engine

namespace Stackfold {

namespace Signals {
struct SetCameraOrtho;
}

// A box measured downwards from its top edge: y is the top and height is negative or zero.
struct FrameRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const FrameRect&) const = default;
};

class AutoScaleOrthoSize : public Engine::Component {
public:
    glm::vec3 Offset{0.0f};
    // World units kept free around the points.
    float Margin = 0.0f;

    void DependencyInjection(Engine::SignalBus* signalBus);

    void SetCamera(const Signals::SetCameraOrtho& message);
    glm::vec3 CalculateCameraPosition(const FrameRect& rect) const;
    float CalculateOrthographicSize(const FrameRect& rect) const;

    // The box around the points' x-y projection grown by margin; z is ignored. An empty list gives
    // an empty box at the origin.
    static FrameRect CalculateTargetsBoundingBox(const std::vector<glm::vec3>& points, float margin);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();

    Engine::Camera* orthoCamera = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    Engine::Subscription setCameraSubscription;
};

}  // namespace Stackfold
