// Parsing and formatting of editor numbers.
#include "vorn/config_gui/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace VornExtensions::ConfigGUI {

namespace {
// Reading strips surrounding whitespace and one leading '+', then requires the number parser to
// consume every remaining character, so empty text, trailing characters and numbers too large for
// the type end in a ParseError that quotes the original text. Writing goes the other way: the
// formatted text of a finite value can be fed back to the parser and gives the same value.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    std::string core = text.substr(first, last - first + 1);
    // std::from_chars takes no leading '+', so "+5" becomes "5" here. "+-5" keeps its plus and is
    // refused later, as is a lone "+".
    if (core.size() > 1 && core[0] == '+' && core[1] != '-') core.erase(0, 1);
    return core;
}
}  // namespace

int ParseInt(const std::string& text) {
    const std::string core = Trimmed(text);
    int value = 0;
    auto [end, error] = std::from_chars(core.data(), core.data() + core.size(), value);
    // from_chars stops at the first character it can't use without reporting an error: "12a"
    // yields 12 with end on the 'a'. Comparing end with the end of the text refuses it, and "3.5"
    // likewise.
    if (core.empty() || error != std::errc() || end != core.data() + core.size())
        throw ParseError("'" + text + "' is not a whole number from -2147483648 to 2147483647");
    return value;
}

// Standard libraries without floating-point <charconv> (the browser build's) read and write floats
// through the C library: the C locale, and the fewest digits that read back as the same float.
namespace {
#if defined(__cpp_lib_to_chars)
bool ReadFloat(const std::string& core, float& value) {
    auto [end, error] =
        std::from_chars(core.data(), core.data() + core.size(), value, std::chars_format::general);
    return error == std::errc() && end == core.data() + core.size();
}
#else
bool ReadFloat(const std::string& core, float& value) {
    // strtof also takes hexadecimal, leading spaces and a plus sign, which from_chars refuses. A
    // space can still lead here, since "+ 5" loses only its plus. front() needs a non-empty core,
    // which ParseFloat checks first.
    if (core.find_first_of("xX \t") != std::string::npos || core.front() == '+') return false;
    char* end = nullptr;
    value = std::strtof(core.c_str(), &end);
    return end == core.c_str() + core.size();
}
#endif
}  // namespace

float ParseFloat(const std::string& text) {
    std::string core = Trimmed(text);
    // "0,25" is a quarter, as a keyboard with a decimal comma types it; never 25.
    if (const auto comma = core.find(','); comma != std::string::npos &&
                                           core.find('.') == std::string::npos &&
                                           core.find(',', comma + 1) == std::string::npos)
        core[comma] = '.';
    float value = 0;
    // "inf" and "nan" are read successfully, so the finiteness test is what refuses them.
    if (core.empty() || !ReadFloat(core, value) || !std::isfinite(value))
        throw ParseError("'" + text + "' is not a decimal number");
    return value;
}

std::string FormatInt(int value) {
    return std::to_string(value);
}

std::string FormatFloat(float value) {
    char text[64];
#if defined(__cpp_lib_to_chars)
    auto result = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, result.ptr);
#else
    // NaN never equals itself, so the read-back test below could not succeed for it.
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    // For 0.15f one digit gives "0.2", which reads back differently; two digits give "0.15", which
    // matches and is returned.
    for (int digits = 1; digits < 9; ++digits) {
        std::snprintf(text, sizeof(text), "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) return text;
    }
    // Nine significant digits identify every float, so this last form needs no read-back test.
    std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(value));
    return text;
#endif
}

}  // namespace VornExtensions::ConfigGUI
