// A rectangle drawn as a solid colour or a sprite: rounded corners, a vertical gradient, an outline,
// a soft drop shadow, and a fill amount for progress bars and radial timers. Its preferred size is
// the sprite's pixel size.
#pragma once

#include <optional>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine::UI {

class Image : public Graphic, public ILayoutElement {
public:
    Sprite sprite;  // NoTexture: a plain shape in `color`
    float cornerRadius = 0.0f;
    std::optional<Rgba> gradientBottom;
    float borderWidth = 0.0f;
    Rgba borderColor{0, 0, 0, 1};
    // Fill: Horizontal fills left to right, Vertical bottom to top, Radial clockwise from the top;
    // fillInverted runs the other way.
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    bool fillInverted = false;
    bool preserveAspect = false;  // fit the sprite inside the rectangle without stretching it
    // A soft shadow under the shape; drawn while its colour has alpha.
    Rgba shadowColor{0.0f};
    glm::vec2 shadowOffset{0.0f, -8.0f};  // UI units, y up
    float shadowSoftness = 14.0f;

    void Populate(UiDrawContext& context) const override;

    void AddLayoutInputs(LayoutFingerprint& f) const override {
        f.Add(static_cast<int>(sprite.texture));
        f.Add(sprite.pixelSize.x);
        f.Add(sprite.pixelSize.y);
    }
    float preferredWidth() const override { return sprite.texture == NoTexture ? -1 : sprite.pixelSize.x; }
    float preferredHeight() const override { return sprite.texture == NoTexture ? -1 : sprite.pixelSize.y; }
    int layoutPriority() const override { return 0; }
};

}  // namespace Engine::UI
