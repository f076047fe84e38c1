// A display and a renderer for the benchmarks that draw: SDL's offscreen driver, or a window when
// asked. Where either cannot be had, a "note" line says why and the benchmark leaves out its figures.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/gl/GlRenderer.h"

namespace StackfoldBench {

struct BenchDisplay {
    Engine::SdlPlatform platform;
    std::unique_ptr<Engine::GlRenderer> renderer;

    // False, after the note naming `what` was skipped and why, when there is no display or renderer.
    bool Open(const char* what, bool headless = true) {
        Engine::PlatformConfig config;
        config.headless = headless;
        if (auto started = platform.Init(config); !started) {
            std::printf("note %s skipped, no display: %s\n", what, started.error.c_str());
            return false;
        }
        std::string error;
        renderer = Engine::GlRenderer::Create({}, error);
        if (!renderer) std::printf("note %s skipped, no renderer: %s\n", what, error.c_str());
        return renderer != nullptr;
    }
    ~BenchDisplay() {
        renderer.reset();
        platform.Shutdown();
    }
};

}  // namespace StackfoldBench
