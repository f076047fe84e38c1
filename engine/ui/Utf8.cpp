// UTF-8 conversions; decoding shares the font code's rules (malformed bytes become U+FFFD).
#include "engine/ui/Utf8.h"
#include "engine/core/Utf8.h"

#include "engine/render/Font.h"

namespace Engine::UI {

std::u32string ToUtf32(std::string_view utf8) {
    return DecodeUtf8(utf8);
}

std::string ToUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) AppendUtf8(c, out);
    return out;
}

}  // namespace Engine::UI
