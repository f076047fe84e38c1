// Clips the drawing and the pointer hits of everything below it to its own rectangle (the axis-
// aligned box it covers on screen). Scroll views put one on their viewport.
#pragma once

#include "engine/core/Component.h"

namespace Engine::UI {

class RectMask : public Component {};

}  // namespace Engine::UI
