// The thumbnail: the Main scene on SDL's offscreen driver, a second and a half of frames, a screenshot.
#include "apps/stackfold-levels/LevelThumbnail.h"

#include <unistd.h>

#include <memory>

#include "apps/ToolCache.h"
#include "configuration/LevelSO.h"
#include "engine/app/GameLoop.h"
#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/UiRenderer.h"
#include "game/core/LevelManager.h"
#include "game/installers/MainScene.h"
#include "game/sim/GameSession.h"
#include "utility/PlayerProgressHelper.h"

namespace Stackfold::Tools {

namespace {

// Long enough for the level to start and the dock's stacks to finish growing in.
constexpr int SettleFrames = 90;

// The player's own files are never touched: the game reads and writes a folder of its own.
class ScratchFolder {
public:
    // The process id keeps two runs at the same time apart. A folder left by an earlier process
    // with the same id is emptied first, so its saved progress can't leak into this picture.
    ScratchFolder()
        : path(std::filesystem::temp_directory_path() / ("stackfold-show-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    // The error_code overload is used because a throw from a destructor would end the program; a
    // folder that can't be removed is simply left.
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    const std::filesystem::path path;
};

}  // namespace

int WriteThumbnail(const ThumbnailRequest& request, std::string& error) {
    std::unique_ptr<LevelSO> level;
    if (request.levelFile) level = std::make_unique<LevelSO>(LevelSO::Load(*request.levelFile));

    ScratchFolder data;
    Utility::PlayerProgress progress;
    progress.Level.SetValue(request.progressLevel);
    Utility::PlayerProgressHelper::SavePlayerProgress(&progress, data.path);

    Engine::PlatformConfig config;
    config.headless = true;
    config.width = request.width;
    config.height = request.height;
    config.dataPathOverride = data.path.string();
    Engine::SdlPlatform platform;
    if (auto started = platform.Init(config); !started) {
        error = "cannot start the offscreen display: " + started.error;
        return 1;
    }
    Engine::Application::SetPersistentDataPath(data.path);
    Engine::PlayerPrefs::Reload();
    Engine::GlRendererConfig rendererConfig;
    rendererConfig.target = Engine::ShaderTargetFor(platform.Graphics());
    rendererConfig.programCacheFolder = GameCacheFolder();
    auto renderer = Engine::GlRenderer::Create(rendererConfig, error);
    if (!renderer) {
        platform.Shutdown();
        error = "cannot start the renderer: " + error;
        return 1;
    }

    int code = 0;
    {
        // The loop sizes the screen, so it starts before the scene is built, and it ends first.
        std::unique_ptr<Engine::GameLoop> loop;
        GameSession session(UnattendedSceneOptions(), [&](Engine::World& world) {
            loop = std::make_unique<Engine::GameLoop>(world, platform, renderer.get());
            loop->AddFrameContributor(
                [&world](Engine::RenderFrame& frame) { Engine::UI::UiRenderer::Collect(world, frame); });
        });
        if (level) session.SetLevel(*level);

        Engine::GameLoopOptions loopOptions;
        loopOptions.maxFrames = SettleFrames;
        loopOptions.screenshot = request.png;
        loopOptions.fixedStep = true;
        code = loop->Run(loopOptions);
        loop.reset();
    }
    renderer.reset();
    platform.Shutdown();
    if (code != 0) error = "the frame loop failed";
    return code == 0 ? 0 : 1;
}

}  // namespace Stackfold::Tools
