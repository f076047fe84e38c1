// `BoosterType`: the two boosters (and None).
// Used by booster parameters, the boosters and the BoosterUsed message; the names are also the text form
// (EnumText.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "configuration/vocabulary/EnumText.h"

namespace Stackfold {

enum class BoosterType : std::int32_t {
    None = 0,
    Bomb = 1,
    Reshuffle = 2,
};

template <>
struct EnumNames<BoosterType> {
    static constexpr std::array<std::string_view, 3> Names{"None", "Bomb", "Reshuffle"};
};

}  // namespace Stackfold
