// `UnfoldDirection`: the direction a stack unfolds in; Static stacks stay where they are.
// Used by stacks, level layouts and the dock; the names are also the text form (EnumText.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "configuration/vocabulary/EnumText.h"

namespace Stackfold {

enum class UnfoldDirection : std::int32_t {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    Static = 4,
};

template <>
struct EnumNames<UnfoldDirection> {
    static constexpr std::array<std::string_view, 5> Names{"Up", "Down", "Left", "Right", "Static"};
};

}  // namespace Stackfold
