// Base64 wrapping of the progress text, with UTF-8 repair on the way back.
#include "utility/Encryptor.h"

#include "utility/Base64.h"

namespace Utility {
namespace {

constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Length of a well-formed sequence starting at bytes[i], or the length of its longest valid
// prefix, negated (at least -1), when it is ill-formed.
int SequenceLength(std::string_view bytes, std::size_t i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) return 1;
    int length;
    unsigned char secondLow = 0x80, secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) secondLow = 0xA0;   // no overlong forms
        if (lead == 0xED) secondHigh = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) secondLow = 0x90;
        if (lead == 0xF4) secondHigh = 0x8F;  // nothing above U+10FFFF
    } else {
        return -1;
    }
    for (int k = 1; k < length; ++k) {
        if (i + static_cast<std::size_t>(k) >= bytes.size()) return -k;
        const auto b = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
        const bool ok = k == 1 ? (b >= secondLow && b <= secondHigh) : IsContinuation(b);
        if (!ok) return -k;
    }
    return length;
}

}  // namespace

std::string Encryptor::EncryptBase64(std::string_view text) {
    if (text.empty()) return {};
    return Base64::Encode(text);
}

std::string Encryptor::DecryptBase64(std::string_view text) {
    if (text.empty()) return {};
    const auto bytes = Base64::Decode(text);
    if (!bytes) return {};
    return ReplaceInvalidUtf8(*bytes);
}

std::string Encryptor::ReplaceInvalidUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const int length = SequenceLength(bytes, i);
        if (length > 0) {
            text.append(bytes.substr(i, static_cast<std::size_t>(length)));
            i += static_cast<std::size_t>(length);
        } else {
            text.append(ReplacementCharacter);
            i += static_cast<std::size_t>(-length);
        }
    }
    return text;
}

}  // namespace Utility
