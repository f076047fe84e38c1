// The column-width table of Array2D: one entry per element type the configuration editor shows.
#include "collections/Array2DConsts.h"

#include <cstdint>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ValueTypes.h"
#include "engine/physics/LayerMask.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiTheme.h"
#include "utility/Tilemap.h"

namespace VornExtensions::Array2D {

// Maps exact element types to column widths for Array2D's width guess; many entries follow 32 per
// component, so vec2 gets 64, vec3 96 and vec4 128. The lookup compares type identity without
// conversions, so an enumeration does not match the entry of its underlying integer.
const std::unordered_map<std::type_index, float>& Consts::TypeWidths() {
    // A function-local static is initialised on the first call, even with several threads calling,
    // so it works during other objects' static initialisation. If two entries named the same type,
    // only one would be kept.
    static const std::unordered_map<std::type_index, float> widths = {
        {typeid(bool), 16.0f},
        {typeid(std::int32_t), 32.0f},
        {typeid(float), 32.0f},
        {typeid(double), 32.0f},
        {typeid(std::string), 128.0f},
        {typeid(glm::vec2), 64.0f},
        {typeid(glm::vec3), 96.0f},
        {typeid(glm::vec4), 128.0f},
        {typeid(Engine::Color), 64.0f},
        {typeid(Engine::UI::Rect), 128.0f},
        {typeid(glm::quat), 96.0f},
        {typeid(glm::mat4), 256.0f},
        {typeid(Engine::Bounds), 128.0f},
        {typeid(Engine::EaseCurve), 128.0f},  // the animation curve of tweens
        {typeid(Engine::LayerMask), 32.0f},
        {typeid(Engine::UI::Gradient), 128.0f},
        {typeid(Engine::RectOffset), 64.0f},
        {typeid(glm::ivec2), 64.0f},
        {typeid(glm::ivec3), 96.0f},
        {typeid(Engine::RectInt), 128.0f},
        {typeid(Utility::CellBounds), 128.0f},  // an integer bounding box
    };
    return widths;
}

}  // namespace VornExtensions::Array2D
