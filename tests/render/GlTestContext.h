// One offscreen GL context and renderer shared by the GL tests of this binary. Where no GL context
// can be had, Get() returns nullptr and SkipReason() says why, for GTEST_SKIP.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/gl/GlRenderer.h"

namespace Engine::Testing {

class GlTestContext {
public:
    static GlTestContext* Get() {
        static GlTestContext context;
        return context.renderer_ ? &context : nullptr;
    }
    static const std::string& SkipReason() {
        Get();
        return Reason();
    }

    SdlPlatform& Platform() { return platform_; }
    GlRenderer& Renderer() { return *renderer_; }

private:
    GlTestContext() {
        PlatformConfig config;
        config.headless = true;
        config.width = 540;
        config.height = 960;
        config.dataPathOverride =
            (std::filesystem::temp_directory_path() / "stackfold-render-tests").string();
        const PlatformInitResult result = platform_.Init(config);
        if (!result) {
            Reason() = "no GL context here: " + result.error;
            return;
        }
        GlRendererConfig rendererConfig;
        rendererConfig.target =
            platform_.Graphics() == GraphicsApi::GLES30 ? ShaderTarget::GLES30 : ShaderTarget::DesktopGL33;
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
