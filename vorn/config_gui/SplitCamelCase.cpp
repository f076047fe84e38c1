// Label building over code points. Lower-case letters are recognised in the Latin, Greek and
// Cyrillic blocks that identifiers use; everything else counts as "not lower-case".
#include "vorn/config_gui/SplitCamelCase.h"
#include "engine/core/Utf8.h"

#include <vector>

namespace VornExtensions::ConfigGUI {

namespace {

std::vector<char32_t> Decode(const std::string& text) {
    const std::u32string chars = Engine::DecodeUtf8(text);
    return {chars.begin(), chars.end()};
}

void Encode(char32_t c, std::string& out) {
    Engine::AppendUtf8(c, out);
}

// Latin Extended-A pairs capitals and small letters as even/odd, except in three stretches.
bool LatinExtendedALower(char32_t c) {
    if (c == 0x138 || c == 0x149 || c == 0x17F) return true;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return c % 2 == 0;
    return c % 2 == 1;
}

bool IsLower(char32_t c) {
    if (c >= 'a' && c <= 'z') return true;
    if (c == 0xB5 || c == 0xDF || (c >= 0xE0 && c <= 0xFF && c != 0xF7)) return true;
    if (c >= 0x100 && c <= 0x17F) return LatinExtendedALower(c);
    if (c >= 0x3AC && c <= 0x3CE) return true;  // Greek small letters
    if (c >= 0x430 && c <= 0x45F) return true;  // Cyrillic small letters
    return false;
}

char32_t ToUpper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c >= 0x100 && c <= 0x17F && c != 0x138 && c != 0x149 && c != 0x17F && LatinExtendedALower(c))
        return c - 1;
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

// One left-to-right pass that inserts a space after the first `at` characters of every match of
// a fixed-length pattern; matches do not overlap.
template <size_t N>
std::vector<char32_t> InsertSpaces(const std::vector<char32_t>& in, const bool (&lower)[N], size_t at) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < in.size()) {
        bool match = i + N <= in.size();
        for (size_t k = 0; match && k < N; ++k) match = IsLower(in[i + k]) == lower[k];
        if (!match) {
            out.push_back(in[i++]);
            continue;
        }
        for (size_t k = 0; k < N; ++k) {
            if (k == at) out.push_back(U' ');
            out.push_back(in[i + k]);
        }
        i += N;
    }
    return out;
}

}  // namespace

std::string SplitCamelCase(const std::string& str, bool isField) {
    static const bool capitalsThenWord[] = {false, false, true};  // (\P{Ll})(\P{Ll}\p{Ll})
    static const bool lowerThenOther[] = {true, false};           // (\p{Ll})(\P{Ll})
    std::vector<char32_t> chars = InsertSpaces(Decode(str), capitalsThenWord, 1);
    chars = InsertSpaces(chars, lowerThenOther, 1);
    if (isField) chars.push_back(U':');
    if (!chars.empty()) chars[0] = ToUpper(chars[0]);
    std::string out;
    for (char32_t c : chars) Encode(c, out);
    return out;
}

}  // namespace VornExtensions::ConfigGUI
