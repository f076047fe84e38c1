// The OpenGL renderer: draws a RenderFrame into a 4x multisampled framebuffer of its own, resolves it
// into a texture (read back by ReadPixels; with its own program on desktop GL, with a blit on GLES)
// and composes that with the decorations in the window's default framebuffer.
// Needs a current GL 3.3 core or GLES 3.0 context (SdlPlatform makes one); this header is GL-free.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/MeshLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlShaders.h"

namespace Engine {

// The pictures a renderer uploads as it starts (the icon atlas, the glyph atlases, their mip chains).
class GlRendererPictures;

struct GlRendererConfig {
    int msaaSamples = 4;  // clamped to what the driver offers; 1 = no multisampling
    ShaderTarget target = ShaderTarget::DesktopGL33;
    bool presentToDefaultFramebuffer = true;  // false: the frame stays in the offscreen texture only
    const MeshLibrary* meshes = nullptr;      // nullptr: MeshLibrary::Current()
    // Linked programs are kept here for later starts (GlProgramCache.h); empty: compiled every time.
    std::filesystem::path programCacheFolder;
};

class GlRenderer final : public IRenderer {
public:
    // Starts making the start-up pictures on other threads (where there are threads) and needs no GL:
    // a program calls it before it opens its window, which takes longer, and hands the result to
    // Create.
    // With a cache folder the icon atlas is kept there for the next start of the same build.
    static std::shared_ptr<GlRendererPictures> PreparePictures(const std::filesystem::path& cacheFolder = {});
    // Returns nullptr and fills `error` when the context lacks something or a shader fails. Without
    // prepared pictures it prepares them itself while its shaders compile.
    static std::unique_ptr<GlRenderer> Create(const GlRendererConfig& config, std::string& error,
                                              std::shared_ptr<GlRendererPictures> pictures = nullptr);
    ~GlRenderer() override;

    void Render(const RenderFrame& frame) override;
    Image ReadPixels() override;
    // What the default framebuffer holds, as ReadPixels gives it (tests of what is presented).
    Image ReadDefaultFramebuffer();
    TextureId CreateTexture(const Image& image) override;
    const RendererStats& Stats() const override;
    void SetTargetKept(bool kept) override;
    void ForgetLastFrame() override;
    FrameDamage ScreenChange() const override;
    void PrepareWhileIdle() override;

    int MsaaSamples() const;

    // Compiles and links every program for a target in the current context; empty on success.
    static std::string CheckShaders(ShaderTarget target);

private:
    GlRenderer();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
