// Walking a point into view and widening a view around it.
#include "game/visuals/CameraExtensions.h"

#include <stdexcept>
#include <string>

#include "engine/render/scene/Camera.h"

namespace Stackfold::CameraExtensions {

namespace {

bool Sees(const Engine::Camera& cam, const glm::vec3& world) {
    return IsInView(cam.WorldToViewportPoint(world));
}

// The loops below end only when the point comes into view; a caller whose direction or step can
// never bring it there gets an error instead of a frozen game.
[[noreturn]] void NeverInView(const std::string& what) {
    throw std::invalid_argument(what + ": the point never comes into view this way");
}

glm::vec3 Walk(const Engine::Camera& cam, glm::vec3 pos, const glm::vec3& move) {
    for (int steps = 0; !Sees(cam, pos); ++steps) {
        if (move == glm::vec3(0.0f) || steps == MaxSteps) NeverInView("GetEdgePoint");
        pos += move;
    }
    return pos;
}

}  // namespace

bool IsInView(const glm::vec3& viewportPoint) {
    return viewportPoint.x > 0.0f && viewportPoint.x < 1.0f && viewportPoint.y > 0.0f &&
           viewportPoint.y < 1.0f;
}

glm::vec3 GetEdgePoint(const Engine::Camera& cam, glm::vec3 pos, glm::vec3 direction, float step) {
    direction = glm::length(direction) < 1e-5f ? glm::vec3(0.0f) : glm::normalize(direction);
    return Walk(cam, pos, direction * step);
}

glm::vec3 GetEdgePoint(const Engine::Camera& cam, glm::vec3 pos, glm::ivec3 direction, int step) {
    return Walk(cam, pos, glm::vec3(direction * step));
}

void ScaleCameraOrtho(Engine::Camera& cam, const glm::vec3& pos, float step) {
    cam.orthographicSize = 5.0f;
    for (int steps = 0; !Sees(cam, pos); ++steps) {
        if (step <= 0.0f || steps == MaxSteps) NeverInView("ScaleCameraOrtho");
        cam.orthographicSize += step;
    }
}

}  // namespace Stackfold::CameraExtensions
