// The game's page: the browser platform and the GL renderer on the page's canvas, the same scenes as
// the desktop game, the sound on Web Audio, and one frame per browser animation frame. The runtime
// stays alive after main returns; the page (web/shell) shows the loading bar until the first frame
// is drawn.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "apps/stackfold-web/Page.h"
#include "apps/stackfold/Scenes.h"
#include "engine/app/GameLoop.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/platform/web/WebPlatform.h"
#include "engine/render/gl/GlRenderer.h"
#include "game/installers/MainScene.h"

// clang-format off
EM_JS(void, stackfold_page_failed, (const char* why), {
    if (Module["stackfoldFailed"]) Module["stackfoldFailed"](UTF8ToString(why));
});
EM_JS(void, stackfold_page_first_frame, (), {
    if (Module["stackfoldFirstFrame"]) Module["stackfoldFirstFrame"]();
});
// clang-format on

namespace {

struct Page {
    Engine::WebPlatform platform;
    Engine::WebAudioBackend audio;
    std::unique_ptr<Engine::GlRenderer> renderer;
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::GameLoop> loop;
    double lastFrame = 0;
    bool firstFrameReported = false;
};

Page* page = nullptr;

void ReportFailure(const std::string& what) {
    std::fprintf(stderr, "stackfold: %s\n", what.c_str());
    stackfold_page_failed(what.c_str());
}

void Frame() {
    Page& p = *page;
    const double now = p.platform.TimeSeconds();
    // A page that was in the background resumes with one short frame, not one long jump.
    const float dt = static_cast<float>(std::min(now - p.lastFrame, 0.1));
    p.lastFrame = now;
    p.loop->RunFrame(dt);
    if (!p.firstFrameReported && p.loop->FramesRendered() > 0) {
        p.firstFrameReported = true;
        stackfold_page_first_frame();
    }
}

}  // namespace

const Engine::WebAudioBackend& Stackfold::App::PageAudio() {
    return page->audio;
}

Engine::Container* Stackfold::App::PageGame() {
    // The page is the composition root: the console may build the Main scene again, so the
    // container is looked up each time.
    return Stackfold::MainSceneContainer();
}

int main() {
    Engine::Debug::SetMainThread();
    page = new Page();  // lives as long as the page
    if (std::string error = page->platform.Init(); !error.empty()) {
        ReportFailure("cannot start the page: " + error);
        return 1;
    }
    Engine::Application::SetPersistentDataPath(page->platform.PersistentDataPath());
    Engine::Application::SetAssetsPath("/assets");
    // Without Web Audio the game plays on silently, with this one warning.
    if (!Engine::Audio::Start(&page->audio))
        Engine::Debug::LogWarning("The game plays without sound: " + page->audio.LastError());

    std::string error;
    Engine::GlRendererConfig rendererConfig;
    rendererConfig.target = Engine::ShaderTarget::GLES30;
    page->renderer = Engine::GlRenderer::Create(rendererConfig, error);
    if (!page->renderer) {
        ReportFailure("cannot start the renderer: " + error);
        return 1;
    }
    page->world = std::make_unique<Engine::World>();
    Stackfold::App::RegisterScenes(*page->world);
    page->loop = std::make_unique<Engine::GameLoop>(*page->world, page->platform, page->renderer.get());
    Stackfold::App::ConnectFrontEnd(*page->world, *page->loop, page->platform);
    page->world->LoadScene("Main");
    page->lastFrame = page->platform.TimeSeconds();
    emscripten_set_main_loop(&Frame, 0, false);
    return 0;
}
