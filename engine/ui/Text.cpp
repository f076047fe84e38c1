// Label drawing and measurement through the shared font metrics, so layout and drawing agree.
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/render/TextLayout.h"

namespace Engine::UI {

namespace {

TextAlign HorizontalOf(TextAnchor a) {
    // Relies on TextAnchor listing its values row by row, three to a row: value 5 is column 2 of
    // row 1, so Right here and Middle in VerticalOf.
    int column = static_cast<int>(a) % 3;
    return column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
}

VerticalAlign VerticalOf(TextAnchor a) {
    int row = static_cast<int>(a) / 3;
    return row == 0 ? VerticalAlign::Top : row == 1 ? VerticalAlign::Middle : VerticalAlign::Bottom;
}

}  // namespace

std::vector<RichRun> Text::Runs() const {
    // With rich text off the whole string is one uncoloured run, so tags appear as typed.
    if (!richText) return {RichRun{text, std::nullopt, false}};
    return RichText::Parse(text);
}

std::string Text::DisplayedText() const {
    return richText ? RichText::Strip(text) : text;
}

bool Text::DrawsBold() const {
    if (bold) return true;
    auto runs = Runs();
    // Without this check a text with no runs would pass the loop below and count as bold.
    if (runs.empty()) return false;
    for (const RichRun& run : runs)
        if (!run.bold) return false;
    return true;
}

// Measures the text without tags in the weight Populate draws, so tags take no room. A measured
// 120.3 becomes 122.
float Text::PreferredWidthNow() const {
    std::string shown = DisplayedText();
    if (shown.empty()) return 0;
    // A pixel of slack keeps float rounding from wrapping a label laid out at exactly this width.
    return std::ceil(MeasureText(shown, fontSize, DrawsBold()).width) + 1.0f;
}

float Text::PreferredHeightFor(float width) const {
    std::string shown = DisplayedText();
    bool isBold = DrawsBold();
    float lineHeight = LineHeight(fontSize, isBold);
    size_t lines = 1;
    if (!shown.empty()) {
        // Without wrapping, or before a width is known, only explicit line breaks add lines. Empty
        // text still takes the height of one line.
        if (horizontalOverflow == HorizontalWrapMode::Wrap && width > 0) {
            lines = WrapText(shown, fontSize, isBold, width).size();
        } else {
            lines = 1;
            for (char c : shown)
                if (c == '\n') ++lines;
        }
    }
    // Spacing applies between lines and not after the last: three lines of height 48 at spacing
    // 1.5 need 48 * 1.5 * 2 + 48 = 192.
    return std::ceil(lineHeight * lineSpacing * static_cast<float>(lines - 1) + lineHeight);
}

void Text::CalculateLayoutInputHorizontal() {
    cachedPreferredWidth = PreferredWidthNow();
}

void Text::CalculateLayoutInputVertical() {
    // Reads the rectangle's width, so the layout must have set that width before this runs.
    cachedPreferredHeight = PreferredHeightFor(rectTransform()->rect().width);
}

void Text::Populate(UiDrawContext& context) const {
    FramePlacement place = context.Place(rectTransform()->rect());
    Rgba base = DrawColor();
    UiText command;
    command.rect = place.rect;
    for (const RichRun& run : Runs()) {
        // A tag replaces the label's colour but its alpha is multiplied by the label's, so a faded
        // label fades its coloured words too: 0.5 on 0.5 gives 0.25.
        Rgba c = run.color ? Rgba(glm::vec3(*run.color), run.color->a * base.a) : base;
        command.runs.push_back({run.text, c});
    }
    if (command.runs.empty()) return;
    command.fontSize = fontSize * place.scale;
    command.bold = DrawsBold();
    command.align = HorizontalOf(alignment);
    command.verticalAlign = VerticalOf(alignment);
    command.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    command.lineSpacing = lineSpacing;
    // The lower colour does not come from base, so the widget's state tint is applied to it
    // separately.
    if (gradientBottom) command.gradientBottom = *gradientBottom * stateTint;
    command.outlineWidth = outlineWidth * place.scale;
    command.outlineColor = outlineColor;
    // The y sign flips because the drawing space runs downwards: the default of -3 becomes +3,
    // still below the text.
    command.shadowOffset = glm::vec2(shadowOffset.x, -shadowOffset.y) * place.scale;
    command.shadowColor = shadowColor;
    if (verticalOverflow == VerticalWrapMode::Truncate) command.clip = place.rect;
    context.Add(std::move(command));
}

}  // namespace Engine::UI
