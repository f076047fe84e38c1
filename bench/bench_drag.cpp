// What a drag costs, frame by frame, in the window SDL gives (a real one under X, offscreen
// otherwise): saved level 1, a stack picked from the dock and dragged over the board and back for
// a few seconds, then dropped. Frames run back to back at 60 a second of game time, no sleeping,
// so each figure is the work of a frame alone: process CPU (every thread, the rasteriser's
// included) per frame shown, the main thread's time per frame (its median and worst, the press
// frame among them), and the pixels the renderer drew again. Prints "figure NAME VALUE" lines for
// bench/report.py.
//     bench_drag [SECONDS]        (default: 4)
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchDisplay.h"
#include "BenchGame.h"
#include "engine/app/GameLoop.h"
#include "engine/input/Input.h"
#include "engine/render/scene/Camera.h"
#include "engine/ui/UiRenderer.h"

namespace {

using namespace StackfoldBench;

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void Figure(const std::string& name, double value) {
    std::printf("figure %s %.6g\n", name.c_str(), value);
}

glm::vec2 ScreenOf(glm::vec3 p) {
    const glm::vec3 s = Engine::Camera::main()->WorldToScreenPoint(p);
    return {s.x, s.y};
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 4.0;
    Engine::Debug::SetMainThread();
    BenchDisplay display;
    if (!display.Open("drag frames", std::getenv("DISPLAY") == nullptr)) return 0;
    Engine::GlRenderer& renderer = *display.renderer;
    Game game(false, true, 1);
    Engine::GameLoop loop(*game.world, display.platform, &renderer);
    loop.AddFrameContributor(
        [&](Engine::RenderFrame& frame) { Engine::UI::UiRenderer::Collect(*game.world, frame); });
    auto step = [&] { loop.RunFrame(Frame); };
    game.Settle(step);
    for (int i = 0; i < 120; ++i) step();  // two seconds more: every start-up fade is over

    StackHolder* holder = nullptr;
    for (auto* h : game.stacks->StackHolders)
        if (h->MyStack && !holder) holder = h;
    std::vector<GridNode*> free;
    for (GridNode* node : game.grid->Nodes())
        if (node->IsFree()) free.push_back(node);
    if (!holder || free.size() < 2) {
        std::printf("note drag skipped: no stack in the dock or no free nodes\n");
        return 0;
    }
    const glm::vec2 from = ScreenOf(holder->MyStack->transform()->position());
    const glm::vec2 over = ScreenOf(free.front()->Position + glm::vec3(0, 1, 0));
    const glm::vec2 back = ScreenOf(free.back()->Position + glm::vec3(0, 1, 0));

    // The pointer goes up over the board, between two free nodes, a full sweep a second.
    const int frames = std::max(30, static_cast<int>(seconds * 60));
    std::vector<double> mainThreadMs;
    long long pixels = 0;
    int shown = 0;
    const double cpu0 = ProcessCpuSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        glm::vec2 at;
        if (i < 20) {
            at = glm::mix(from, over, i / 20.0f);
        } else {
            const float t = 0.5f - 0.5f * std::cos(static_cast<float>(i - 20) / 60.0f * 6.2831853f);
            at = glm::mix(over, back, t);
        }
        Engine::Input::InjectPointer(i == 0 ? Engine::PointerPhase::Down : Engine::PointerPhase::Move, at);
        const double t0 = ThreadCpuSeconds();
        step();
        mainThreadMs.push_back((ThreadCpuSeconds() - t0) * 1e3);
        pixels += renderer.Stats().redrawnPixels;
        if (!renderer.ScreenChange().Nothing()) ++shown;
    }
    const double cpu = ProcessCpuSeconds() - cpu0;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    Engine::Input::InjectPointer(Engine::PointerPhase::Up, back);
    for (int i = 0; i < 120; ++i) step();

    Figure("drag_cpu_per_shown_frame_us", cpu * 1e6 / std::max(shown, 1));
    Figure("drag_wall_per_frame_us", wall * 1e6 / frames);
    Figure("drag_frames_shown", shown);
    Figure("drag_frames", frames);
    Figure("drag_pixels_per_frame", double(pixels) / frames);
    Figure("drag_main_thread_median_ms", Median(mainThreadMs));
    Figure("drag_main_thread_worst_ms", *std::max_element(mainThreadMs.begin(), mainThreadMs.end()));
    // The press is taken up in the frames that follow it: the first three frames hold its work.
    Figure("drag_main_thread_press_ms", *std::max_element(mainThreadMs.begin(), mainThreadMs.begin() + 3));
    int over2x = 0;
    const double median = Median(mainThreadMs);
    for (double ms : mainThreadMs) over2x += ms > 2 * median ? 1 : 0;
    Figure("drag_main_thread_frames_over_2x_median", over2x);
    return 0;
}
