// What a frame at rest costs when only a looping decoration moves (the tutorial hand on level 0,
// the bobbing booster arrow on level 3), in the window SDL gives (a real one under X, offscreen
// otherwise): frames back to back at the decoration's rate, no sleeping, so the figure is the work
// of a frame alone. Process CPU (every thread, the driver's rasterizer threads included) per frame,
// and what the renderer drew. Prints "figure NAME VALUE" lines for bench/report.py.
//     bench_idle [LEVEL...]        (default: 0 3)
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchDisplay.h"
#include "BenchGame.h"
#include "engine/app/GameLoop.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/UiRenderer.h"

namespace {

using namespace StackfoldBench;

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void Figure(const std::string& name, double value) {
    std::printf("figure %s %.6g\n", name.c_str(), value);
}

void MeasureLevel(Engine::SdlPlatform& platform, Engine::GlRenderer& renderer, int level) {
    Game game(false, true, level);
    Engine::GameLoop loop(*game.world, platform, &renderer);
    loop.AddFrameContributor(
        [&](Engine::RenderFrame& frame) { Engine::UI::UiRenderer::Collect(*game.world, frame); });
    constexpr float DecorationStep = 1.0f / 30;
    auto step = [&] { loop.RunFrame(DecorationStep); };
    game.Settle(step);
    for (int i = 0; i < 90; ++i) step();  // three seconds more: every start-up fade is over
    const std::string suffix = "_level" + std::to_string(level);
    if (!game.world->IsDecorating()) std::printf("note level %d: no decoration plays at rest\n", level);
    constexpr int frames = 300;
    const int renderedBefore = loop.FramesRendered();
    long long pixels = 0;
    const double cpu0 = ProcessCpuSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        step();
        pixels += renderer.Stats().redrawnPixels;
    }
    const double cpu = ProcessCpuSeconds() - cpu0;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    Figure("decorated_frame_cpu_us" + suffix, cpu * 1e6 / frames);
    Figure("decorated_frame_wall_us" + suffix, wall * 1e6 / frames);
    Figure("decorated_frames_drawn" + suffix, loop.FramesRendered() - renderedBefore);
    Figure("decorated_pixels_per_frame" + suffix, double(pixels) / frames);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) levels.push_back(std::atoi(argv[i]));
    if (levels.empty()) levels = {0, 3};
    Engine::Debug::SetMainThread();
    StackfoldBench::BenchDisplay display;
    if (!display.Open("idle frames", std::getenv("DISPLAY") == nullptr)) return 0;
    for (int level : levels) MeasureLevel(display.platform, *display.renderer, level);
    return 0;
}
