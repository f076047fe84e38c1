// A small self-contained scene that exercises every part of RenderFrame: blocks in the five colours
// on a tile board, a crate, an arrow, a sprite, world text, a particle burst, blob shadows, a UI panel
// with text and the icon atlas. Used by the render tests, the render benchmark and as a smoke test.
#pragma once

#include <vector>

#include "engine/render/CameraMath.h"
#include "engine/render/RenderFrame.h"

namespace Engine::RenderDemo {

// Blue, green, red, yellow, purple.
inline constexpr int ColourCount = 5;
Rgba BlockColour(int index);

RenderFrame BuildFrame(int width, int height, float time);

// The demo's orthographic camera, looking down on the board at a tilt.
CameraParams Camera(int width, int height);
BackgroundGradient Background();

// The centre of the top face of each coloured stack, in world space, with its colour.
struct StackTop {
    glm::vec3 position;
    Rgba colour;
};
std::vector<StackTop> StackTops();

// Where the panel's text is laid out, in pixels.
PixelRect PanelTextRect(int width, int height);

}  // namespace Engine::RenderDemo
