// The shared frame loop: events, tick, render, pace, and idle sleep.
#include "engine/app/GameLoop.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/render/ImageIO.h"
#include "engine/render/scene/SceneRenderer.h"

namespace Engine {

GameLoop::GameLoop(World& w, IPlatform& p, IRenderer* r) : world(w), platform(p), renderer(r) {
    glm::ivec2 size = platform.DrawableSize();
    Screen::Set(size.x, size.y, platform.SafeArea());
    Screen::refreshRate = platform.DisplayRefreshRate();
    renderHook = world.AddFrameHook(FramePhase::Render, [this] { Render(); });
    sceneChanged = world.ActiveSceneChanged.Subscribe([this](Scene, Scene) { needsRender = true; });
}

GameLoop::~GameLoop() = default;

void GameLoop::AddFrameContributor(std::function<void(RenderFrame&)> contributor) {
    contributors.push_back(std::move(contributor));
}

bool GameLoop::PumpEvents() {
    PlatformEvent event;
    bool any = false;
    while (platform.PollEvent(event)) {
        any = true;
        if (std::holds_alternative<QuitRequestedEvent>(event)) {
            quit = true;
            continue;
        }
        if (auto* resized = std::get_if<WindowResizedEvent>(&event)) {
            Screen::Set(resized->drawableSize.x, resized->drawableSize.y, platform.SafeArea());
            // The window system hands the driver the window's new buffer a frame late: the frame
            // after the one drawn at the new size is drawn and shown whole as well.
            wholeFramesToShow = 2;
        }
        if (std::holds_alternative<AppPausedEvent>(event)) Application::NotifyPause(true);
        if (std::holds_alternative<AppResumedEvent>(event)) Application::NotifyPause(false);
        if (eventFilter && eventFilter(event)) continue;
        Input::Feed(event);
    }
    return any;
}

bool GameLoop::RunFrame(float dt) {
    if (PumpEvents()) needsRender = true;
    if (platform.TakeExposed()) wholeFramesToShow = std::max(wholeFramesToShow, 1);
    if (quit || Application::QuitRequested()) return false;
    glm::ivec2 size = platform.DrawableSize();
    Screen::Set(size.x, size.y, platform.SafeArea());
    world.Tick(dt);
    // What moved this frame still has to be shown next frame, where it comes to rest; what changed
    // after this frame was drawn (deferred destruction) is shown next frame.
    needsRender = IsMoving() || world.IsDecorating();
    // At rest (a decoration may play): the renderer readies what the player's next touch will need.
    if (renderer && !IsMoving()) renderer->PrepareWhileIdle();
    return !quit && !Application::QuitRequested();
}

bool GameLoop::IsMoving() const {
    return world.IsAnimating() || Input::IsBusy() || world.ChangeCount() != drawnChanges;
}

void GameLoop::Render() {
    const bool whole = wholeFramesToShow > 0;
    if (!renderer || (!whole && !needsRender && world.ChangeCount() == drawnChanges)) return;
    if (whole) {
        --wholeFramesToShow;
        renderer->ForgetLastFrame();
    }
    drawnChanges = world.ChangeCount();
    RenderFrame frame;
    glm::ivec2 size = platform.DrawableSize();
    SceneRenderer::Collect(world, size, frame);
    for (auto& contribute : contributors) contribute(frame);
    renderer->SetTargetKept(targetKept);
    renderer->Render(frame);
    // A small change is shown by itself where the platform can, which keeps the default framebuffer
    // for the next frame; a frame that changed nothing on screen is not shown again.
    const FrameDamage change = renderer->ScreenChange();
    if (!change.Nothing()) {
        targetKept = !change.whole && platform.PresentPart(change.rect);
        if (!targetKept) platform.SwapBuffers();
    }
    lastFrame = std::move(frame);
    ++framesRendered;
}

int GameLoop::Run(const GameLoopOptions& options) {
    FramePacer pacer(options.fixedStep ? 0 : options.targetFps);
    double last = platform.TimeSeconds();
    int frames = 0;
    int code = 0;
    while (true) {
        double now = platform.TimeSeconds();
        float dt = options.fixedStep ? 1.0f / 60 : static_cast<float>(now - last);
        last = now;
        // The scene's own code is guarded frame by frame; what still escapes (a scene that cannot
        // be built) ends the run with a message rather than an abort.
        bool goOn = false;
        try {
            goOn = RunFrame(dt);
        } catch (const std::exception& error) {
            Debug::LogError(std::string("The game cannot go on: ") + error.what());
            code = 1;
        }
        if (!goOn) break;
        if (options.afterFrame) options.afterFrame();
        if (options.maxFrames > 0 && ++frames >= options.maxFrames) break;
        if (options.fixedStep) continue;
        if (Time::targetFrameRate > 0 && Time::targetFrameRate != pacer.TargetFps())
            pacer.SetTargetFps(Time::targetFrameRate);
        if (IsMoving() || wholeFramesToShow > 0) {
            pacer.WaitForNextFrame();
        } else if (world.IsDecorating() && options.decorationFps > 0) {
            // Only a looping decoration plays: its next frame is due a reduced-rate period after
            // this one began, unless the player does something first.
            const double due = now + 1.0 / options.decorationFps;
            const double wait = due - platform.TimeSeconds();
            if (wait > 0) platform.WaitForEvent(static_cast<int>(wait * 1000.0 + 0.5));
            ++framesDecorated;
        } else {
            // A puzzle at rest draws nothing: sleep until the player does something.
            ++framesSlept;
            platform.WaitForEvent(options.idleWaitMs);
            last = platform.TimeSeconds() - 1.0 / 60;
        }
    }
    try {
        Application::NotifyQuitting();
    } catch (const std::exception& error) {
        Debug::LogError(std::string("Quitting failed: ") + error.what());
        code = 1;
    }
    if (!options.screenshot.empty()) {
        std::string error;
        if (!WriteScreenshot(options.screenshot, &error)) {
            Debug::LogError("Screenshot failed: " + error);
            return 1;
        }
        Debug::Log("Screenshot written to " + options.screenshot.string());
    }
    return code;
}

bool GameLoop::WriteScreenshot(const std::filesystem::path& file, std::string* error) {
    if (!renderer) {
        if (error) *error = "no renderer";
        return false;
    }
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::string problem = WritePng(file.string(), renderer->ReadPixels());
    if (error) *error = problem;
    return problem.empty();
}

}  // namespace Engine
