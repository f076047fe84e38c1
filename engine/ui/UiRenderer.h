// Adds the UI to a frame: every active canvas becomes UiLayers of draw commands in sort order, in
// frame pixels. The frame assembly calls Collect after the scene has been gathered.
#pragma once

#include "engine/render/RenderFrame.h"

namespace Engine {
class World;
}

namespace Engine::UI {

struct UiRenderer {
    static void Collect(const World& world, RenderFrame& frame);
    static void Collect(RenderFrame& frame);  // the current world
};

}  // namespace Engine::UI
