// Point-set framing of an orthographic camera.
#include "game/visuals/AutoScaleOrthoSize.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/scene/Camera.h"
#include "engine/signals/SignalBus.h"
#include "game/signals/Signals.h"

namespace Stackfold {

void AutoScaleOrthoSize::DependencyInjection(Engine::SignalBus* bus) {
    signalBus = bus;
    // Covers the case where OnEnable ran before the bus was known and could not subscribe.
    if (isActiveAndEnabled()) Subscribe();
}

void AutoScaleOrthoSize::OnEnable() {
    Subscribe();
}

void AutoScaleOrthoSize::OnDisable() {
    setCameraSubscription.Unsubscribe();
}

void AutoScaleOrthoSize::Subscribe() {
    if (!signalBus || setCameraSubscription.IsActive()) return;
    setCameraSubscription = signalBus->Subscribe<Signals::SetCameraOrtho>(
        [this](const Signals::SetCameraOrtho& m) { SetCamera(m); });
}

void AutoScaleOrthoSize::SetCamera(const Signals::SetCameraOrtho& message) {
    // The camera is looked up on this object at each message, so it is the same object that is
    // moved below.
    orthoCamera = GetComponent<Engine::Camera>();
    // Nothing to frame: keep the camera where it is rather than collapse the view.
    if (!orthoCamera || message.Elements.empty()) return;
    const FrameRect rect = CalculateTargetsBoundingBox(message.Elements, Margin);
    // The move comes before the sizing because CalculateOrthographicSize may project through this
    // very camera and then depends on where it stands.
    transform()->SetPosition(CalculateCameraPosition(rect));
    orthoCamera->orthographicSize = CalculateOrthographicSize(rect);
}

FrameRect AutoScaleOrthoSize::CalculateTargetsBoundingBox(const std::vector<glm::vec3>& points,
                                                          float margin) {
    if (points.empty()) return {};
    float minX = points.front().x, maxX = points.front().x;
    float minY = points.front().y, maxY = points.front().y;
    for (const glm::vec3& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Points (0, 0) and (4, 2) with margin 1 give left -1, top 3, width 6 and height -4.
    const float left = minX - margin;
    const float top = maxY + margin;
    return {left, top, (maxX + margin) - left, (minY - margin) - top};
}

glm::vec3 AutoScaleOrthoSize::CalculateCameraPosition(const FrameRect& rect) const {
    // The height is negative, so adding half of it goes down from the top: top 3 and height -4
    // give a middle of 1. The depth comes from Offset alone.
    return {rect.x + rect.width / 2.0f + Offset.x, rect.y + rect.height / 2.0f + Offset.y, Offset.z};
}

float AutoScaleOrthoSize::CalculateOrthographicSize(const FrameRect& rect) const {
    Engine::Camera* main = Engine::Camera::main();
    Engine::Camera* projector = main ? main : orthoCamera;
    if (!projector || !orthoCamera) return std::abs(rect.height) / 2.0f;
    const glm::vec3 v = projector->WorldToViewportPoint({rect.x + rect.width, rect.y, 0.0f});
    // The top right corner decides which side limits the view. Orthographic size is half the
    // view's height, so a width is first divided by the aspect: width 6 at aspect 0.5 needs size
    // 6.
    if (v.x >= v.y) return std::abs(rect.width) / orthoCamera->aspect() / 2.0f;
    return std::abs(rect.height) / 2.0f;
}

}  // namespace Stackfold
