// `MatColor`: the colour of a block or a goal; Rainbow marks an any-colour goal, Box a box goal.
// Used by blocks, goals, levels and the colour assets; the names are also the text form (EnumText.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "configuration/vocabulary/EnumText.h"

namespace Stackfold {

enum class MatColor : std::int32_t {
    None = 0,
    Blue = 1,
    Green = 2,
    Red = 3,
    Yellow = 4,
    Purple = 5,
    Rainbow = 6,
    Box = 7,
};

template <>
struct EnumNames<MatColor> {
    static constexpr std::array<std::string_view, 8> Names{"None",   "Blue",   "Green",   "Red",
                                                           "Yellow", "Purple", "Rainbow", "Box"};
};

}  // namespace Stackfold
