// Text measurement, line wrapping and glyph placement, without GL. The UI layout measures with
// MeasureText / WrapText; the renderers place glyph quads with LayoutText.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Font.h"
#include "engine/render/PixelRect.h"
#include "engine/render/RenderFrame.h"

namespace Engine {

struct TextSize {
    float width = 0.0f;
    float height = 0.0f;
};

// Measured with the shared fonts (FontLibrary::Current()). Lines break at '\n' only.
TextSize MeasureText(std::string_view text, float fontSize, bool bold = false);
float LineHeight(float fontSize, bool bold = false);
// Breaks at spaces (and inside words longer than the width) so no line is wider than maxWidth.
std::vector<std::string> WrapText(std::string_view text, float fontSize, bool bold, float maxWidth);

struct LaidGlyph {
    PixelRect quad;  // pixels, y down, in the coordinates of the layout rect
    glm::vec4 uv{0.0f};
    int run = 0;  // which TextRun it came from
    int line = 0;
    float lineTop = 0.0f;  // y of the top of its line
};

struct TextLayout {
    std::vector<LaidGlyph> glyphs;
    std::vector<float> lineWidths;
    float lineHeight = 0.0f;  // the font's line height at this size, before lineSpacing
    glm::vec2 size{0.0f};     // the laid text's width and height
};

struct TextLayoutOptions {
    float fontSize = 32.0f;
    TextAlign align = TextAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    bool wrap = false;  // wrap to the rect's width
    float lineSpacing = 1.0f;
};

TextLayout LayoutText(const FontFace& face, const std::vector<TextRun>& runs, const PixelRect& rect,
                      const TextLayoutOptions& options);

// Width-only measurement on a given face, for callers holding their own fonts.
TextSize MeasureText(const FontFace& face, std::string_view text, float fontSize);
std::vector<std::string> WrapText(const FontFace& face, std::string_view text, float fontSize,
                                  float maxWidth);

}  // namespace Engine
