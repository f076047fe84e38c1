// `UnfoldMode`: how a placed stack spreads over the board; one mode holds for the whole game.
// Used by the gameplay configuration and the unfold search; the names are also the text form (EnumText.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "configuration/vocabulary/EnumText.h"

namespace Stackfold {

enum class UnfoldMode : std::int32_t {
    Random = 0,
    Closest = 1,
    OneDirection = 2,
    OneDirectionAndFall = 3,
    OneDirectionAndStack = 4,
    OneDirectionAndStackAndFall = 5,
};

template <>
struct EnumNames<UnfoldMode> {
    static constexpr std::array<std::string_view, 6> Names{"Random",
                                                           "Closest",
                                                           "OneDirection",
                                                           "OneDirectionAndFall",
                                                           "OneDirectionAndStack",
                                                           "OneDirectionAndStackAndFall"};
};

}  // namespace Stackfold
