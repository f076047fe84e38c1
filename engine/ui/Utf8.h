// UTF-8 to code points and back, for widgets that edit text by character (the input field).
#pragma once

#include <string>
#include <string_view>

namespace Engine::UI {

std::u32string ToUtf32(std::string_view utf8);
std::string ToUtf8(std::u32string_view text);

}  // namespace Engine::UI
