// A text label: font size, bold, alignment inside its rectangle, colour with an optional vertical
// gradient, wrapping and overflow, outline and shadow, and rich-text colour tags. As a layout element
// it prefers the size of its text, and its preferred height follows the width it is given.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RichText.h"

namespace Engine::UI {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };  // Truncate clips to the rectangle

class Text : public Graphic, public ILayoutElement {
public:
    std::string text;
    float fontSize = 40.0f;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    bool richText = true;
    float lineSpacing = 1.0f;
    std::optional<Rgba> gradientBottom;  // the colour fades to this towards the bottom of each line
    float outlineWidth = 0.0f;
    Rgba outlineColor{0, 0, 0, 1};
    glm::vec2 shadowOffset{0.0f, -3.0f};  // UI units, y up
    Rgba shadowColor{0.0f};               // no shadow while transparent

    void Populate(UiDrawContext& context) const override;

    // What is shown: the text without its tags when rich text is on.
    std::string DisplayedText() const;
    std::vector<RichRun> Runs() const;
    // Bold when the label is, or when every run of the text is bold (the renderer draws one weight
    // per label).
    bool DrawsBold() const;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void AddLayoutInputs(LayoutFingerprint& f) const override {
        f.Add(text);
        f.Add(fontSize);
        f.Add(bold);
        f.Add(richText);
        f.Add(lineSpacing);
        f.Add(static_cast<int>(horizontalOverflow));
        f.Add(static_cast<int>(verticalOverflow));
    }
    float preferredWidth() const override { return cachedPreferredWidth; }
    float preferredHeight() const override { return cachedPreferredHeight; }
    int layoutPriority() const override { return 0; }

    // The text's size on one line, and its height when wrapped to a width (UI units).
    float PreferredWidthNow() const;
    float PreferredHeightFor(float width) const;

private:
    float cachedPreferredWidth = 0;
    float cachedPreferredHeight = 0;
};

}  // namespace Engine::UI
