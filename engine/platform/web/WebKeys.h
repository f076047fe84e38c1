// Browser key codes (KeyboardEvent.code, the physical key) in engine terms, for the web platform.
#pragma once

#include <string_view>

#include "engine/platform/PlatformEvents.h"

namespace Engine {

inline Key KeyFromWebCode(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A'));
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code[5] - '0'));
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F' && code[1] >= '1' && code[1] <= '9') {
        int n = code[1] - '0';
        if (code.size() == 3) {
            if (code[2] < '0' || code[2] > '9') return Key::Unknown;
            n = n * 10 + (code[2] - '0');
        }
        if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
        return Key::Unknown;
    }
    struct Named {
        std::string_view code;
        Key key;
    };
    static constexpr Named named[] = {
        {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right},    {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down}, {"Backspace", Key::Backspace}, {"Delete", Key::Delete},
        {"Enter", Key::Return},   {"NumpadEnter", Key::Return},  {"Escape", Key::Escape},
        {"Tab", Key::Tab},        {"Home", Key::Home},           {"End", Key::End},
        {"Space", Key::Space},    {"PageUp", Key::PageUp},       {"PageDown", Key::PageDown},
        {"Insert", Key::Insert},
    };
    for (const Named& n : named)
        if (n.code == code) return n.key;
    return Key::Unknown;
}

// KeyboardEvent.key is the typed text when it is one character ("a", "Ä", "€"); longer values name
// a key ("Enter", "Shift"). Returns whether `key` is one UTF-8 encoded character.
inline bool IsTypedCharacter(std::string_view key) {
    if (key.empty()) return false;
    const unsigned char lead = static_cast<unsigned char>(key[0]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    return length != 0 && key.size() == length && lead >= 0x20 && lead != 0x7F;
}

}  // namespace Engine
