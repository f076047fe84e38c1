// The browser platform on emscripten's html5 API: the page's canvas at the device pixel ratio with a
// WebGL2 context, touch and mouse as the one pointer, keys for the console, safe-area insets, pausing
// on a hidden page, and the browser's haptics, share sheet and storage. This header is free of
// emscripten; the page's main loop drives frames through emscripten_set_main_loop.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/Platform.h"

namespace Engine {

class WebPlatform final : public IPlatform {
public:
    WebPlatform();
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // Sizes the canvas, creates the WebGL2 context and makes it current, installs the event
    // callbacks and the haptics and share back ends. Empty on success, else why it failed.
    std::string Init(const std::string& canvasSelector = "#canvas");

    bool PollEvent(PlatformEvent& out) override;
    // The browser owns the loop: never sleeps, only says whether an event is waiting.
    bool WaitForEvent(int timeoutMs) override;
    void SwapBuffers() override {}  // the browser shows the canvas when the frame callback returns

    glm::ivec2 WindowSize() const override;
    glm::ivec2 DrawableSize() const override;
    GraphicsApi Graphics() const override { return GraphicsApi::GLES30; }
    bool IsHeadless() const override { return false; }
    std::string PersistentDataPath() const override;
    int DisplayRefreshRate() const override;
    PixelRect SafeArea() const override;
    std::string DeviceModel() const override;
    double TimeSeconds() const override;
    // The first frame after the context came back is drawn and shown whole.
    bool TakeExposed() override;

    // The browser took the WebGL context away (a background tab, a GPU reset); every GL object of
    // it is gone. While lost the page draws nothing and the platform passes no pointer input on.
    bool ContextLost() const;
    // True once after the browser gave the context back, empty: everything drawn with has to be made
    // again (the page makes a new renderer).
    bool TakeContextRestored();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
