// The text of one level-layout cell and what it puts on its node. "" is a hole and "0" an empty
// node; any other text is read left to right: an optional box prefix "b" with its power digit, an
// optional direction u/d/l/r, then block digits 1 ... 9, bottom block first (other characters are
// skipped). "r112" unfolds right with two blocks of colour 1 under one of colour 2; "b2u4" is a
// power-2 box holding one block of colour 4. The grid manager and the stack manager read cells here.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "configuration/vocabulary/UnfoldDirection.h"

namespace Stackfold {

// A cell text that cannot be built; the text names the cell.
class LayoutCellError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

struct LayoutCell {
    bool IsHole = false;
    bool HasBox = false;
    int BoxPower = 0;
    UnfoldDirection Direction = UnfoldDirection::Static;
    // One entry per block, bottom first: the digit as written, 1 meaning the level's first colour.
    std::vector<int> ColorDigits;

    bool HasStack() const { return !ColorDigits.empty(); }
    // Neither a hole nor anything on the node ("0", or a direction alone such as "u").
    bool IsEmptyNode() const { return !IsHole && !HasBox && !HasStack(); }

    // Throws LayoutCellError for a box without a power 1 ... 9 ("b", "bu4") or a block digit 0.
    static LayoutCell Parse(std::string_view cell);
};

}  // namespace Stackfold
