// The desktop platform on SDL2: a portrait window (or SDL's offscreen driver with --headless) with an
// OpenGL 3.3 core context (GLES 3.0 as a fallback), the event pump and the device services.
// Also installs the SDL haptics and share back ends while it runs. This header is SDL-free.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/platform/PlatformConfig.h"

namespace Engine {

struct PlatformInitResult {
    bool ok = false;
    std::string error;  // why the platform could not start, in words a user can act on
    explicit operator bool() const { return ok; }
};

class SdlPlatform final : public IPlatform {
public:
    SdlPlatform();
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Creates the window and makes its GL context current. Destroy renderers before the platform.
    PlatformInitResult Init(const PlatformConfig& config);
    // The persistent data folder Init will use for `config` (made if missing): the override, else
    // STACKFOLD_DATA_PATH, else SDL's preference folder. Needs no window, so a program can start
    // work that reads the folder before it opens one.
    static std::string DataPathFor(const PlatformConfig& config);
    // Where the game keeps what it makes once and reads on later starts (glyph and icon atlases,
    // linked programs): a folder of the data folder. The tools read and fill the same one.
    static std::filesystem::path CacheFolderFor(const PlatformConfig& config);
    void Shutdown();
    bool IsRunning() const;
    // Shows the player a line the game cannot go on without in the system's message box (on top of
    // the window, or alone before it opens). Nothing where no box can show: the offscreen and
    // dummy video drivers (tests, headless runs).
    static void ShowErrorBox(const std::string& title, const std::string& text);

    bool PollEvent(PlatformEvent& out) override;
    bool WaitForEvent(int timeoutMs) override;
    void SwapBuffers() override;
    bool PresentPart(const PixelRect& part) override;
    bool TakeExposed() override;

    glm::ivec2 WindowSize() const override;
    glm::ivec2 DrawableSize() const override;
    GraphicsApi Graphics() const override;
    bool IsHeadless() const override;
    std::string PersistentDataPath() const override;
    int DisplayRefreshRate() const override;
    PixelRect SafeArea() const override;
    std::string DeviceModel() const override;
    void StartTextInput() override;
    void StopTextInput() override;
    double TimeSeconds() const override;

    const PlatformConfig& Config() const;
    std::string VideoDriver() const;
    bool HasHapticDevice() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
