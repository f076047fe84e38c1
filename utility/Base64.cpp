// Base64 encoding and strict decoding.
#include "utility/Base64.h"

#include <array>
#include <cstdint>

namespace Utility {
namespace {

// Encode packs three bytes into a 24-bit group and writes it as four 6-bit symbols; Decode strips
// whitespace, looks each symbol up and reverses the packing. Both rest on this string: a
// character's position is its 6-bit value, and the decoding table is derived from it. Decode gives
// either the whole result or nullopt, never a partial one.
constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Both markers are negative, so they cannot be mistaken for a symbol value of 0 to 63.
constexpr int Padding = -2;
constexpr int Invalid = -1;

constexpr std::array<int, 256> DecodeTable() {
    std::array<int, 256> table{};
    // A zero entry would read as 'A', so every slot is marked Invalid before the alphabet is
    // filled in.
    for (auto& entry : table) entry = Invalid;
    for (std::size_t i = 0; i < Alphabet.size(); ++i)
        table[static_cast<unsigned char>(Alphabet[i])] = static_cast<int>(i);
    table[static_cast<unsigned char>('=')] = Padding;
    return table;
}

bool IsWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The cast to unsigned char comes first, because a negative char would sign-extend and
        // overwrite the other bytes' bits.
        const std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                                    static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1]))
                                        << 8 |
                                    static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 2]));
        // For "Man" the four values are 19, 22, 5 and 46, giving "TWFu".
        text += Alphabet[group >> 18 & 63];
        text += Alphabet[group >> 12 & 63];
        text += Alphabet[group >> 6 & 63];
        text += Alphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes remain, and the missing bits stay zero: "M" gives "TQ==" and "Ma" gives
        // "TWE=".
        std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        text += Alphabet[group >> 18 & 63];
        text += Alphabet[group >> 12 & 63];
        text += rest == 2 ? Alphabet[group >> 6 & 63] : '=';
        text += '=';
    }
    return text;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    static constexpr std::array<int, 256> table = DecodeTable();
    std::string symbols;
    symbols.reserve(text.size());
    for (const char c : text)
        if (!IsWhitespace(c)) symbols += c;
    // Checked after whitespace is removed, so wrapped text passes. Empty text passes too and
    // decodes to an empty string, not nullopt.
    if (symbols.size() % 4 != 0) return std::nullopt;

    std::string bytes;
    bytes.reserve(symbols.size() / 4 * 3);
    for (std::size_t i = 0; i < symbols.size(); i += 4) {
        const bool lastGroup = i + 4 == symbols.size();
        int values[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            values[k] = table[static_cast<unsigned char>(symbols[i + static_cast<std::size_t>(k)])];
            if (values[k] == Invalid) return std::nullopt;
            if (values[k] == Padding) {
                // Padding only closes the last group, in its last one or two places.
                if (!lastGroup || k < 2) return std::nullopt;
                ++padding;
                // The marker's negative value would set high bits in the group, so padding counts
                // as zero bits.
                values[k] = 0;
            } else if (padding > 0) {
                // A symbol after "=" in the same group, as in "TQ=u".
                return std::nullopt;
            }
        }
        const std::uint32_t group =
            static_cast<std::uint32_t>(values[0]) << 18 | static_cast<std::uint32_t>(values[1]) << 12 |
            static_cast<std::uint32_t>(values[2]) << 6 | static_cast<std::uint32_t>(values[3]);
        bytes += static_cast<char>(group >> 16 & 0xFF);
        // Each "=" drops one byte from the end: "TWE=" yields two bytes, "TQ==" one.
        if (padding < 2) bytes += static_cast<char>(group >> 8 & 0xFF);
        if (padding < 1) bytes += static_cast<char>(group & 0xFF);
    }
    return bytes;
}

}  // namespace Utility
