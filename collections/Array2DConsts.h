// The column widths by element type that the configuration editor uses to show an Array2D as a
// table; an element type outside the table gets 128.
#pragma once

#include <typeindex>
#include <unordered_map>

namespace VornExtensions::Array2D {

struct Consts {
    // Filled once, on first use.
    static const std::unordered_map<std::type_index, float>& TypeWidths();
};

}  // namespace VornExtensions::Array2D
