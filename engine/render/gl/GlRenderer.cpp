// Draws a RenderFrame: background, opaque meshes (instanced by mesh and texture), blob shadows,
// transparent meshes, world sprites and text (back to front), particles, then the UI layers. Only
// what changed since the last frame is drawn again; the picture is then composed with the
// decorations into the window. The passes live beside it: GlRenderTargets (framebuffers and their
// resolve), GlQuads (quads and text), GlMeshes (meshes and instancing), GlTextures.
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <future>
#include <optional>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/BuildIdentity.h"
#include "engine/render/Font.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/IconAtlas.h"
#include "engine/render/IconAtlasCache.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlDrawMath.h"
#include "engine/render/gl/GlMeshes.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlProgramCache.h"
#include "engine/render/gl/GlQuads.h"
#include "engine/render/gl/GlRenderTargets.h"
#include "engine/render/gl/GlTextures.h"

namespace {
// Browsers without shared memory have no threads: there the work runs when its result is asked for.
#ifdef __EMSCRIPTEN__
constexpr std::launch PrepareLaunch = std::launch::deferred;
#else
constexpr std::launch PrepareLaunch = std::launch::async;
#endif
}  // namespace

namespace Engine {
namespace {

// CPU time of the calling thread: the renderer's own work, apart from the driver's worker threads.
double ThreadCpuMilliseconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    // Seconds and nanoseconds are joined into milliseconds: 2 s and 500000 ns give 2000.5. Only
    // the difference between two readings on the same thread means anything.
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// GL counts rows from the bottom.
glm::ivec4 GlRect(const PixelRect& r, glm::ivec2 size) {
    return {int(r.x), size.y - int(r.y) - int(r.height), int(r.width), int(r.height)};
}

// A pass of flat quads into `fbo` that touches only `r` (GL pixels): no depth test, no culling.
void BeginFlatPass(GLuint fbo, glm::ivec2 size, const glm::ivec4& r) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, size.x, size.y);
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, r.z, r.w);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

glm::mat4 UiMatrix(glm::ivec2 size) {
    return glm::ortho(0.0f, static_cast<float>(size.x), static_cast<float>(size.y), 0.0f, -1.0f, 1.0f);
}

}  // namespace

// The pictures a renderer starts with: the icon atlas and the two glyph atlases with their mip chains.
class GlRendererPictures {
public:
    struct Icons {
        Image atlas;  // dropped with the pictures once uploaded
        MipLevels smaller;
    };
    struct Fonts {
        const FontLibrary* library = nullptr;
        MipLevels regularSmaller, boldSmaller;
    };
    std::shared_future<Icons> icons;
    std::shared_future<Fonts> fonts;  // holds the exception when no font can be found
};

std::shared_ptr<GlRendererPictures> GlRenderer::PreparePictures(const std::filesystem::path& cacheFolder) {
    auto pictures = std::make_shared<GlRendererPictures>();
    pictures->icons = std::async(PrepareLaunch, [cacheFolder] {
        const IconAtlas& icons = IconAtlas::Current();
        const std::filesystem::path file =
            cacheFolder.empty() ? std::filesystem::path() : IconAtlasCache::FileIn(cacheFolder);
        if (!file.empty())
            if (auto kept = IconAtlasCache::Read(file, BuildIdentity(), icons.Width(), icons.Height()))
                return GlRendererPictures::Icons{std::move(kept->atlas), std::move(kept->smaller)};
        Image image = icons.Draw();
        MipLevels smaller = SmallerLevels(image.pixels.data(), image.width, image.height, 4);
        IconAtlasCache::Pictures drawn{std::move(image), std::move(smaller)};
        if (!file.empty()) IconAtlasCache::Write(file, BuildIdentity(), drawn);
        return GlRendererPictures::Icons{std::move(drawn.atlas), std::move(drawn.smaller)};
    });
    pictures->fonts = std::async(PrepareLaunch, [] {
        const FontLibrary& library = FontLibrary::Current();
        auto smaller = [](const FontFace& face) {
            return SmallerLevels(face.AtlasPixels().data(), face.AtlasWidth(), face.AtlasHeight(), 1);
        };
        return GlRendererPictures::Fonts{&library, smaller(library.Face(false)), smaller(library.Face(true))};
    });
    return pictures;
}

struct GlRenderer::Impl {
    GlRendererConfig config;
    const MeshLibrary* meshLibrary = nullptr;
    RendererStats stats;
    // Declared before the passes that sample them, so that they go last.
    GlTextureSet textures;
    GlRenderTargets targets;
    GlMeshes meshes;
    GlQuads quads;
    std::optional<RenderFrame> lastFrame;  // what the targets show
    bool targetKept = false;               // the default framebuffer holds the frame presented last
    FrameDamage screenChange;              // what the last frame changed in the default framebuffer

    bool Init(std::string& error, std::shared_ptr<GlRendererPictures> pictures) {
        meshLibrary = config.meshes != nullptr ? config.meshes : &MeshLibrary::Current();
        if (glGetString(GL_VERSION) == nullptr) {
            error = "GlRenderer needs a current OpenGL context";
            return false;
        }
        while (glGetError() != GL_NO_ERROR) {
        }
        // The icons and the glyph atlases are made on other threads, at the latest while the shaders
        // compile.
        if (!pictures) pictures = GlRenderer::PreparePictures(config.programCacheFolder);
        const GlProgramCache programs(config.programCacheFolder);
        const GLuint meshProgram = LinkProgram(config.target, GlShaders::Program::Mesh, error, &programs);
        const GLuint quadProgram =
            meshProgram ? LinkProgram(config.target, GlShaders::Program::Quad, error, &programs) : 0;
        const bool presentLinked = quadProgram && targets.LinkPresent(config.target, programs, error);
        const GlRendererPictures::Icons& icons = pictures->icons.get();
        const GlRendererPictures::Fonts* fonts = nullptr;
        const FontFace* fontRegular = nullptr;
        const FontFace* fontBold = nullptr;
        try {
            fonts = &pictures->fonts.get();
            fontRegular = &fonts->library->Face(false);
            fontBold = &fonts->library->Face(true);
        } catch (const std::exception& e) {
            if (error.empty()) error = e.what();
            glDeleteProgram(meshProgram);
            glDeleteProgram(quadProgram);
            return false;
        }
        if (!presentLinked) {
            glDeleteProgram(meshProgram);
            glDeleteProgram(quadProgram);
            return false;
        }
        meshes.Start(meshProgram, *meshLibrary, textures, stats);
        quads.Start(quadProgram, textures, *fontRegular, *fontBold, stats);
        textures.UploadAtlas(icons.atlas, icons.smaller);
        textures.UploadFonts(*fontRegular, fonts->regularSmaller, *fontBold, fonts->boldSmaller);
        if (!targets.ChooseSamples(config.msaaSamples, config.target, programs, error)) return false;
        if (config.presentToDefaultFramebuffer && config.target == ShaderTarget::DesktopGL33) {
            // On a software rasteriser the window's buffer is fresh memory, which its threads would
            // fault in page by page, all at once, in the first frames (some 15 ms for the second). A
            // clear now has them do it while the scene is built and the first frame's shaders are
            // prepared. (A browser would show the cleared canvas until the first frame.)
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            glFlush();
        }
        if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
            char text[96];
            std::snprintf(text, sizeof(text), "GL error 0x%04X while setting up the renderer", e);
            error = text;
            return false;
        }
        return true;
    }

    void Render(const RenderFrame& frame) {
        const auto started = std::chrono::steady_clock::now();
        const double startedCpu = ThreadCpuMilliseconds();
        const int frames = stats.frames + 1;
        stats = RendererStats{};
        stats.frames = frames;
        const glm::ivec2 size = glm::max(frame.camera.viewportSize, glm::ivec2(1));
        const glm::ivec2 sizeBefore = targets.Size();
        targets.Ensure(size);
        quads.SetViewportHeight(static_cast<float>(targets.Size().y));
        // Only the part of the picture that differs from the last frame is drawn again; the rest of
        // the last picture stays in the targets. Decorations are not in that picture: they are
        // drawn over it on the way to the screen, so a frame where only they move draws no scene.
        FrameDamage damage;
        damage.whole = true;
        FrameDamage change = damage;
        if (lastFrame && sizeBefore == size) {
            damage = FrameDamage::Between(*lastFrame, frame, [this](MeshId id) {
                const MeshData& mesh = meshLibrary->Get(id);
                return std::pair(mesh.BoundsMin(), mesh.BoundsMax());
            });
            change = damage;
            change.Add(FrameDamage::OfDecorations(*lastFrame, frame));
        }
        lastFrame = frame;
        const float half = 0.5f * float(size.x) * float(size.y);
        if (!damage.whole && damage.rect.width * damage.rect.height > half) damage.whole = true;
        if (!change.whole && change.rect.width * change.rect.height > half) change.whole = true;
        screenChange = change;
        if (!damage.Nothing()) DrawScene(frame, size, damage);
        if (!change.Nothing() && config.presentToDefaultFramebuffer) {
            // Where the default framebuffer no longer holds the last frame, all of it is drawn.
            FrameDamage region = change;
            if (!targetKept) region.whole = true;
            Compose(frame, size, 0, region);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        stats.wallMilliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        stats.cpuMilliseconds = ThreadCpuMilliseconds() - startedCpu;
    }

    // Draws the scene (without decorations) into the targets: all of it or the damaged rectangle.
    void DrawScene(const RenderFrame& frame, glm::ivec2 size, const FrameDamage& damage) {
        glBindFramebuffer(GL_FRAMEBUFFER, targets.SceneFbo());
        glViewport(0, 0, size.x, size.y);
        glDisable(GL_SCISSOR_TEST);
        stats.redrawnPixels = size.x * size.y;
        std::optional<glm::ivec4> scissor;
        if (!damage.whole) {
            scissor = GlRect(damage.rect, size);
            glEnable(GL_SCISSOR_TEST);
            glScissor(scissor->x, scissor->y, scissor->z, scissor->w);
            stats.redrawnPixels = scissor->z * scissor->w;
        }
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        const Rgba& clear = frame.camera.clearColor;
        glClearColor(clear.r, clear.g, clear.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        textures.BindShared();
        const glm::mat4 uiMatrix = UiMatrix(size);

        // Background.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        if (frame.background) {
            UiRect bg;
            bg.rect = {0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)};
            bg.color = frame.background->top;
            bg.gradientBottom = frame.background->bottom;
            quads.AddUiRect(bg, 1.0f);
            quads.Draw(uiMatrix);
        }

        // Opaque meshes, grouped by mesh and texture.
        meshes.Prepare(frame);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // The camera looks along +Z with +X right, so counter-clockwise triangles appear clockwise.
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        meshes.DrawOpaque(frame);

        // Blob shadows lie on the ground: tested against depth, not written.
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        const glm::mat4& view = frame.camera.view;
        const glm::mat4 viewProjection = frame.camera.projection * view;
        const glm::mat4 inverseView = glm::inverse(view);
        const glm::vec3 cameraRight = glm::normalize(glm::vec3(inverseView[0]));
        const glm::vec3 cameraUp = glm::normalize(glm::vec3(inverseView[1]));
        if (!frame.blobShadows.empty()) {
            const Sprite softCircle = IconAtlas::Current().Get("softcircle");
            for (const auto& blob : frame.blobShadows) quads.AddBlobShadow(blob, softCircle);
            quads.Draw(viewProjection);
        }

        // Transparent meshes, back to front.
        if (meshes.HasTransparent()) {
            glEnable(GL_CULL_FACE);
            meshes.DrawTransparent(frame);
            glDisable(GL_CULL_FACE);
        }

        // World sprites and text, back to front, then particles.
        struct WorldItem {
            float depth;
            const SpriteDrawItem* sprite;
            const WorldTextItem* text;
        };
        std::vector<WorldItem> world;
        for (const auto& s : frame.sprites)
            world.push_back({ViewDepth(view, glm::vec3(s.transform[3])), &s, nullptr});
        for (const auto& t : frame.texts)
            world.push_back({ViewDepth(view, glm::vec3(t.transform[3])), nullptr, &t});
        std::stable_sort(world.begin(), world.end(),
                         [](const WorldItem& a, const WorldItem& b) { return a.depth > b.depth; });
        for (const WorldItem& w : world) {
            if (w.sprite) quads.AddSprite(*w.sprite, cameraRight, cameraUp);
            if (w.text) quads.AddWorldText(*w.text);
        }
        for (const auto& batch : frame.particles) quads.AddParticles(batch, view, cameraRight, cameraUp);
        quads.Draw(viewProjection);

        // UI layers above everything, by sort order.
        glDisable(GL_DEPTH_TEST);
        quads.AddUiLayers(frame.uiLayers);
        quads.Draw(uiMatrix);

        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
        glDisable(GL_SCISSOR_TEST);
        targets.FinishScene(scissor);
    }

    // The picture and its decorations into `fbo` (0: the default framebuffer), inside `region`.
    void Compose(const RenderFrame& frame, glm::ivec2 size, GLuint fbo, const FrameDamage& region) {
        const glm::ivec4 r = region.whole ? glm::ivec4(0, 0, size.x, size.y) : GlRect(region.rect, size);
        BeginFlatPass(fbo, size, r);
        glDepthMask(GL_FALSE);
        textures.BindShared();
        targets.DrawPicture(r);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        if (!frame.decorationSprites.empty()) {
            const glm::mat4& view = frame.camera.view;
            const glm::mat4 inverseView = glm::inverse(view);
            const glm::vec3 right = glm::normalize(glm::vec3(inverseView[0]));
            const glm::vec3 up = glm::normalize(glm::vec3(inverseView[1]));
            for (const auto& sprite : frame.decorationSprites) quads.AddSprite(sprite, right, up);
            quads.Draw(frame.camera.projection * view);
        }
        quads.AddUiLayers(frame.decorationLayers);
        quads.Draw(UiMatrix(size));
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
        glDisable(GL_SCISSOR_TEST);
    }

    // The framebuffer that holds the whole last picture, decorations included. With the resolve
    // program the samples are resolved into the resolve texture only here, when it is read.
    GLuint PictureFbo() {
        const bool decorated =
            lastFrame && (!lastFrame->decorationSprites.empty() || !lastFrame->decorationLayers.empty());
        if (!targets.ResolvesByShader() && !decorated) return targets.ResolveFbo();
        const GLuint fbo = targets.ResolvesByShader() ? targets.ResolveFbo() : targets.ComposedFbo();
        FrameDamage all;
        all.whole = true;
        static const RenderFrame nothingDrawn;
        Compose(lastFrame ? *lastFrame : nothingDrawn, targets.Size(), fbo, all);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return fbo;
    }

    Image ReadPixels() {
        if (targets.Size().x == 0) return {};
        return targets.Read(PictureFbo());
    }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because std::unique_ptr needs the full type to delete it.
GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::Create(const GlRendererConfig& config, std::string& error,
                                               std::shared_ptr<GlRendererPictures> pictures) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    renderer->impl_->config = config;
    if (!renderer->impl_->Init(error, std::move(pictures))) return nullptr;
    return renderer;
}

void GlRenderer::Render(const RenderFrame& frame) {
    impl_->Render(frame);
}
Image GlRenderer::ReadPixels() {
    return impl_->ReadPixels();
}
Image GlRenderer::ReadDefaultFramebuffer() {
    return impl_->targets.Read(0);
}
TextureId GlRenderer::CreateTexture(const Image& image) {
    return impl_->textures.Create(image);
}
const RendererStats& GlRenderer::Stats() const {
    return impl_->stats;
}
void GlRenderer::SetTargetKept(bool kept) {
    impl_->targetKept = kept;
}
void GlRenderer::ForgetLastFrame() {
    impl_->lastFrame.reset();
}
void GlRenderer::PrepareWhileIdle() {
    impl_->targets.PreparePartialClear([this] { impl_->meshes.PrepareTransparent(); });
}
FrameDamage GlRenderer::ScreenChange() const {
    return impl_->screenChange;
}
int GlRenderer::MsaaSamples() const {
    return impl_->targets.Samples();
}

std::string GlRenderer::CheckShaders(ShaderTarget target) {
    for (auto program : {GlShaders::Program::Mesh, GlShaders::Program::Quad, GlShaders::Program::Present,
                         GlShaders::Program::Resolve}) {
        if (!GlShaders::Available(target, program)) continue;
        std::string error;
        const GLuint id = LinkProgram(target, program, error);
        if (!id) return error;
        glDeleteProgram(id);
    }
    return {};
}

}  // namespace Engine
