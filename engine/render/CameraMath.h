// Camera projections without GL: view and projection matrices and the conversions between world,
// viewport and screen points. The scene's Camera component and the input ray casts use these.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/RenderFrame.h"

// Conventions: a camera looks along its local +Z with +Y up and +X right. Viewport points run 0..1
// from the bottom-left; screen points are pixels from the bottom-left; z is the distance in front of
// the camera. Pointer events are y-down window pixels: convert them with WindowToScreenPoint.
namespace Engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct CameraParams {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool orthographic = true;
    float orthographicSize = 5.0f;   // half the view height in world units
    float fieldOfView = 60.0f;       // vertical, degrees (perspective only)
    float aspect = 540.0f / 960.0f;  // width / height
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::vec2 pixelSize{540.0f, 960.0f};  // the screen in pixels
};

namespace CameraMath {

glm::vec3 Forward(const CameraParams& camera);
glm::vec3 Up(const CameraParams& camera);
glm::vec3 Right(const CameraParams& camera);

glm::mat4 ViewMatrix(const CameraParams& camera);        // world to GL eye space
glm::mat4 ProjectionMatrix(const CameraParams& camera);  // GL eye space to clip space

glm::vec3 WorldToViewportPoint(const CameraParams& camera, glm::vec3 world);
glm::vec3 WorldToScreenPoint(const CameraParams& camera, glm::vec3 world);
// z of the argument is the distance in front of the camera.
glm::vec3 ViewportToWorldPoint(const CameraParams& camera, glm::vec3 viewport);
glm::vec3 ScreenToWorldPoint(const CameraParams& camera, glm::vec3 screen);

// A ray from the near plane through the point: along the view for an orthographic camera,
// from the eye through the point for a perspective one.
Ray ViewportPointToRay(const CameraParams& camera, glm::vec2 viewport);
Ray ScreenPointToRay(const CameraParams& camera, glm::vec2 screen);

// Between y-down window pixels (pointer events, UI) and y-up screen points.
glm::vec2 WindowToScreenPoint(glm::vec2 window, float pixelHeight);
glm::vec2 ScreenToWindowPoint(glm::vec2 screen, float pixelHeight);

// The renderer's camera block for this camera.
CameraData MakeCameraData(const CameraParams& camera, Rgba clearColor = CameraData{}.clearColor);

}  // namespace CameraMath
}  // namespace Engine
