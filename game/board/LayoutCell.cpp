// Reading a level-layout cell.
#include "game/board/LayoutCell.h"

namespace Stackfold {

namespace {

// Reads a cell in one pass from left to right. An empty text and a lone "0" return early;
// otherwise the index `at` steps past the box prefix, then past one direction letter, and the
// remaining characters are searched for block digits. Each stage starts where the one before
// stopped, so their order is the cell format. Errors leave as exceptions quoting the whole cell,
// so a caller does not get a half-read result.
[[noreturn]] void Fail(std::string_view cell, const std::string& reason) {
    throw LayoutCellError("Layout cell \"" + std::string(cell) + "\": " + reason);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

LayoutCell LayoutCell::Parse(std::string_view cell) {
    LayoutCell parsed;
    if (cell.empty()) {
        parsed.IsHole = true;
        return parsed;
    }
    if (cell == "0") return parsed;

    size_t at = 0;
    // The prefix counts only as the first character; a "b" further on is skipped like other
    // non-digits.
    if (cell[0] == 'b') {
        // A box without a power of at least 1 would never break, so the layout must give one.
        if (cell.size() < 2) Fail(cell, "a box needs its power, a digit 1 to 9, after \"b\"");
        const char power = cell[1];
        if (!IsDigit(power) || power == '0')
            Fail(cell,
                 std::string("a box needs its power, a digit 1 to 9, after \"b\", found '") + power + "'");
        parsed.HasBox = true;
        parsed.BoxPower = power - '0';
        at = 2;
    }

    if (at < cell.size()) {
        switch (cell[at]) {
            case 'u':
                parsed.Direction = UnfoldDirection::Up;
                ++at;
                break;
            case 'd':
                parsed.Direction = UnfoldDirection::Down;
                ++at;
                break;
            case 'l':
                parsed.Direction = UnfoldDirection::Left;
                ++at;
                break;
            case 'r':
                parsed.Direction = UnfoldDirection::Right;
                ++at;
                break;
            default:
                break;
        }
    }

    // "b2u4" arrives here with `at` at 3 and yields the single digit 4. A direction letter after
    // the first digit is skipped: "1r2" stays Static with digits 1 and 2.
    for (; at < cell.size(); ++at) {
        const char c = cell[at];
        if (!IsDigit(c)) continue;
        if (c == '0') Fail(cell, "0 is no block colour (block colours are the digits 1 to 9)");
        parsed.ColorDigits.push_back(c - '0');
    }
    return parsed;
}

}  // namespace Stackfold
