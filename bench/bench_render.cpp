// Rendering cost of the demo scene offscreen at 540 x 960 with 4x MSAA: frames per second and the
// CPU time per frame, for the whole frame (waiting for the software rasteriser) and for the
// renderer's own work. Also a 300-block board, and building the frame description alone.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderDemo.h"
#include "engine/render/gl/GlRenderer.h"

namespace {

using namespace Engine;

constexpr int Width = 540;
constexpr int Height = 960;

struct Gl {
    SdlPlatform platform;
    std::unique_ptr<GlRenderer> renderer;
    std::string error;

    Gl() {
        PlatformConfig config;
        config.headless = true;
        config.width = Width;
        config.height = Height;
        const PlatformInitResult r = platform.Init(config);
        if (!r) {
            error = r.error;
            return;
        }
        GlRendererConfig rc;
        rc.target = ShaderTargetFor(platform.Graphics());
        renderer = GlRenderer::Create(rc, error);
    }
    static Gl& Get() {
        static Gl gl;
        return gl;
    }
};

// Renders frames and waits for each to finish (a full read-back), as a swap to the screen would.
void RenderLoop(benchmark::State& state, const std::function<RenderFrame(float)>& build) {
    Gl& gl = Gl::Get();
    if (!gl.renderer) {
        state.SkipWithError(("no GL: " + gl.error).c_str());
        return;
    }
    float time = 0.0f;
    double rendererCpu = 0.0, rendererWall = 0.0;
    for (auto _ : state) {
        const RenderFrame frame = build(time);
        gl.renderer->Render(frame);
        gl.platform.SwapBuffers();
        benchmark::DoNotOptimize(gl.renderer->ReadPixels().pixels.data());
        rendererCpu += gl.renderer->Stats().cpuMilliseconds;
        rendererWall += gl.renderer->Stats().wallMilliseconds;
        time += 1.0f / 60.0f;
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    const auto n = static_cast<double>(state.iterations());
    state.counters["render_cpu_ms"] = rendererCpu / n;    // the renderer's own work on this thread
    state.counters["render_wall_ms"] = rendererWall / n;  // including waits for the software rasteriser
    state.counters["draw_calls"] = gl.renderer->Stats().drawCalls;
    state.counters["triangles"] = gl.renderer->Stats().triangles;
    state.counters["quads"] = gl.renderer->Stats().quads;
}

void BM_DemoFrame(benchmark::State& state) {
    RenderLoop(state, [](float t) { return RenderDemo::BuildFrame(Width, Height, t); });
}
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The demo's camera and UI over a board of 300 blocks in one instanced call.
void BM_ThreeHundredBlocks(benchmark::State& state) {
    RenderLoop(state, [](float t) {
        RenderFrame frame = RenderDemo::BuildFrame(Width, Height, t);
        const MeshId slab = MeshLibrary::Current().Find("Slab");
        for (int i = 0; i < 300; ++i) {
            MeshDrawItem block;
            block.mesh = slab;
            const glm::vec3 p{(i % 5) - 2.0f, 0.125f + (i / 25) * 0.28f, ((i / 5) % 5) - 2.0f};
            block.model = glm::scale(glm::translate(glm::mat4(1.0f), p), glm::vec3(0.84f, 1.0f, 0.84f));
            block.color = RenderDemo::BlockColour(i % RenderDemo::ColourCount);
            frame.meshes.push_back(block);
        }
        return frame;
    });
}
BENCHMARK(BM_ThreeHundredBlocks)->Unit(benchmark::kMillisecond)->UseRealTime();

// Filling the frame description only: the scene's share of a frame, without GL.
void BM_BuildDemoFrame(benchmark::State& state) {
    float time = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RenderDemo::BuildFrame(Width, Height, time));
        time += 1.0f / 60.0f;
    }
}
BENCHMARK(BM_BuildDemoFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
