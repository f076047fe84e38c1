// Frame time as the game reads it: scaled and unscaled delta and time, the time scale, the frame
// count and the pacing the platform honours. The frame loop is the only writer.
#pragma once

namespace Engine {

struct Time {
    static inline float deltaTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline double time = 0;
    static inline double unscaledTime = 0;
    static inline float timeScale = 1;
    static inline long frameCount = 0;
    // -1 means as fast as the platform goes; vSyncCount 0 means vsync off.
    static inline int targetFrameRate = -1;
    static inline int vSyncCount = 0;
    static constexpr float maximumDeltaTime = 0.1f;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0;
        time = unscaledTime = 0;
        timeScale = 1;
        frameCount = 0;
    }
};

}  // namespace Engine
