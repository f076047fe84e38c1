// Camera functions for whoever needs to bring a world point into view: whether a viewport point is
// strictly inside the view, walking a point until it enters the view, and widening an orthographic
// view until it holds a point.
#pragma once

#include <glm/glm.hpp>

namespace Engine {
class Camera;
}

namespace Stackfold::CameraExtensions {

// A walk or a widening that has not reached the view after this many steps is given up with
// std::invalid_argument: its direction or step never brings the point into view.
inline constexpr int MaxSteps = 1'000'000;

// True when 0 < x < 1 and 0 < y < 1: a point on the border is not in view.
bool IsInView(const glm::vec3& viewportPoint);

// Moves pos by direction x step until the camera sees it and returns where it came into view. The
// direction is normalised first; one shorter than 1e-5 counts as none.
glm::vec3 GetEdgePoint(const Engine::Camera& cam, glm::vec3 pos, glm::vec3 direction, float step);
// The same with a whole-unit direction and step, used as given (not normalised).
glm::vec3 GetEdgePoint(const Engine::Camera& cam, glm::vec3 pos, glm::ivec3 direction, int step);

// Sets the orthographic size to 5, then grows it by step until the camera sees pos.
void ScaleCameraOrtho(Engine::Camera& cam, const glm::vec3& pos, float step);

}  // namespace Stackfold::CameraExtensions
