// The game's executable: opens the window (or the offscreen driver with --headless) and the sound,
// builds the chosen scene and runs the shared frame loop. `stackfold --help` lists the options.
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/stackfold/Scenes.h"
#include "configuration/AssetsPath.h"
#include "configuration/Configuration.h"
#include "configuration/GameplayConfiguration.h"
#include "engine/app/GameLoop.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/platform/sdl/QuitSignals.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Font.h"
#include "engine/render/gl/GlRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/LevelFileWatch.h"
#include "game/core/LevelManager.h"
#include "utility/PlayerProgress.h"
#include "utility/PlayerProgressHelper.h"

namespace {

constexpr const char* Usage =
    "usage: stackfold [options]\n"
    "  --scene NAME         open this scene instead of the game (see --list-scenes)\n"
    "  --list-scenes        print the scene names and exit\n"
    "  --headless           no window: SDL's offscreen video and dummy audio drivers\n"
    "  --frames N           stop after N frames\n"
    "  --screenshot FILE    write the last frame as a PNG (120 frames unless --frames says)\n"
    "  --data-dir DIR       keep progress and console files in DIR (also --data-path)\n"
    "  --width N            window width (540)\n"
    "  --height N           window height (960)\n"
    "  --fps N              frame rate (60)\n"
    "  --vsync              wait for the display's refresh\n"
    "  --report-start       print when the first frame and the first interactive frame were shown\n"
    "  --developer          the developer console: its gear over the game and its scene\n"
    "  --level FILE         play this level file, and play it afresh each time it is saved; the\n"
    "                       progress is kept in a designer folder of its own (--data-dir aside)\n"
    "  --progress N         with --level: play it as the player's level number N (1 unless given)\n"
    "  --help               print this and exit\n";

// Stops the output before the back end it feeds goes, on every way out of main.
struct AudioSession {
    // A failed start is only recorded in `started`; the object still exists and its destructor
    // still calls Stop.
    explicit AudioSession(Engine::AudioBackend& backend) { started = Engine::Audio::Start(&backend); }
    ~AudioSession() { Engine::Audio::Stop(); }
    // Not copyable, because the destructor of a copy would stop the output while the first session
    // is still in use.
    AudioSession(const AudioSession&) = delete;
    AudioSession& operator=(const AudioSession&) = delete;
    bool started = false;
};

struct Arguments {
    std::string scene;  // empty: the game, or the engine demo until the game is registered
    std::string screenshot;
    std::string dataDir;
    std::string levelFile;  // a designer's level file played instead of the level list
    int progress = -1;      // with levelFile: the progress number it is played at
    int frames = 0;
    bool headless = false;
    bool listScenes = false;
    bool reportStart = false;
    bool help = false;
    bool developer = false;  // the developer console (always there in a developer build)
};

// Seconds on the monotonic clock, which the benchmark that started this process reads too.
double MonotonicSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    // Joins whole seconds and nanoseconds: 12 s and 500000000 ns give 12.5.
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
        else if (arg == "--level")
            args.levelFile = value("a level file");
        else if (arg == "--progress") {
            std::string n = value("a level number");
            char* end = nullptr;
            long number = std::strtol(n.c_str(), &end, 10);
            if (n.empty() || *end || number < 0 || number > 100000) {
                if (error.empty()) error = "--progress needs a level number, got '" + n + "'";
            } else {
                args.progress = static_cast<int>(number);
            }
        } else if (arg == "--data-dir" || arg == "--data-path")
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
        else if (arg == "--help" || arg == "-h")
            args.help = true;
        else if (arg == "--width" || arg == "--height" || arg == "--fps")
            ++i;  // read by the platform
        else if (arg == "--vsync") {
        } else {
            error = "unknown option '" + arg + "'";
        }
        if (!error.empty()) return false;
    }
    if (!args.screenshot.empty() && args.frames == 0) args.frames = 120;
    if (args.progress >= 0 && args.levelFile.empty()) {
        error = "--progress goes with --level";
        return false;
    }
    return true;
}

// Empty when the folder is there (or could be made) and is a folder.
std::string DataFolderProblem(const std::filesystem::path& folder) {
    // The error_code overloads report a failure as a value instead of throwing, so main can print
    // it with the folder's name. A folder that already exists is not an error.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return error.message();
    if (!std::filesystem::is_directory(folder, error)) return "it is not a folder";
    return {};
}

// The shipped gameplay configuration's MergeCount (the built-in one when it does not load: the
// game then says why as it starts).
int GameMergeCount() {
    try {
        const auto asset = Stackfold::Configuration::Load("GameplayConfiguration", Stackfold::AssetsPath());
        if (const auto* gameplay = dynamic_cast<const Stackfold::GameplayConfiguration*>(asset.get()))
            return gameplay->MergeCount;
    } catch (const std::exception&) {
    }
    return Stackfold::GameplayConfiguration().MergeCount;
}

// A start the game refuses: the one line on stderr, and in a message box for a player who started
// it from a desktop and would otherwise see only a window that closes.
int Refuse(const Arguments& args, const std::string& line, int code = 1) {
    std::fprintf(stderr, "stackfold: %s\n", line.c_str());
    if (!args.headless) Engine::SdlPlatform::ShowErrorBox("Stackfold cannot start", line);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    std::string error;
    if (!Parse(argc, argv, args, error)) {
        std::fprintf(stderr, "stackfold: %s\n%s", error.c_str(), Usage);
        return 2;
    }
    if (args.help) {
        std::fputs(Usage, stdout);
        return 0;
    }
    Engine::Debug::SetMainThread();
    // Start-up phases on the clock the benchmark reads; it takes first-frame and interactive, the
    // rest show where the start goes.
    auto mark = [&](const char* phase) {
        if (!args.reportStart) return;
        std::printf("mark %s %.6f\n", phase, MonotonicSeconds());
        std::fflush(stdout);
    };
    mark("main");

    // A level file that cannot be played stops the start with its problem, before any window opens.
    std::unique_ptr<Stackfold::LevelFileWatch> levelFile;
    if (!args.levelFile.empty()) {
        levelFile = std::make_unique<Stackfold::LevelFileWatch>(args.levelFile, GameMergeCount());
        if (!levelFile->Load()) return Refuse(args, levelFile->Problem(), 2);
    }

    Engine::PlatformConfig config = Engine::PlatformConfig::FromArgs(argc, argv);
    config.headless = args.headless;
    config.dataPathOverride = args.dataDir;
    std::filesystem::path dataFolder = Engine::SdlPlatform::DataPathFor(config);
    // A designer's run leaves the player's progress alone.
    if (levelFile && args.dataDir.empty()) dataFolder /= "level-designer";
    if (std::string problem = DataFolderProblem(dataFolder); !problem.empty())
        return Refuse(args, "the data folder " + dataFolder.string() + " cannot be used: " + problem);
    Engine::Application::SetPersistentDataPath(dataFolder);
    // Level 0 is the tutorial, whose scripted dock would hide the level's own stacks: a designer's
    // level plays at level 1 unless --progress says otherwise (a lesson level at its unlock level).
    if (levelFile && (args.progress >= 0 ||
                      !std::filesystem::exists(Utility::PlayerProgressHelper::SaveFilePath(dataFolder)))) {
        Utility::PlayerProgress progress;
        progress.Level.SetValue(args.progress >= 0 ? args.progress : 1);
        Utility::PlayerProgressHelper::SavePlayerProgress(&progress, dataFolder);
    }
    // Glyph and icon atlases are made on the first start and read back on every later one.
    Engine::FontLibrary::SetCacheFolder(dataFolder / "cache");
    // The icons and the glyph atlases are made on other threads while the window opens.
    std::shared_ptr<Engine::GlRendererPictures> pictures =
        Engine::GlRenderer::PreparePictures(dataFolder / "cache");

    // A signal ends even a start or a frame that takes long; between frames the loop saves first.
    Engine::QuitSignals::Install();
    Engine::SdlPlatform platform;
    if (auto started = platform.Init(config); !started)
        return Refuse(args, "cannot start the display: " + started.error);
    mark("window");
    // Without a sound device the game plays on silently.
    Engine::SdlAudioBackend audioBackend(args.headless ? "dummy" : "");
    AudioSession audio(audioBackend);
    if (!audio.started) std::fprintf(stderr, "stackfold: no sound: %s\n", audioBackend.LastError().c_str());
    mark("audio");

    Engine::GlRendererConfig rendererConfig;
    // Like the glyph atlases, the linked shader programs are kept for the next start.
    rendererConfig.programCacheFolder = dataFolder / "cache";
    rendererConfig.target = Engine::ShaderTargetFor(platform.Graphics());
    auto renderer = Engine::GlRenderer::Create(rendererConfig, error, std::move(pictures));
    if (!renderer) return Refuse(args, "cannot start the renderer: " + error);
    mark("renderer");

    int code = 0;
    {
        Engine::World world;
        const std::vector<std::string> scenes =
            Stackfold::App::RegisterScenes(world, args.developer, levelFile.get());
        if (args.listScenes) {
            for (const std::string& name : scenes) std::printf("%s\n", name.c_str());
            return 0;
        }
        if (args.scene.empty()) args.scene = world.HasScene("Main") ? "Main" : "engine-demo";
        if (!world.HasScene(args.scene)) {
            std::fprintf(stderr, "stackfold: no scene named '%s' (try --list-scenes)\n", args.scene.c_str());
            return 2;
        }
        Engine::GameLoop loop(world, platform, renderer.get());
        Stackfold::App::ConnectFrontEnd(world, loop, platform);
        try {
            world.LoadScene(args.scene);
            mark("scene");
        } catch (const std::exception& error) {
            // Named file, field and value are in the text; the log capture keeps it as well.
            const std::string line = std::string("The game cannot start: ") + error.what();
            Engine::Debug::LogError(line);
            if (!args.headless) Engine::SdlPlatform::ShowErrorBox("Stackfold cannot start", line);
            code = 1;
        }
        if (code == 0) {
            Engine::GameLoopOptions options;
            options.maxFrames = args.frames;
            options.screenshot = args.screenshot;
            options.fixedStep = args.headless;
            bool firstFrameMarked = false, interactiveMarked = false;
            int frame = 0;
            if (levelFile)
                // A few looks a second at the file's write time cost nothing beside a frame.
                options.afterFrame = [&] {
                    if (++frame % 20 != 0) return;
                    auto* game = world.FindObjectOfType<Stackfold::GameManager>();
                    auto* levels = world.FindObjectOfType<Stackfold::LevelManager>();
                    if (game && levels) levelFile->Poll(*levels, *game);
                };
            else if (args.reportStart)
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
        Engine::QuitSignals::Finished();
    }
    renderer.reset();
    Engine::Audio::Stop();
    platform.Shutdown();
    return code;
}
