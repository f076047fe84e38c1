// The column-width table of Array2D: one entry per element type the configuration editor shows.
// Types the engine does not have (bounds, curves, gradients, layer masks, integer rectangles) are
// added here when it gets them.
#include "vorn/extensions/Array2DConsts.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/ui/Rect.h"

namespace VornExtensions::Array2D {

const std::unordered_map<std::type_index, float>& Consts::TypeWidths() {
    static const std::unordered_map<std::type_index, float> widths = {
        {typeid(bool), 16.0f},       {typeid(std::int32_t), 32.0f}, {typeid(float), 32.0f},
        {typeid(double), 32.0f},     {typeid(std::string), 128.0f}, {typeid(glm::vec2), 64.0f},
        {typeid(glm::vec3), 96.0f},  {typeid(glm::vec4), 128.0f},   {typeid(glm::quat), 96.0f},
        {typeid(glm::mat4), 256.0f}, {typeid(glm::ivec2), 64.0f},   {typeid(glm::ivec3), 96.0f},
    };
    return widths;
}

}  // namespace VornExtensions::Array2D
