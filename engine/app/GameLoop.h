// The frame loop every front end shares: platform events into input, one World tick, the scene and
// canvases gathered into a RenderFrame and drawn, pacing, and sleeping on the event queue while
// nothing moves. The desktop app, the offscreen demo and frame tests run it the same way.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"

namespace Engine {

struct GameLoopOptions {
    int maxFrames = 0;                 // 0: until quit
    std::filesystem::path screenshot;  // written after the last frame when set
    bool fixedStep = false;            // 1/60 s per frame whatever the clock says (offscreen runs)
    int targetFps = 60;
    int idleWaitMs = 250;              // longest sleep on the event queue when nothing animates
    int decorationFps = 30;            // the rate while only a looping decoration plays (0: full rate)
    std::function<void()> afterFrame;  // called after every frame (start-up timing marks, tools)
};

class GameLoop {
public:
    GameLoop(World& world, IPlatform& platform, IRenderer* renderer);
    ~GameLoop();

    // Adds canvases or overlays to each frame after the scene (the UI toolkit registers here).
    void AddFrameContributor(std::function<void(RenderFrame&)> contributor);
    // Called with every platform event before input sees it; return true to swallow it.
    void SetEventFilter(std::function<bool(const PlatformEvent&)> filter) { eventFilter = std::move(filter); }

    // Runs until quit or maxFrames; returns the process exit code.
    int Run(const GameLoopOptions& options);
    // One frame: events, tick, draw. False once the platform asked to quit.
    bool RunFrame(float dt);

    int FramesRendered() const { return framesRendered; }
    int FramesSlept() const { return framesSlept; }
    int FramesDecorated() const { return framesDecorated; }
    const RenderFrame& LastFrame() const { return lastFrame; }
    bool WriteScreenshot(const std::filesystem::path& file, std::string* error = nullptr);

private:
    bool PumpEvents();
    void Render();
    // Something moves, the player acts, or the picture changed since it was last drawn.
    bool IsMoving() const;

    World& world;
    IPlatform& platform;
    IRenderer* renderer;
    std::vector<std::function<void(RenderFrame&)>> contributors;
    std::function<bool(const PlatformEvent&)> eventFilter;
    EventSubscription renderHook;
    EventSubscription sceneChanged;
    RenderFrame lastFrame;
    // A frame is drawn only when something may look different: input arrived, something moved
    // in the last frame, the world changed, or the window changed. A resting game costs no drawing.
    bool needsRender = true;
    int framesRendered = 0;
    int framesSlept = 0;
    int framesDecorated = 0;
    unsigned long drawnChanges = 0;  // the world's change count when the last frame was drawn
    bool targetKept = false;         // the default framebuffer holds the frame shown last
    int wholeFramesToShow = 0;       // drawn and shown whole however little moved (resize, uncovering)
    bool quit = false;
};

}  // namespace Engine
