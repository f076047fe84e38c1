// Line breaking and glyph placement shared by measurement and drawing, so that what the UI measures
// is exactly what the renderer draws.
#include "engine/render/TextLayout.h"
#include "engine/core/Utf8.h"

#include <algorithm>

namespace Engine {
namespace {

// Turns UTF-8 text runs into widths, wrapped strings or positioned glyph quads. Decode flattens
// the runs into one character list, BreakLines cuts that list into index ranges, and Width
// measures such a range. MeasureText, WrapText and LayoutText share these steps, so their line
// breaks agree when face, size and width limit are the same. A Line holds only indexes and means
// nothing without the list it was cut from.
struct Char {
    char32_t c;
    int run;
};

struct Line {
    std::size_t begin = 0, end = 0;  // into the character list, trailing spaces excluded
};

// Font metrics are in units of the face's base size: ascent 30, descent 8 and gap 2 at base size
// 40 give a 20 pixel line at font size 20.
float LineHeightOf(const FontFace& face, float fontSize) {
    return (face.Ascent() + face.Descent() + face.LineGap()) * fontSize / face.BaseSize();
}

// Width of chars [begin, end) in pixels at the given size.
float Width(const FontFace& face, const std::vector<Char>& chars, std::size_t begin, std::size_t end,
            float fontSize) {
    float w = 0.0f;
    const GlyphInfo* previous = nullptr;
    for (std::size_t i = begin; i < end; ++i) {
        const GlyphInfo& g = face.Glyph(chars[i].c);
        // Kerning applies only between neighbours inside the range, so a line's first character
        // gets none. LayoutText moves its pen by the same rule; change both together, or aligned
        // text no longer matches its measured width.
        if (previous != nullptr) w += face.Kerning(*previous, g);
        w += g.advance;
        previous = &g;
    }
    return w * fontSize / face.BaseSize();
}

std::size_t TrimEnd(const std::vector<Char>& chars, std::size_t begin, std::size_t end) {
    while (end > begin && chars[end - 1].c == U' ') --end;
    return end;
}

// Greedy wrapping: each line takes as many characters as fit, then breaks at the last space. With
// one unit per character and a limit of 4, "aa bb" overflows at the second b and gives "aa" and
// "bb". A maxWidth of 0 or less breaks at newlines only.
std::vector<Line> BreakLines(const FontFace& face, const std::vector<Char>& chars, float fontSize,
                             float maxWidth) {
    std::vector<Line> lines;
    std::size_t paragraph = 0;
    // The <= lets an empty text or one ending in a newline produce a final empty line, so the
    // result has at least one line; LayoutText relies on that when it subtracts 1 from the count.
    while (paragraph <= chars.size()) {
        std::size_t paragraphEnd = paragraph;
        while (paragraphEnd < chars.size() && chars[paragraphEnd].c != U'\n') ++paragraphEnd;
        std::size_t start = paragraph;
        if (maxWidth > 0.0f) {
            std::size_t lastSpace = std::string::npos;
            for (std::size_t i = start; i < paragraphEnd; ++i) {
                if (chars[i].c == U' ') {
                    lastSpace = i;
                    // Spaces are not tested against the width, so trailing ones cannot force a
                    // break.
                    continue;
                }
                // With i > start, a character wider than maxWidth still gets a line of its own
                // instead of an empty line before it.
                if (i > start && Width(face, chars, start, i + 1, fontSize) > maxWidth) {
                    if (lastSpace != std::string::npos && lastSpace >= start) {
                        lines.push_back({start, TrimEnd(chars, start, lastSpace)});
                        start = lastSpace + 1;
                    } else {
                        lines.push_back({start, i});
                        start = i;
                    }
                    lastSpace = std::string::npos;
                    // The rest of the current word may still be too wide; look at it again.
                    while (start < i && Width(face, chars, start, i + 1, fontSize) > maxWidth) {
                        // Starts at one character so that the loop always advances, even when
                        // nothing fits.
                        std::size_t fit = start + 1;
                        while (fit < i && Width(face, chars, start, fit + 1, fontSize) <= maxWidth) ++fit;
                        lines.push_back({start, fit});
                        start = fit;
                    }
                }
            }
        }
        lines.push_back({start, TrimEnd(chars, start, paragraphEnd)});
        paragraph = paragraphEnd + 1;
    }
    return lines;
}

std::vector<Char> Decode(const std::vector<TextRun>& runs) {
    std::vector<Char> chars;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        for (char32_t c : DecodeUtf8(runs[r].text)) {
            // Dropping the carriage return makes "\r\n" a single line break; a tab becomes a space
            // and so a place to wrap.
            if (c == U'\r') continue;
            if (c == U'\t') c = U' ';
            chars.push_back({c, static_cast<int>(r)});
        }
    }
    return chars;
}

std::string Encode(const std::vector<Char>& chars, std::size_t begin, std::size_t end) {
    std::string out;
    for (std::size_t i = begin; i < end; ++i) {
        AppendUtf8(chars[i].c, out);
    }
    return out;
}

}  // namespace

TextSize MeasureText(const FontFace& face, std::string_view text, float fontSize) {
    const std::vector<Char> chars = Decode({TextRun{std::string(text), {}}});
    const std::vector<Line> lines = BreakLines(face, chars, fontSize, 0.0f);
    TextSize size;
    for (const Line& line : lines)
        size.width = std::max(size.width, Width(face, chars, line.begin, line.end, fontSize));
    // Empty text still yields one line from BreakLines, so its zero height needs its own case.
    size.height = text.empty() ? 0.0f : LineHeightOf(face, fontSize) * static_cast<float>(lines.size());
    return size;
}

std::vector<std::string> WrapText(const FontFace& face, std::string_view text, float fontSize,
                                  float maxWidth) {
    const std::vector<Char> chars = Decode({TextRun{std::string(text), {}}});
    std::vector<std::string> out;
    for (const Line& line : BreakLines(face, chars, fontSize, maxWidth))
        out.push_back(Encode(chars, line.begin, line.end));
    return out;
}

TextSize MeasureText(std::string_view text, float fontSize, bool bold) {
    return MeasureText(FontLibrary::Current().Face(bold), text, fontSize);
}

float LineHeight(float fontSize, bool bold) {
    return LineHeightOf(FontLibrary::Current().Face(bold), fontSize);
}

std::vector<std::string> WrapText(std::string_view text, float fontSize, bool bold, float maxWidth) {
    return WrapText(FontLibrary::Current().Face(bold), text, fontSize, maxWidth);
}

TextLayout LayoutText(const FontFace& face, const std::vector<TextRun>& runs, const PixelRect& rect,
                      const TextLayoutOptions& options) {
    TextLayout layout;
    const float size = options.fontSize;
    const float k = size / face.BaseSize();
    const std::vector<Char> chars = Decode(runs);
    const std::vector<Line> lines = BreakLines(face, chars, size, options.wrap ? rect.width : 0.0f);
    layout.lineHeight = LineHeightOf(face, size);
    const float step = layout.lineHeight * options.lineSpacing;
    // Line spacing counts between lines but not after the last: 3 lines of height 40 at spacing
    // 1.5 take 2 * 60 + 40 = 160 pixels.
    const float totalHeight = step * static_cast<float>(lines.size() - 1) + layout.lineHeight;
    float top = rect.y;
    // Text taller than the rect makes the difference negative, so it overflows equally above and
    // below.
    if (options.verticalAlign == VerticalAlign::Middle) top += (rect.height - totalHeight) * 0.5f;
    if (options.verticalAlign == VerticalAlign::Bottom) top += rect.height - totalHeight;
    layout.size = {0.0f, chars.empty() ? 0.0f : totalHeight};
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        const float width = Width(face, chars, line.begin, line.end, size);
        layout.lineWidths.push_back(width);
        layout.size.x = std::max(layout.size.x, width);
        float pen = rect.x;
        if (options.align == TextAlign::Center) pen += (rect.width - width) * 0.5f;
        if (options.align == TextAlign::Right) pen += rect.width - width;
        const float lineTop = top + step * static_cast<float>(l);
        const float baseline = lineTop + face.Ascent() * k;
        const GlyphInfo* previous = nullptr;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const GlyphInfo& g = face.Glyph(chars[i].c);
            if (previous != nullptr) pen += face.Kerning(*previous, g) * k;
            // Glyphs without width, such as a usual space, get no quad but still advance the pen
            // and take part in kerning.
            if (g.size.x > 0.0f) {
                LaidGlyph laid;
                laid.quad = {pen + g.offset.x * k, baseline + g.offset.y * k, g.size.x * k, g.size.y * k};
                laid.uv = g.uv;
                laid.run = chars[i].run;
                laid.line = static_cast<int>(l);
                laid.lineTop = lineTop;
                layout.glyphs.push_back(laid);
            }
            pen += g.advance * k;
            previous = &g;
        }
    }
    return layout;
}

}  // namespace Engine
