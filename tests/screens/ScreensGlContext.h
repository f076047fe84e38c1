// One offscreen window, GL context and renderer for the screenshot tests. Where no GL context can
// be had, Get() returns nullptr and SkipReason() says why, for GTEST_SKIP.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/gl/GlRenderer.h"

namespace Stackfold::Testing {

// Starts a headless platform and an offscreen GL renderer on first use and shares that one pair
// with every later caller. Get() runs the constructor once; a failed start is not retried, but
// leaves the renderer null and its cause in Reason(). Platform() and Renderer() are meant to be
// called through a pointer that Get() returned non-null.
class ScreensGlContext {
public:
    static ScreensGlContext* Get() {
        static ScreensGlContext context;
        return context.renderer ? &context : nullptr;
    }
    static const std::string& SkipReason() {
        // Forces the one start attempt, so the reason is filled in even if nobody called Get()
        // before.
        Get();
        return Reason();
    }

    Engine::SdlPlatform& Platform() { return platform; }
    Engine::GlRenderer& Renderer() { return *renderer; }

private:
    ScreensGlContext() {
        Engine::PlatformConfig config;
        config.headless = true;
        config.width = 540;
        config.height = 960;
        config.dataPathOverride =
            (std::filesystem::temp_directory_path() / "stackfold-screens-tests").string();
        const Engine::PlatformInitResult result = platform.Init(config);
        if (!result) {
            Reason() = "no GL context here: " + result.error;
            return;
        }
        Engine::GlRendererConfig rendererConfig;
        rendererConfig.target = platform.Graphics() == Engine::GraphicsApi::GLES30
                                    ? Engine::ShaderTarget::GLES30
                                    : Engine::ShaderTarget::DesktopGL33;
        rendererConfig.presentToDefaultFramebuffer = false;
        std::string error;
        renderer = Engine::GlRenderer::Create(rendererConfig, error);
        if (!renderer) Reason() = "the GL renderer cannot start here: " + error;
    }
    static std::string& Reason() {
        static std::string reason;
        return reason;
    }

    Engine::SdlPlatform platform;
    // Declared after the platform so that it is destroyed first, while the platform it was created
    // on still exists.
    std::unique_ptr<Engine::GlRenderer> renderer;
};

}  // namespace Stackfold::Testing
