// Camera projections. The view matrix flips z because the camera looks along its +Z while GL's eye
// space looks along -Z; everything else follows from the camera's axes.
#include "engine/render/CameraMath.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace Engine::CameraMath {
namespace {

// Half the view's height and width at a distance in front of the camera.
glm::vec2 HalfExtents(const CameraParams& camera, float distance) {
    // An orthographic view is equally large at every distance, so distance is ignored there. In
    // perspective it grows linearly: at 60 degrees and distance 10, half the height is 10 * tan(30
    // degrees), about 5.77.
    const float halfHeight = camera.orthographic
                                 ? camera.orthographicSize
                                 : distance * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    return {halfHeight * camera.aspect, halfHeight};
}

}  // namespace

glm::vec3 Forward(const CameraParams& camera) {
    return camera.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
}
glm::vec3 Up(const CameraParams& camera) {
    return camera.rotation * glm::vec3(0.0f, 1.0f, 0.0f);
}
glm::vec3 Right(const CameraParams& camera) {
    return camera.rotation * glm::vec3(1.0f, 0.0f, 0.0f);
}

glm::mat4 ViewMatrix(const CameraParams& camera) {
    // The conjugate equals the inverse only for a unit quaternion, so camera.rotation must be
    // normalized. The move by -position applies to a point first, then the rotation is undone.
    const glm::mat4 inverseRotation = glm::mat4_cast(glm::conjugate(camera.rotation));
    const glm::mat4 toCamera = inverseRotation * glm::translate(glm::mat4(1.0f), -camera.position);
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * toCamera;
}

glm::mat4 ProjectionMatrix(const CameraParams& camera) {
    if (camera.orthographic) {
        const glm::vec2 half = HalfExtents(camera, 0.0f);
        return glm::ortho(-half.x, half.x, -half.y, half.y, camera.nearClip, camera.farClip);
    }
    return glm::perspective(glm::radians(camera.fieldOfView), camera.aspect, camera.nearClip, camera.farClip);
}

glm::vec3 WorldToViewportPoint(const CameraParams& camera, glm::vec3 world) {
    const glm::vec3 offset = world - camera.position;
    const float depth = glm::dot(offset, Forward(camera));
    const glm::vec2 half = HalfExtents(camera, depth);
    const float x = glm::dot(offset, Right(camera));
    const float y = glm::dot(offset, Up(camera));
    // With orthographicSize 5, a point 2.5 above the view axis gives y = 0.5 + 2.5 / 10 = 0.75. In
    // perspective x and y mean something only for a positive depth: behind the camera the extents
    // turn negative and mirror the point.
    return {0.5f + x / (2.0f * half.x), 0.5f + y / (2.0f * half.y), depth};
}

glm::vec3 WorldToScreenPoint(const CameraParams& camera, glm::vec3 world) {
    const glm::vec3 v = WorldToViewportPoint(camera, world);
    return {v.x * camera.pixelSize.x, v.y * camera.pixelSize.y, v.z};
}

glm::vec3 ViewportToWorldPoint(const CameraParams& camera, glm::vec3 viewport) {
    const glm::vec2 half = HalfExtents(camera, viewport.z);
    // The inverse of WorldToViewportPoint: viewport.z is measured along Forward, not along the
    // line from the eye to the point.
    return camera.position + Right(camera) * ((viewport.x - 0.5f) * 2.0f * half.x) +
           Up(camera) * ((viewport.y - 0.5f) * 2.0f * half.y) + Forward(camera) * viewport.z;
}

glm::vec3 ScreenToWorldPoint(const CameraParams& camera, glm::vec3 screen) {
    return ViewportToWorldPoint(camera,
                                {screen.x / camera.pixelSize.x, screen.y / camera.pixelSize.y, screen.z});
}

Ray ViewportPointToRay(const CameraParams& camera, glm::vec2 viewport) {
    Ray ray;
    // A perspective direction is taken from the eye to this near-plane point, so nearClip must not
    // be zero there.
    ray.origin = ViewportToWorldPoint(camera, {viewport, camera.nearClip});
    ray.direction =
        camera.orthographic ? glm::normalize(Forward(camera)) : glm::normalize(ray.origin - camera.position);
    return ray;
}

Ray ScreenPointToRay(const CameraParams& camera, glm::vec2 screen) {
    return ViewportPointToRay(camera, screen / camera.pixelSize);
}

glm::vec2 WindowToScreenPoint(glm::vec2 window, float pixelHeight) {
    // The flip is its own inverse: at a height of 960, y = 100 becomes 860 and 860 becomes 100
    // again.
    return {window.x, pixelHeight - window.y};
}
glm::vec2 ScreenToWindowPoint(glm::vec2 screen, float pixelHeight) {
    return {screen.x, pixelHeight - screen.y};
}

CameraData MakeCameraData(const CameraParams& camera, Rgba clearColor) {
    CameraData data;
    data.view = ViewMatrix(camera);
    data.projection = ProjectionMatrix(camera);
    data.clearColor = clearColor;
    // Rounded first because the integer conversion truncates: 959.9 would otherwise become 959.
    data.viewportSize = glm::ivec2(glm::round(camera.pixelSize));
    return data;
}

}  // namespace Engine::CameraMath
