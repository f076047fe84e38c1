// The screen as the game sees it: size in pixels, density, refresh rate and safe area. The platform
// loop writes it each frame; cameras, canvas scalers and safe-area panels read it.
#pragma once

#include "engine/render/PixelRect.h"

namespace Engine {

struct Screen {
    static inline int width = 540;
    static inline int height = 960;
    static inline float dpi = 96;
    static inline int refreshRate = 60;
    static inline PixelRect safeArea{0, 0, 540, 960};  // pixels, origin top-left

    static void Set(int w, int h, PixelRect safe) {
        width = w;
        height = h;
        safeArea = safe;
    }
    static float Aspect() {
        return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    }
};

}  // namespace Engine
