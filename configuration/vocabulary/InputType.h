// `InputType`: which pointer input a lock message addresses: the whole pointer map, tap only or hold only.
// Used by LockInput and the pointer input handler; the names are also the text form (EnumText.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "configuration/vocabulary/EnumText.h"

namespace Stackfold {

enum class InputType : std::int32_t {
    All = 0,
    Tap = 1,
    Hold = 2,
};

template <>
struct EnumNames<InputType> {
    static constexpr std::array<std::string_view, 3> Names{"All", "Tap", "Hold"};
};

}  // namespace Stackfold
