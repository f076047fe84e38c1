// The game's page: the browser platform and the GL renderer on the page's canvas, the same scenes as
// the desktop game, the sound on Web Audio, and one frame per browser animation frame. The runtime
// stays alive after main returns; the page (web/shell) shows the loading bar until the first frame
// is drawn, and the reason, with a way to start afresh, when the game cannot start or stops.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "apps/stackfold-web/Page.h"
#include "apps/stackfold/Scenes.h"
#include "engine/app/GameLoop.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/platform/web/WebPlatform.h"
#include "engine/render/Font.h"
#include "engine/render/gl/GlRenderer.h"
#include "game/installers/MainScene.h"
#include "utility/PlayerProgressHelper.h"

// clang-format off
EM_JS(void, stackfold_page_failed, (const char* why, int afresh), {
    if (Module["stackfoldFailed"]) Module["stackfoldFailed"](UTF8ToString(why), afresh !== 0);
});
EM_JS(void, stackfold_page_first_frame, (), {
    if (Module["stackfoldFirstFrame"]) Module["stackfoldFirstFrame"]();
});
// A moment of the start in the page's performance timeline ("stackfold NAME"), read by the benchmarks.
EM_JS(void, stackfold_page_mark, (const char* name), {
    if (typeof performance !== "undefined" && performance.mark) performance.mark("stackfold " + UTF8ToString(name));
});
EM_JS(void, stackfold_page_interactive, (), {
    if (Module["stackfoldInteractive"]) Module["stackfoldInteractive"]();
});
// clang-format on

namespace {

// What the game loop draws with: the renderer of the current WebGL context, which is made anew
// when the browser gives a lost context back.
class PageRenderer final : public Engine::IRenderer {
public:
    std::unique_ptr<Engine::GlRenderer> current;

    void Render(const Engine::RenderFrame& frame) override {
        if (current) current->Render(frame);
    }
    Engine::Image ReadPixels() override { return current ? current->ReadPixels() : Engine::Image(); }
    Engine::TextureId CreateTexture(const Engine::Image& image) override {
        return current ? current->CreateTexture(image) : Engine::TextureId();
    }
    const Engine::RendererStats& Stats() const override { return current ? current->Stats() : none; }
    void SetTargetKept(bool kept) override {
        if (current) current->SetTargetKept(kept);
    }
    void ForgetLastFrame() override {
        if (current) current->ForgetLastFrame();
    }
    Engine::FrameDamage ScreenChange() const override {
        return current ? current->ScreenChange() : Engine::FrameDamage();
    }

private:
    Engine::RendererStats none;
};

struct Page {
    Engine::WebPlatform platform;
    Engine::WebAudioBackend audio;
    PageRenderer renderer;
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::GameLoop> loop;
    double lastFrame = 0;
    bool firstFrameReported = false;
    bool interactiveReported = false;
    bool drawingPaused = false;  // the context is lost: no frames until it is back
};

Page* page = nullptr;

// The page shows the reason; `afresh` offers to set aside what the data folder holds and start again.
void ReportFailure(const std::string& what, bool afresh = false) {
    std::fprintf(stderr, "stackfold: %s\n", what.c_str());
    stackfold_page_failed(what.c_str(), afresh ? 1 : 0);
}

std::unique_ptr<Engine::GlRenderer> MakeRenderer(std::string& error) {
    Engine::GlRendererConfig config;
    config.target = Engine::ShaderTargetFor(page->platform.Graphics());
    return Engine::GlRenderer::Create(config, error);
}

// Lost: the old renderer goes while the context is away (its deletions are no-ops then). Back: a
// new one makes every program, texture, atlas and buffer again and the scene is drawn as it was.
bool FollowContext(Page& p) {
    if (p.platform.ContextLost()) {
        if (!p.drawingPaused) {
            p.drawingPaused = true;
            p.renderer.current.reset();
        }
        return false;
    }
    if (p.platform.TakeContextRestored()) {
        std::string error;
        p.renderer.current = MakeRenderer(error);
        if (!p.renderer.current) {
            ReportFailure("The game cannot draw again after the browser restored its graphics: " + error);
            emscripten_cancel_main_loop();
            return false;
        }
        p.drawingPaused = false;
        Engine::Application::NotifyPause(false);
        p.lastFrame = p.platform.TimeSeconds();
    }
    return !p.drawingPaused;
}

void Frame() {
    Page& p = *page;
    if (!FollowContext(p)) return;
    const double now = p.platform.TimeSeconds();
    // A page that was in the background resumes with one short frame, not one long jump.
    const float dt = static_cast<float>(std::min(now - p.lastFrame, 0.1));
    p.lastFrame = now;
    if (!p.firstFrameReported) stackfold_page_mark("frame begins");
    try {
        p.loop->RunFrame(dt);
    } catch (const std::exception& error) {
        // The page cannot go on from here: it says why, and the player can start afresh.
        ReportFailure(std::string("The game stopped: ") + error.what(), true);
        emscripten_cancel_main_loop();
        return;
    }
    if (!p.firstFrameReported && p.loop->FramesRendered() > 0) {
        p.firstFrameReported = true;
        stackfold_page_first_frame();
    }
    if (p.firstFrameReported && !p.interactiveReported && Stackfold::App::GameIsInteractive(*p.world)) {
        p.interactiveReported = true;
        stackfold_page_interactive();
    }
}

// The first free "<name>.bad-N" beside `path`.
std::filesystem::path FreeBadName(const std::filesystem::path& path) {
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = path;
        candidate += ".bad-" + std::to_string(n);
        std::error_code error;
        if (!std::filesystem::exists(candidate, error) && !error) return candidate;
    }
}

}  // namespace

const Engine::WebAudioBackend& Stackfold::App::PageAudio() {
    return page->audio;
}

// The page's "Start afresh": every entry of the data folder that a start reads is set aside as
// "<name>.bad-N" (kept, not deleted: the player's old progress can still be looked at), so the next
// start finds a new player's folder. Answers how many entries were set aside, -1 when one could not.
extern "C" EMSCRIPTEN_KEEPALIVE int stackfold_web_start_afresh() {
    const std::filesystem::path folder = Engine::Application::PersistentDataPath();
    std::error_code error;
    int moved = 0;
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().filename().string().find(".bad-") == std::string::npos)
            entries.push_back(entry.path());
    if (error) return -1;
    for (const std::filesystem::path& entry : entries) {
        const std::filesystem::path aside = FreeBadName(entry);
        std::filesystem::rename(entry, aside, error);
        if (error) return -1;
        Engine::Debug::LogWarning("Starting afresh: " + entry.string() + " was set aside as " +
                                  aside.string());
        ++moved;
    }
    return moved;
}

Engine::Container* Stackfold::App::PageGame() {
    // The page is the composition root: the console may build the Main scene again, so the
    // container is looked up each time.
    return Stackfold::MainSceneContainer();
}

int main() {
    stackfold_page_mark("main");
    Engine::Debug::SetMainThread();
    page = new Page();  // lives as long as the page
    if (std::string error = page->platform.Init(); !error.empty()) {
        ReportFailure("The game cannot start the page: " + error);
        return 1;
    }
    Engine::Application::SetPersistentDataPath(page->platform.PersistentDataPath());
    Engine::Application::SetAssetsPath("/assets");
    // The glyph atlases come made with the page when it was built with them (web/bake_fonts.cpp).
    if (std::error_code missing; std::filesystem::is_directory("/baked-fonts", missing))
        Engine::FontLibrary::SetCacheFolder("/baked-fonts");
    // Without Web Audio the game plays on silently, with this one warning.
    if (!Engine::Audio::Start(&page->audio))
        Engine::Debug::LogWarning("The game plays without sound: " + page->audio.LastError());

    stackfold_page_mark("platform");
    std::string error;
    page->renderer.current = MakeRenderer(error);
    if (!page->renderer.current) {
        ReportFailure("The game cannot start the renderer: " + error);
        return 1;
    }
    stackfold_page_mark("renderer");
    try {
        page->world = std::make_unique<Engine::World>();
        Stackfold::App::RegisterScenes(*page->world);
        page->loop = std::make_unique<Engine::GameLoop>(*page->world, page->platform, &page->renderer);
        Stackfold::App::ConnectFrontEnd(*page->world, *page->loop, page->platform);
        page->world->LoadScene("Main");
    } catch (const std::exception& failure) {
        // A bad entry in the data folder stays there across reloads: the page offers to set it aside.
        ReportFailure(std::string("The game cannot start: ") + failure.what(), true);
        return 1;
    }
    stackfold_page_mark("scene");
    page->lastFrame = page->platform.TimeSeconds();
    emscripten_set_main_loop(&Frame, 0, false);
    return 0;
}
