// Gathers the current scene into a RenderFrame: the main camera and light, every active renderer,
// particles and shadows. UI canvases add their layers afterwards.
#pragma once

#include "engine/core/World.h"
#include "engine/render/RenderFrame.h"

namespace Engine {

class SceneRenderer {
public:
    // Fills `frame` for a viewport of the given pixel size from the world's active objects.
    static void Collect(const World& world, glm::ivec2 viewport, RenderFrame& frame);
};

}  // namespace Engine
