// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks) over raw bytes. The progress
// file is stored in it (Encryptor).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Utility {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Whitespace between characters is skipped; anything else outside the alphabet, a length that
    // is not a multiple of four, or "=" anywhere but in the last two places makes the text invalid.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace Utility
