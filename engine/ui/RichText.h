// The small rich-text language of labels and log lines: <color=#RRGGBB>, <color=#RRGGBBAA>,
// <color=name> ... </color> and <b> ... </b>, nested. Anything else stays as literal text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace Engine::UI {

struct RichRun {
    std::string text;
    std::optional<Rgba> color;  // none: the label's own colour
    bool bold = false;
    bool operator==(const RichRun&) const = default;
};

struct RichText {
    static std::vector<RichRun> Parse(std::string_view markup);
    // The text without its tags, as it is measured and shown.
    static std::string Strip(std::string_view markup);
    // "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, yellow, orange, white, black, grey,
    // gray, cyan, magenta, purple, lime, brown, pink); none when it is neither.
    static std::optional<Rgba> ParseColor(std::string_view value);
};

}  // namespace Engine::UI
