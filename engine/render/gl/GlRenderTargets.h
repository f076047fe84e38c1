// Where GlRenderer draws: a multisampled framebuffer of the window's size, its resolve into a
// single-sample picture, and the draw that puts that picture into another framebuffer. Desktop GL
// draws into a multisampled texture, which is the kept picture: the resolve program averages its
// samples straight into the window (and into the resolve texture only when the picture is read).
// GLES and WebGL2 have no multisampled textures and resolve a multisampled renderbuffer with a blit
// into the resolve texture, which the present program shows.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Image.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlProgramCache.h"
#include "engine/render/gl/GlShaders.h"

namespace Engine {

class GlRenderTargets {
public:
    GlRenderTargets() = default;
    GlRenderTargets(const GlRenderTargets&) = delete;
    GlRenderTargets& operator=(const GlRenderTargets&) = delete;
    ~GlRenderTargets();

    // The program that copies the resolved picture; false with `error` when it fails.
    bool LinkPresent(ShaderTarget target, const GlProgramCache& programs, std::string& error);
    // Takes up to `wanted` samples, as many as the driver offers, and the resolve program where the
    // target has it.
    bool ChooseSamples(int wanted, ShaderTarget target, const GlProgramCache& programs, std::string& error);

    // Makes the targets `size` pixels (at least 1 x 1) when they are not already.
    bool Ensure(glm::ivec2 size);
    void Destroy();

    // What the scene is drawn into.
    GLuint SceneFbo() const { return samples > 1 ? msaaFbo : resolveFbo; }
    // After the scene is drawn: without the resolve program, resolves `region` (GL pixels; all
    // without one) into the resolve texture. With it, the samples stay the picture until composed.
    void FinishScene(const std::optional<glm::ivec4>& region);
    // Draws the picture into the bound framebuffer, inside the scissor `r` (GL pixels).
    void DrawPicture(const glm::ivec4& r);

    // A part of the picture drawn again begins with a clear of that part, which the software
    // rasteriser does by drawing, with code it builds on first use: some 4 ms of the first frame
    // drawn in part, the frame a press moves a stack. Clearing a pixel of a stand-in of the same
    // kind has it built beforehand; once only, and only once there are targets. `alsoDraw` then
    // draws into the stand-in (3 x 3 pixels, its viewport set) what else should be built early.
    void PreparePartialClear(const std::function<void()>& alsoDraw = {});

    // Whether the picture is the samples themselves, read only through the resolve program.
    bool ResolvesByShader() const { return resolveByShader; }
    // The single-sample picture's framebuffer, made on first use where the samples are the picture.
    GLuint ResolveFbo();
    // A framebuffer of the targets' size for the picture with its decorations.
    GLuint ComposedFbo();
    // The pixels of `fbo` (0: the default framebuffer's back buffer), rows from the top.
    Image Read(GLuint fbo) const;

    glm::ivec2 Size() const { return targetSize; }
    int Samples() const { return samples; }

private:
    bool MakeResolveTarget();
    void CompileResolve(const glm::ivec4& r);

    int samples = 1;
    bool resolveByShader = false;
    GLuint resolveProgram = 0;
    GLint resolveSamples = -1;
    bool resolveCompiled = false;  // the driver has built its code for the resolve into the window
    bool partialClearPrepared = false;
    GLuint presentProgram = 0;
    GLuint frameVao = 0;  // the present and resolve programs make their one triangle from gl_VertexID
    glm::ivec2 targetSize{0};
    GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    GLuint resolveFbo = 0, resolveTexture = 0, resolveDepth = 0;
    // The picture with its decorations, for reading, where the resolve texture is the kept picture.
    GLuint composedFbo = 0, composedTexture = 0;
};

}  // namespace Engine
