// What one frame of the real game costs, as figures for bench/report.py (one "figure NAME VALUE"
// line each): the logic of a frame (World::Tick without drawing) at rest on saved level 1 and
// during moves, in user-space instructions where the kernel lets us count them and in CPU time
// always; and the spread of whole frame times (logic, UI, drawing offscreen) during moves.
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchDisplay.h"
#include "BenchGame.h"
#include "engine/app/GameLoop.h"
#include "engine/ui/UiRenderer.h"

namespace {

using namespace StackfoldBench;

// Counts the user-space instructions this thread retires; Available() is false where the kernel
// does not allow it (containers, paranoid settings).
class InstructionCounter {
public:
    InstructionCounter() {
        perf_event_attr attr{};
        attr.type = PERF_TYPE_HARDWARE;
        attr.size = sizeof(attr);
        attr.config = PERF_COUNT_HW_INSTRUCTIONS;
        attr.disabled = 1;
        attr.exclude_kernel = 1;
        attr.exclude_hv = 1;
        fd = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
        if (fd >= 0) ioctl(fd, PERF_EVENT_IOC_ENABLE, 0);
    }
    ~InstructionCounter() {
        if (fd >= 0) close(fd);
    }
    bool Available() const { return fd >= 0; }
    long long Read() const {
        long long value = 0;
        if (fd < 0 || read(fd, &value, sizeof(value)) != sizeof(value)) return 0;
        return value;
    }

private:
    int fd = -1;
};

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void Figure(const char* name, double value) {
    std::printf("figure %s %.6g\n", name, value);
}

// The idle frames of saved level 1. Under callgrind (--collect-atstart=no) only they are counted:
// the instructions where the kernel hides its counters.
void MeasureIdleLogic(const InstructionCounter& counter) {
    Game idle(false);
    auto step = [&] { idle.world->Step(Frame); };
    idle.Settle(step);
    constexpr int frames = 300;
    const long long i0 = counter.Read();
    const double t0 = ThreadCpuSeconds();
    CALLGRIND_TOGGLE_COLLECT;
    for (int i = 0; i < frames; ++i) step();
    CALLGRIND_TOGGLE_COLLECT;
    if (counter.Available()) Figure("logic_idle_instructions", double(counter.Read() - i0) / frames);
    Figure("logic_idle_us", (ThreadCpuSeconds() - t0) * 1e6 / frames);
    Figure("logic_idle_frames", frames);
}

// Logic per frame: World::Tick alone, as a test or the simulator runs it.
void MeasureLogic(const InstructionCounter& counter) {
    MeasureIdleLogic(counter);
    {
        Game moving(true);
        long frames = 0;
        auto step = [&] {
            moving.world->Step(Frame);
            ++frames;
        };
        moving.Settle(step);
        frames = 0;
        const long long i0 = counter.Read();
        const double t0 = ThreadCpuSeconds();
        for (int moves = 0; moves < 8;) moves += moving.Move(step) > 0 ? 1 : 0;
        if (counter.Available()) Figure("logic_move_instructions", double(counter.Read() - i0) / frames);
        Figure("logic_move_us", (ThreadCpuSeconds() - t0) * 1e6 / frames);
    }
}

// Whole frames through the shared loop, drawn offscreen, while moves play.
void MeasureFrameSpread() {
    BenchDisplay display;
    if (!display.Open("frame spread")) return;
    {
        Game moving(true);
        Engine::GameLoop loop(*moving.world, display.platform, display.renderer.get());
        loop.AddFrameContributor(
            [&](Engine::RenderFrame& frame) { Engine::UI::UiRenderer::Collect(*moving.world, frame); });
        std::vector<double> times;
        bool timing = false;
        auto step = [&] {
            const auto start = std::chrono::steady_clock::now();
            loop.RunFrame(Frame);
            if (timing)
                times.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                        .count());
        };
        moving.Settle(step);
        timing = true;
        for (int moves = 0; moves < 5;) moves += moving.Move(step) > 0 ? 1 : 0;
        std::sort(times.begin(), times.end());
        if (!times.empty()) {
            Figure("move_frame_median_ms", times[times.size() / 2]);
            Figure("move_frame_p95_ms", times[std::min(times.size() - 1, times.size() * 95 / 100)]);
            Figure("move_frame_worst_ms", times.back());
            Figure("move_frames", double(times.size()));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    Engine::Debug::SetMainThread();
    InstructionCounter counter;
    if (only.empty() || only == "logic") MeasureLogic(counter);
    if (only == "idle") MeasureIdleLogic(counter);
    if (only.empty() || only == "spread") MeasureFrameSpread();
    return 0;
}
