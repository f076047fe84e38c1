// The game's executable: opens the window (or the offscreen driver with --headless), builds the
// chosen scene and runs the shared frame loop.
//   stackfold [--scene NAME] [--headless] [--frames N] [--screenshot FILE] [--data-dir DIR] [--developer]
//             [--report-start]   prints when the first frame and the first interactive frame were shown
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "apps/stackfold/Scenes.h"
#include "engine/app/GameLoop.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Font.h"
#include "engine/render/gl/GlRenderer.h"

namespace {

struct Arguments {
    std::string scene;  // empty: the game, or the engine demo until the game is registered
    std::string screenshot;
    std::string dataDir;
    int frames = 0;
    bool headless = false;
    bool listScenes = false;
    bool reportStart = false;
    bool developer = false;  // the developer console's gear over the game
};

// Seconds on the monotonic clock, which the benchmark that started this process reads too.
double MonotonicSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

bool Parse(int argc, char** argv, Arguments& args, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char* what) -> std::string {
            if (i + 1 >= argc) {
                error = arg + " needs " + what;
                return {};
            }
            return argv[++i];
        };
        if (arg == "--scene")
            args.scene = value("a scene name");
        else if (arg == "--screenshot")
            args.screenshot = value("a file name");
        else if (arg == "--data-dir" || arg == "--data-path")
            args.dataDir = value("a folder");
        else if (arg == "--frames") {
            std::string n = value("a number of frames");
            char* end = nullptr;
            long frames = std::strtol(n.c_str(), &end, 10);
            if (n.empty() || *end || frames <= 0) {
                if (error.empty()) error = "--frames needs a positive number, got '" + n + "'";
            } else {
                args.frames = static_cast<int>(frames);
            }
        } else if (arg == "--headless")
            args.headless = true;
        else if (arg == "--report-start")
            args.reportStart = true;
        else if (arg == "--developer")
            args.developer = true;
        else if (arg == "--list-scenes")
            args.listScenes = true;
        else if (arg == "--width" || arg == "--height" || arg == "--fps")
            ++i;  // read by the platform
        else if (arg == "--vsync") {
        } else {
            error = "unknown option '" + arg + "'";
        }
        if (!error.empty()) return false;
    }
    if (!args.screenshot.empty() && args.frames == 0) args.frames = 120;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    std::string error;
    if (!Parse(argc, argv, args, error)) {
        std::fprintf(stderr,
                     "stackfold: %s\nusage: stackfold [--scene NAME] [--headless] [--frames N] "
                     "[--screenshot FILE] [--data-dir DIR] [--developer]\n",
                     error.c_str());
        return 2;
    }
    Engine::Debug::SetMainThread();

    Engine::PlatformConfig config = Engine::PlatformConfig::FromArgs(argc, argv);
    config.headless = args.headless;
    config.dataPathOverride = args.dataDir;
    Engine::SdlPlatform platform;
    if (auto started = platform.Init(config); !started) {
        std::fprintf(stderr, "stackfold: cannot start the display: %s\n", started.error.c_str());
        return 1;
    }
    Engine::Application::SetPersistentDataPath(platform.PersistentDataPath());
    // Glyph atlases are built on the first start and read back on every later one.
    Engine::FontLibrary::SetCacheFolder(Engine::Application::PersistentDataPath() / "cache");

    Engine::GlRendererConfig rendererConfig;
    if (platform.Graphics() == Engine::GraphicsApi::GLES30)
        rendererConfig.target = Engine::ShaderTarget::GLES30;
    auto renderer = Engine::GlRenderer::Create(rendererConfig, error);
    if (!renderer) {
        std::fprintf(stderr, "stackfold: cannot start the renderer: %s\n", error.c_str());
        return 1;
    }

    int code = 0;
    {
        Engine::World world;
        Stackfold::App::RegisterScenes(world, args.developer);
        if (args.listScenes) {
            for (auto& name : Stackfold::App::SceneNames()) std::printf("%s\n", name.c_str());
            return 0;
        }
        if (args.scene.empty()) args.scene = world.HasScene("Main") ? "Main" : "engine-demo";
        if (!world.HasScene(args.scene)) {
            std::fprintf(stderr, "stackfold: no scene named '%s' (try --list-scenes)\n", args.scene.c_str());
            return 2;
        }
        Engine::GameLoop loop(world, platform, renderer.get());
        Stackfold::App::ConnectFrontEnd(world, loop, platform);
        world.LoadScene(args.scene);

        Engine::GameLoopOptions options;
        options.maxFrames = args.frames;
        options.screenshot = args.screenshot;
        options.fixedStep = args.headless;
        bool firstFrameMarked = false, interactiveMarked = false;
        int frame = 0;
        if (args.reportStart)
            options.afterFrame = [&] {
                ++frame;
                if (!firstFrameMarked && loop.FramesRendered() > 0) {
                    firstFrameMarked = true;
                    std::printf("mark first-frame %.6f\n", MonotonicSeconds());
                }
                if (!interactiveMarked && Stackfold::App::GameIsInteractive(world)) {
                    interactiveMarked = true;
                    std::printf("mark interactive %.6f frame %d\n", MonotonicSeconds(), frame);
                }
                std::fflush(stdout);
            };
        code = loop.Run(options);
    }
    renderer.reset();
    platform.Shutdown();
    return code;
}
