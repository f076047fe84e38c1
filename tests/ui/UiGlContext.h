// One offscreen GL context and renderer for the UI tests that look at pixels. Where no GL context
// can be had, Get() returns nullptr and SkipReason() says why, for GTEST_SKIP.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/gl/GlRenderer.h"

namespace Engine::Testing {

class UiGlContext {
public:
    static UiGlContext* Get() {
        static UiGlContext context;
        return context.renderer_ ? &context : nullptr;
    }
    static const std::string& SkipReason() {
        Get();
        return Reason();
    }

    GlRenderer& Renderer() { return *renderer_; }

private:
    UiGlContext() {
        PlatformConfig config;
        config.headless = true;
        config.width = 540;
        config.height = 960;
        config.dataPathOverride = (std::filesystem::temp_directory_path() / "stackfold-ui-tests").string();
        const PlatformInitResult result = platform_.Init(config);
        if (!result) {
            Reason() = "no GL context here: " + result.error;
            return;
        }
        GlRendererConfig rendererConfig;
        rendererConfig.target =
            platform_.Graphics() == GraphicsApi::GLES30 ? ShaderTarget::GLES30 : ShaderTarget::DesktopGL33;
        rendererConfig.presentToDefaultFramebuffer = false;
        std::string error;
        renderer_ = GlRenderer::Create(rendererConfig, error);
        if (!renderer_) Reason() = "the GL renderer cannot start here: " + error;
    }
    static std::string& Reason() {
        static std::string reason;
        return reason;
    }

    SdlPlatform platform_;
    std::unique_ptr<GlRenderer> renderer_;
};

}  // namespace Engine::Testing
