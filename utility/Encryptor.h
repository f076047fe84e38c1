// Turns the progress file's JSON text into Base64 text and back. Failures give the empty text, so
// a damaged file reads like a missing one (PlayerProgressHelper then starts a new player).
#pragma once

#include <string>
#include <string_view>

namespace Utility {

class Encryptor {
public:
    // Base64 of the text's UTF-8 bytes; the empty text gives the empty text.
    static std::string EncryptBase64(std::string_view text);
    // The UTF-8 text of the decoded bytes, or the empty text when the input is not valid Base64.
    // Byte sequences that are not valid UTF-8 become U+FFFD replacement characters.
    static std::string DecryptBase64(std::string_view text);
    // Replaces each ill-formed UTF-8 sequence (its longest invalid prefix) with one U+FFFD.
    static std::string ReplaceInvalidUtf8(std::string_view bytes);
};

}  // namespace Utility
