// A rectangle in pixels, origin top-left, y down: UI commands, clip rectangles and the safe area use it.
#pragma once

#include <glm/vec2.hpp>

namespace Engine {

struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float Right() const { return x + width; }
    float Bottom() const { return y + height; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < Right() && p.y < Bottom(); }
    bool operator==(const PixelRect&) const = default;
};

}  // namespace Engine
