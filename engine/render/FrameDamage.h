// What part of the picture a new frame changes, found by comparing it with the frame drawn before:
// the screen rectangles of the items that differ, before and after. A frame where only a small
// thing moved is then drawn again inside that rectangle alone (the renderer keeps its last
// picture), and only that part is shown where the platform can. Anything hard to bound (camera,
// light, a count of UI commands, particles) changes the whole picture.
#pragma once

#include <functional>
#include <optional>

#include "engine/render/PixelRect.h"
#include "engine/render/RenderFrame.h"

namespace Engine {

struct FrameDamage {
    // The mesh's bounds in its own space (min, max).
    using MeshBounds = std::function<std::pair<glm::vec3, glm::vec3>(MeshId)>;

    bool whole = false;  // redraw everything
    PixelRect rect;      // otherwise this, in frame pixels (origin top-left); empty: nothing changed

    bool Nothing() const { return !whole && (rect.width <= 0 || rect.height <= 0); }

    // What differs between two frames outside their decorations.
    static FrameDamage Between(const RenderFrame& before, const RenderFrame& after, const MeshBounds& bounds);
    // Where the decorations of two frames differ: nothing when they are the same, else every
    // decoration of both.
    static FrameDamage OfDecorations(const RenderFrame& before, const RenderFrame& after);
    // Grows to cover `other` as well.
    void Add(const FrameDamage& other);
};

}  // namespace Engine
