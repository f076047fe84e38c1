// `TutorialStep`: the tutorial step a level teaches.
// Used by the gameplay configuration's tutorial tables and the tutorial flow; the names are also the text
// form (EnumText.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "configuration/vocabulary/EnumText.h"

namespace Stackfold {

enum class TutorialStep : std::int32_t {
    None = 0,
    Input = 1,
    MergeAndCollect = 2,
    Bomb = 3,
    Reshuffle = 4,
    Box = 5,
};

template <>
struct EnumNames<TutorialStep> {
    static constexpr std::array<std::string_view, 6> Names{"None", "Input",     "MergeAndCollect",
                                                           "Bomb", "Reshuffle", "Box"};
};

}  // namespace Stackfold
