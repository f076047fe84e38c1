// `BoosterUseType`: how the last booster use was paid, so that a cancelled bomb can be refunded.
// Used by the boosters; the names are also the text form (EnumText.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "configuration/vocabulary/EnumText.h"

namespace Stackfold {

enum class BoosterUseType : std::int32_t {
    Infinity = 0,
    FromProgress = 1,
    Coins = 2,
};

template <>
struct EnumNames<BoosterUseType> {
    static constexpr std::array<std::string_view, 3> Names{"Infinity", "FromProgress", "Coins"};
};

}  // namespace Stackfold
