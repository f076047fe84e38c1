// What a graphic needs to emit its draw commands: where its local rectangle lands on screen, the
// inherited alpha and clip, and the command list of its canvas layer. Built by UiRenderer.
#pragma once

#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/RenderFrame.h"
#include "engine/ui/Rect.h"

namespace Engine::UI {

// A local rectangle placed in frame pixels (origin top-left, y down).
struct FramePlacement {
    PixelRect rect;         // the unrotated rectangle, centred where the element's centre lands
    float rotation = 0.0f;  // degrees, clockwise on screen
    float scale = 1.0f;     // UI units to frame pixels (canvas scale times local scales)
};

class UiDrawContext {
public:
    UiDrawContext(const glm::mat4& toScreen, float screenHeight, float alpha, std::optional<PixelRect> clip,
                  std::vector<UiCommand>& out)
        : toScreen(toScreen), screenHeight(screenHeight), alpha(alpha), clip(clip), out(&out) {}

    FramePlacement Place(const Rect& local) const;
    // Screen space (y up) to frame pixels.
    glm::vec2 ToFrame(glm::vec2 screen) const { return {screen.x, screenHeight - screen.y}; }

    float Alpha() const { return alpha; }
    const std::optional<PixelRect>& Clip() const { return clip; }
    // Adds a command with the inherited alpha and clip (intersected with any clip it carries).
    void Add(UiRect command) const;
    void Add(UiText command) const;

    const glm::mat4 toScreen;

private:
    std::optional<PixelRect> Combine(const std::optional<PixelRect>& own) const;

    float screenHeight;
    float alpha;
    std::optional<PixelRect> clip;
    std::vector<UiCommand>* out;
};

// Intersection of two frame rectangles (empty when they do not overlap).
PixelRect IntersectPixelRects(const PixelRect& a, const PixelRect& b);

}  // namespace Engine::UI
