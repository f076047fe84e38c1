// CPU an idle game costs: the engine demo scene in the offscreen window, left alone for ten seconds
// of wall time. The loop should sleep on the event queue; the figure is the process's CPU time.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/app/EngineDemoScene.h"
#include "engine/app/GameLoop.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/gl/GlRenderer.h"

namespace {
// Measures how much processor time a settled scene uses while nothing happens. CpuSeconds is
// sampled before and after a loop bounded by the steady clock, and the difference is printed.
// Start-up and the first 30 frames fall before the first sample, so they do not count. Without a
// display or renderer the program prints why and exits with 0.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}
}  // namespace

int main() {
    Engine::SdlPlatform platform;
    Engine::PlatformConfig config;
    config.headless = true;
    if (auto started = platform.Init(config); !started) {
        std::printf("idle: skipped, no display: %s\n", started.error.c_str());
        return 0;
    }
    std::string error;
    auto renderer = Engine::GlRenderer::Create({}, error);
    if (!renderer) {
        std::printf("idle: skipped, no renderer: %s\n", error.c_str());
        return 0;
    }
    {
        Engine::World world;
        world.RegisterScene("engine-demo", [] { Engine::BuildEngineDemoScene(); });
        world.LoadScene("engine-demo");
        Engine::GameLoop loop(world, platform, renderer.get());
        for (int i = 0; i < 30; ++i) loop.RunFrame(1.0f / 60);  // settle
        const double cpuBefore = CpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        Engine::GameLoopOptions options;
        options.idleWaitMs = 250;
        int frames = 0;
        while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            loop.RunFrame(1.0f / 60);
            ++frames;
            // The wait is skipped while something animates, so an animating scene runs its frames
            // back to back.
            if (!world.IsAnimating()) platform.WaitForEvent(options.idleWaitMs);
        }
        const double cpu = CpuSeconds() - cpuBefore;
        // CPU seconds over a 10 s span become a percentage by cpu / 10 * 100, so 0.05 s prints as
        // 0.5%.
        std::printf("idle: %d frames in 10 s of wall time, %.3f s of CPU (%.1f%% of one core)\n", frames, cpu,
                    cpu * 10.0);
    }
    // The world and loop ended with the block above, before the renderer the loop points to; the
    // renderer goes while the platform is still up.
    renderer.reset();
    platform.Shutdown();
    return 0;
}
