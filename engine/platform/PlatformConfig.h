// How the desktop platform starts: window size, headless (offscreen) mode, pacing, data folder.
// The game's main() fills it from the command line with PlatformConfig::FromArgs.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

namespace Engine {

struct PlatformConfig {
    std::string title = "Stackfold";
    int width = 540;  // portrait by default
    int height = 960;
    bool resizable = true;
    bool headless = false;  // SDL's offscreen video driver (EGL, no display server); same frames, no window
    bool vsync = false;
    int targetFps = 60;
    bool allowGlesFallback = true;  // try an OpenGL ES 3.0 context when desktop 3.3 core is refused
    std::string dataPathOverride;   // empty: STACKFOLD_DATA_PATH, else SDL's preference folder

    // Understands --headless, --vsync, --width N, --height N, --fps N, --data-path DIR; ignores the rest.
    static PlatformConfig FromArgs(int argc, const char* const* argv) {
        PlatformConfig config;
        for (int i = 1; i < argc; ++i) {
            const std::string_view arg = argv[i];
            const bool hasValue = i + 1 < argc;
            if (arg == "--headless") {
                config.headless = true;
            } else if (arg == "--vsync") {
                config.vsync = true;
            } else if (arg == "--width" && hasValue) {
                config.width = std::atoi(argv[++i]);
            } else if (arg == "--height" && hasValue) {
                config.height = std::atoi(argv[++i]);
            } else if (arg == "--fps" && hasValue) {
                config.targetFps = std::atoi(argv[++i]);
            } else if (arg == "--data-path" && hasValue) {
                config.dataPathOverride = argv[++i];
            }
        }
        if (config.width <= 0) config.width = 540;
        if (config.height <= 0) config.height = 960;
        return config;
    }
};

}  // namespace Engine
