// Tag parsing for rich text: a colour stack and a bold depth, split into runs.
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>
#include <utility>

namespace Engine::UI {

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters because tolower is undefined for negative char values. Length is kept, so
    // offsets in the lowered copy also fit the source.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::optional<Rgba> RichText::ParseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        // The length is checked first, so the loop can read digits in pairs without running past
        // the end.
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts at 1 and stays there for the six-digit form.
        std::array<float, 4> channels{0, 0, 0, 1};
        for (size_t i = 0; i < hex.size(); i += 2) {
            auto hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
            if (!hi || !lo) return std::nullopt;
            // Two digits make one byte: "80" is 8 * 16 + 0 = 128, or about 0.502.
            channels[i / 2] = static_cast<float>(*hi * 16 + *lo) / 255.0f;
        }
        return Rgba(channels[0], channels[1], channels[2], channels[3]);
    }
    static const std::pair<const char*, Rgba> names[] = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
        {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}},    {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},         {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},       {"purple", {0.5f, 0, 0.5f, 1}},
        {"lime", {0, 1, 0, 1}},          {"brown", {0.65f, 0.16f, 0.16f, 1}},
        {"pink", {1, 0.75f, 0.8f, 1}},
    };
    // Names match in any letter case but only as a whole; an empty value matches none.
    std::string lowered = Lower(value);
    for (auto& [name, color] : names)
        if (lowered == name) return color;
    return std::nullopt;
}

// Collects characters in pending and cuts a run when a tag may change the style. "a<b>b</b>" gives
// a plain "a" and a bold "b".
std::vector<RichRun> RichText::Parse(std::string_view markup) {
    std::vector<RichRun> runs;
    std::vector<Rgba> colors;
    int boldDepth = 0;
    std::string pending;
    // Has to run before the colour stack or bold depth changes, because pending belongs to the
    // style in force when it was read.
    auto flush = [&] {
        if (pending.empty()) return;
        std::optional<Rgba> color;
        if (!colors.empty()) color = colors.back();
        bool bold = boldDepth > 0;
        // Joins neighbours of equal style, so "a<b></b>b" comes out as the single run "ab".
        if (!runs.empty() && runs.back().color == color && runs.back().bold == bold)
            runs.back().text += pending;
        else
            runs.push_back({pending, color, bold});
        pending.clear();
    };
    size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] == '<') {
            size_t close = markup.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = markup.substr(i + 1, close - i - 1);
                std::string lowered = Lower(tag);
                bool handled = true;
                if (lowered == "b") {
                    flush();
                    ++boldDepth;
                } else if (lowered == "/b") {
                    flush();
                    // A closing tag without an opening one is still swallowed, and the depth never
                    // drops below zero.
                    if (boldDepth > 0) --boldDepth;
                } else if (lowered == "/color") {
                    flush();
                    // Popping brings back the enclosing colour, or the label's own once the stack
                    // is empty.
                    if (!colors.empty()) colors.pop_back();
                } else if (lowered.rfind("color=", 0) == 0) {
                    std::string_view value = tag.substr(6);
                    // The size test keeps a lone quote from being taken as both the opening and
                    // the closing one.
                    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front())
                        value = value.substr(1, value.size() - 2);
                    if (auto color = ParseColor(value)) {
                        flush();
                        colors.push_back(*color);
                    } else {
                        // An unknown colour leaves the style untouched, and the tag shows as
                        // literal text.
                        handled = false;
                    }
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only one character is taken, even after an unrecognised tag, so a valid tag further in
        // is still found: "<x<b>" yields the text "<x" and then turns bold on.
        pending += markup[i++];
    }
    // Text after the last tag is still pending here and would be lost without this call.
    flush();
    return runs;
}

std::string RichText::Strip(std::string_view markup) {
    std::string out;
    // Going through Parse keeps the stripped text in step with the runs.
    for (const RichRun& run : Parse(markup)) out += run.text;
    return out;
}

}  // namespace Engine::UI
