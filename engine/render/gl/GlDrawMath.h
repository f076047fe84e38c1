// Small helpers the renderer's passes share: vectors into vertex fields, depth in front of a camera.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

inline void Put(float* out, glm::vec2 v) {
    out[0] = v.x, out[1] = v.y;
}
inline void Put(float* out, glm::vec3 v) {
    out[0] = v.x, out[1] = v.y, out[2] = v.z;
}
inline void Put(float* out, glm::vec4 v) {
    out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = v.w;
}

// Eye-space distance in front of the camera (GL eye space looks along -Z).
inline float ViewDepth(const glm::mat4& view, glm::vec3 p) {
    return -(view * glm::vec4(p, 1.0f)).z;
}

}  // namespace Engine
