// A renderer that draws nothing: it keeps the last frame's counts so headless tests can check what
// the scene asked to draw, and reads back an image of the clear colour.
#pragma once

#include "engine/render/Renderer.h"

namespace Engine {

class NullRenderer final : public IRenderer {
public:
    void Render(const RenderFrame& frame) override;
    Image ReadPixels() override;
    TextureId CreateTexture(const Image& image) override;
    const RendererStats& Stats() const override { return stats_; }

    // What the last frame held.
    const RenderFrame& LastFrame() const { return last_; }

private:
    RendererStats stats_;
    RenderFrame last_;
    TextureId nextTexture_ = FirstUserTexture;
};

}  // namespace Engine
