// Image drawing: the shadow first, then the shape.
#include "engine/ui/Image.h"

#include <algorithm>

namespace Engine::UI {

// Turns the rectangle into one or two UiRects. Place yields a position, a rotation and a scale,
// and that scale then multiplies the lengths given in UI units: offsets, softness, radius and
// border width. The shadow must be added before the shape, or it would cover it.
void Image::Populate(UiDrawContext& context) const {
    Rect local = rectTransform()->rect();
    if (preserveAspect && sprite.pixelSize.x > 0 && sprite.pixelSize.y > 0) {
        float aspect = sprite.pixelSize.x / sprite.pixelSize.y;
        glm::vec2 size = local.size();
        // A 200 by 100 rectangle with a square sprite has ratio 2 against 1, so the width shrinks
        // to 100; std::max keeps a zero height from dividing by zero.
        if (size.x / std::max(size.y, 1e-6f) > aspect)
            size.x = size.y * aspect;
        else
            size.y = size.x / aspect;
        glm::vec2 centre = local.center();
        local = Rect::MinMax(centre - size * 0.5f, centre + size * 0.5f);
    }
    FramePlacement place = context.Place(local);
    float radius = std::min(cornerRadius * place.scale, std::min(place.rect.width, place.rect.height) * 0.5f);
    if (shadowColor.a > 0) {
        UiRect shadow;
        shadow.rect = place.rect;
        shadow.rect.x += shadowOffset.x * place.scale;
        // The offset counts y upwards and the placed rectangle downwards, so -8 at scale 2 adds
        // 16.
        shadow.rect.y -= shadowOffset.y * place.scale;
        shadow.color = shadowColor;
        shadow.cornerRadius = radius;
        shadow.softness = shadowSoftness * place.scale;
        shadow.rotation = place.rotation;
        shadow.alpha = stateTint.a;
        context.Add(shadow);
    }
    UiRect r;
    r.rect = place.rect;
    r.color = DrawColor();
    if (gradientBottom) r.gradientBottom = *gradientBottom * stateTint;
    r.sprite = sprite;
    r.cornerRadius = radius;
    r.borderWidth = borderWidth * place.scale;
    r.borderColor = borderColor;
    r.fill = fillMethod;
    r.fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    r.fillInverted = fillInverted;
    r.rotation = place.rotation;
    context.Add(r);
}

}  // namespace Engine::UI
