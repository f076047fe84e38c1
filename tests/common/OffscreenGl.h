// One offscreen window, GL context and renderer per test binary, for the tests that look at real
// pixels. Where no GL context can be had, Get() returns nullptr and SkipReason() says why, for
// GTEST_SKIP.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/gl/GlRenderer.h"

namespace Engine::Testing {

class OffscreenGl {
public:
    static OffscreenGl* Get() {
        static OffscreenGl context;
        return context.renderer ? &context : nullptr;
    }
    static const std::string& SkipReason() {
        Get();
        return Reason();
    }

    SdlPlatform& Platform() { return platform; }
    GlRenderer& Renderer() { return *renderer; }

private:
    OffscreenGl() {
        PlatformConfig config;
        config.headless = true;
        config.width = 540;
        config.height = 960;
        config.dataPathOverride = (std::filesystem::temp_directory_path() / "stackfold-gl-tests").string();
        const PlatformInitResult result = platform.Init(config);
        if (!result) {
            Reason() = "no GL context here: " + result.error;
            return;
        }
        GlRendererConfig rendererConfig;
        rendererConfig.target = ShaderTargetFor(platform.Graphics());
        rendererConfig.presentToDefaultFramebuffer = false;  // tests read the frame back, nobody looks
        std::string error;
        renderer = GlRenderer::Create(rendererConfig, error);
        if (!renderer) Reason() = "the GL renderer cannot start here: " + error;
    }
    static std::string& Reason() {
        static std::string reason;
        return reason;
    }

    SdlPlatform platform;
    std::unique_ptr<GlRenderer> renderer;
};

}  // namespace Engine::Testing
