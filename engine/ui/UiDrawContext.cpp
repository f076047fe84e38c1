// Placing local rectangles in frame pixels and adding commands with inherited alpha and clip.
#include "engine/ui/UiDrawContext.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace Engine::UI {

PixelRect IntersectPixelRects(const PixelRect& a, const PixelRect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Bottom(), b.Bottom());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

FramePlacement UiDrawContext::Place(const Rect& local) const {
    glm::vec2 axisX(toScreen[0]);
    glm::vec2 axisY(toScreen[1]);
    float scaleX = glm::length(axisX), scaleY = glm::length(axisY);
    glm::vec2 centre(toScreen * glm::vec4(local.center(), 0, 1));
    glm::vec2 frameCentre = ToFrame(centre);
    FramePlacement p;
    float w = local.width * scaleX, h = local.height * scaleY;
    p.rect = {frameCentre.x - w * 0.5f, frameCentre.y - h * 0.5f, w, h};
    // Counter-clockwise in UI space (y up) is clockwise negative on a y-down screen.
    float angle = std::atan2(axisX.y, axisX.x);
    p.rotation = std::abs(angle) < 1e-5f ? 0.0f : -glm::degrees(angle);
    p.scale = scaleY;
    return p;
}

std::optional<PixelRect> UiDrawContext::Combine(const std::optional<PixelRect>& own) const {
    if (!own) return clip;
    if (!clip) return own;
    return IntersectPixelRects(*own, *clip);
}

void UiDrawContext::Add(UiRect command) const {
    command.alpha *= alpha;
    if (command.alpha <= 0.001f) return;  // fully faded: nothing to draw
    command.clip = Combine(command.clip);
    if (command.clip && (command.clip->width <= 0 || command.clip->height <= 0)) return;
    out->push_back(std::move(command));
}

void UiDrawContext::Add(UiText command) const {
    command.alpha *= alpha;
    if (command.alpha <= 0.001f) return;  // fully faded: nothing to draw
    command.clip = Combine(command.clip);
    if (command.clip && (command.clip->width <= 0 || command.clip->height <= 0)) return;
    out->push_back(std::move(command));
}

}  // namespace Engine::UI
