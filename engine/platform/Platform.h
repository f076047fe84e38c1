// The platform seam: window, GL context, events and device services behind one interface.
// SdlPlatform (desktop and offscreen) and NullPlatform (tests, no window) implement it; the frame loop
// and the engine services (Application, SystemInfo, input) only see this header.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/platform/PlatformEvents.h"
#include "engine/render/PixelRect.h"

namespace Engine {

// Which GL the platform's context speaks; the GL renderer picks its shader version from it.
enum class GraphicsApi { None, DesktopGL33, GLES30 };

class IPlatform {
public:
    virtual ~IPlatform() = default;

    // Takes the next pending event; false when there is none.
    virtual bool PollEvent(PlatformEvent& out) = 0;
    // Sleeps until an event arrives or timeoutMs passes; true when an event is ready for PollEvent.
    virtual bool WaitForEvent(int timeoutMs) = 0;
    // Shows the frame the renderer drew into the default framebuffer.
    virtual void SwapBuffers() = 0;
    // Shows only `part` (drawable pixels, origin top-left) of the default framebuffer and keeps that
    // framebuffer as it is, so that the next frame need only draw what changes. False where the
    // platform cannot; SwapBuffers then shows the frame.
    virtual bool PresentPart(const PixelRect& /*part*/) { return false; }
    // True once after the window system lost what the window showed (it was uncovered): the next
    // frame must be drawn and shown whole.
    virtual bool TakeExposed() { return false; }

    virtual glm::ivec2 WindowSize() const = 0;    // window coordinates
    virtual glm::ivec2 DrawableSize() const = 0;  // pixels the renderer draws
    float PixelScale() const {
        const glm::ivec2 w = WindowSize();
        return w.x > 0 ? static_cast<float>(DrawableSize().x) / static_cast<float>(w.x) : 1.0f;
    }

    virtual GraphicsApi Graphics() const = 0;
    virtual bool IsHeadless() const = 0;

    // The persistent data folder, without a trailing slash ("…/Stackfold" + "/vornpp").
    virtual std::string PersistentDataPath() const = 0;
    virtual int DisplayRefreshRate() const = 0;  // Hz; 60 when the display does not say
    virtual PixelRect SafeArea() const = 0;      // drawable pixels; the whole window on desktop
    virtual std::string DeviceModel() const = 0;

    virtual void StartTextInput() {}
    virtual void StopTextInput() {}

    // Seconds since the platform started, from a monotonic clock.
    virtual double TimeSeconds() const = 0;
};

}  // namespace Engine
