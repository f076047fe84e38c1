// The renderer's framebuffers, their resolve and the picture's way into another framebuffer.
#include "engine/render/gl/GlRenderTargets.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <glm/common.hpp>

#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextures.h"

namespace Engine {

GlRenderTargets::~GlRenderTargets() {
    Destroy();
    glDeleteVertexArrays(1, &frameVao);
    glDeleteProgram(presentProgram);
    glDeleteProgram(resolveProgram);
}

bool GlRenderTargets::LinkPresent(ShaderTarget target, const GlProgramCache& programs, std::string& error) {
    presentProgram = LinkProgram(target, GlShaders::Program::Present, error, &programs);
    if (!presentProgram) return false;
    glUseProgram(presentProgram);
    glUniform1i(glGetUniformLocation(presentProgram, "uPicture"), UnitPicture);
    glUseProgram(0);
    return true;
}

bool GlRenderTargets::ChooseSamples(int wanted, ShaderTarget target, const GlProgramCache& programs,
                                    std::string& error) {
    glGenVertexArrays(1, &frameVao);
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::clamp(wanted, 1, std::max(1, static_cast<int>(maxSamples)));
    if (samples > 1 && GlShaders::Available(target, GlShaders::Program::Resolve)) {
        resolveProgram = LinkProgram(target, GlShaders::Program::Resolve, error, &programs);
        if (!resolveProgram) return false;
        glUseProgram(resolveProgram);
        glUniform1i(glGetUniformLocation(resolveProgram, "uPicture"), UnitSamples);
        resolveSamples = glGetUniformLocation(resolveProgram, "uSampleCount");
        glUseProgram(0);
        resolveByShader = true;
    }
    return true;
}

void GlRenderTargets::Destroy() {
    glDeleteFramebuffers(1, &msaaFbo);
    glDeleteFramebuffers(1, &resolveFbo);
    if (resolveByShader)
        glDeleteTextures(1, &msaaColor);
    else
        glDeleteRenderbuffers(1, &msaaColor);
    glDeleteRenderbuffers(1, &msaaDepth);
    glDeleteRenderbuffers(1, &resolveDepth);
    glDeleteTextures(1, &resolveTexture);
    glDeleteFramebuffers(1, &composedFbo);
    glDeleteTextures(1, &composedTexture);
    msaaFbo = resolveFbo = msaaColor = msaaDepth = resolveDepth = resolveTexture = 0;
    composedFbo = composedTexture = 0;
    targetSize = glm::ivec2(0);
}

// The single-sample picture of `targetSize`, with depth when it is also what is drawn into.
bool GlRenderTargets::MakeResolveTarget() {
    glGenTextures(1, &resolveTexture);
    glBindTexture(GL_TEXTURE_2D, resolveTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, targetSize.x, targetSize.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveTexture, 0);
    if (samples <= 1) {
        glGenRenderbuffers(1, &resolveDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, targetSize.x, targetSize.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, resolveDepth);
    }
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool GlRenderTargets::Ensure(glm::ivec2 size) {
    size = glm::max(size, glm::ivec2(1));
    if (size == targetSize) return true;
    Destroy();
    targetSize = size;
    // With the resolve program the samples are the kept picture, and the resolve texture is made
    // only when the picture is read: 2 MB less to clear before the first frame.
    bool complete = resolveByShader || MakeResolveTarget();
    if (complete && samples > 1) {
        glGenFramebuffers(1, &msaaFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
        if (resolveByShader) {
            glGenTextures(1, &msaaColor);
            glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, msaaColor);
            glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, GL_RGBA8, size.x, size.y, GL_TRUE);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, msaaColor,
                                   0);
        } else {
            glGenRenderbuffers(1, &msaaColor);
            glBindRenderbuffer(GL_RENDERBUFFER, msaaColor);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
        }
        // 16-bit depth: the scene spans little depth and no pass uses stencil, and four samples of
        // a 32-bit depth and stencil buffer were 4 MB of the start's peak memory.
        glGenRenderbuffers(1, &msaaDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT16, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!complete) {
            // The driver refused this many samples: draw without multisampling instead.
            std::fprintf(stderr, "GlRenderer: %dx MSAA framebuffer incomplete, drawing without MSAA\n",
                         samples);
            Destroy();
            samples = 1;
            resolveByShader = false;
            return Ensure(size);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

// Without the resolve program (GLES, WebGL2), resolves what was drawn into the resolve texture.
// Desktop GL resolves with a program of its own as the picture is composed: the software rasteriser
// builds its blit shaders anew in every process, which cost the first frame some 25 ms, while
// programs of ours come back from its shader cache.
void GlRenderTargets::FinishScene(const std::optional<glm::ivec4>& region) {
    if (resolveByShader) return;
    const glm::ivec4 r = region.value_or(glm::ivec4(0, 0, targetSize.x, targetSize.y));
    if (samples > 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
        glBlitFramebuffer(r.x, r.y, r.x + r.z, r.y + r.w, r.x, r.y, r.x + r.z, r.y + r.w, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The picture goes in as a draw, not a blit, so that picture and decorations make one batch of work
// for the driver: llvmpipe wakes its threads once for the frame. It is drawn by a program of ours
// rather than as a textured quad, which llvmpipe compiles a fast path for in every process: some
// 30 ms of the first frame. Resolving the samples here, rather than into a texture that another
// program then copies, saves a pass per frame and, on the first, the driver's compiling of a second
// program (some 4 ms).
void GlRenderTargets::DrawPicture(const glm::ivec4& r) {
    glDisable(GL_BLEND);
    glBindVertexArray(frameVao);
    if (resolveByShader) {
        glUseProgram(resolveProgram);
        glUniform1i(resolveSamples, samples);
        glActiveTexture(GL_TEXTURE0 + UnitSamples);
        if (!resolveCompiled) CompileResolve(r);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, msaaColor);
    } else {
        glUseProgram(presentProgram);
        glActiveTexture(GL_TEXTURE0 + UnitPicture);
        glBindTexture(GL_TEXTURE_2D, resolveTexture);
    }
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// llvmpipe waits for the scene to be rasterised before it lets a draw sample it, and only then
// builds its code for the draw: some 3 ms, one after the other, in the first frame. A draw of one
// pixel at the corner of `r` from a stand-in of the same kind (format, samples, sizes that are not
// powers of two) has it build that code while the scene is still being rasterised; the resolve that
// follows covers the pixel.
void GlRenderTargets::CompileResolve(const glm::ivec4& r) {
    resolveCompiled = true;
    GLuint standIn = 0;
    glGenTextures(1, &standIn);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, standIn);
    glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, GL_RGBA8, 3, 3, GL_TRUE);
    glScissor(r.x, r.y, 1, 1);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glScissor(r.x, r.y, r.z, r.w);
    glDeleteTextures(1, &standIn);
}

void GlRenderTargets::PreparePartialClear(const std::function<void()>& alsoDraw) {
    if (partialClearPrepared || targetSize.x == 0) return;
    partialClearPrepared = true;
    // The stand-in has the scene's attachments: their formats and sample count, 3 x 3 pixels.
    GLuint fbo = 0, color = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    if (samples > 1 && resolveByShader) {
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, color);
        glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, GL_RGBA8, 3, 3, GL_TRUE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, color, 0);
    } else if (samples > 1) {
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, 3, 3);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
    } else {
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 3, 3, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    }
    if (samples > 1) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT16, 3, 3);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, 3, 3);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glViewport(0, 0, 3, 3);
        glEnable(GL_SCISSOR_TEST);
        glScissor(1, 1, 1, 1);
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        if (alsoDraw) alsoDraw();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &depth);
    if (samples > 1 && !resolveByShader)
        glDeleteRenderbuffers(1, &color);
    else
        glDeleteTextures(1, &color);
}

GLuint GlRenderTargets::ResolveFbo() {
    if (resolveFbo == 0) MakeResolveTarget();
    return resolveFbo;
}

GLuint GlRenderTargets::ComposedFbo() {
    if (composedFbo == 0) {
        glGenTextures(1, &composedTexture);
        glBindTexture(GL_TEXTURE_2D, composedTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, targetSize.x, targetSize.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glGenFramebuffers(1, &composedFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, composedFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, composedTexture, 0);
    }
    return composedFbo;
}

Image GlRenderTargets::Read(GLuint fbo) const {
    Image image(targetSize.x, targetSize.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glReadBuffer(fbo == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> rows(image.pixels.size());
    glReadPixels(0, 0, targetSize.x, targetSize.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's first row is the bottom one.
    const std::size_t stride = std::size_t(targetSize.x) * 4;
    for (int y = 0; y < targetSize.y; ++y) {
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(std::size_t(targetSize.y - 1 - y) * stride),
                    stride, image.pixels.begin() + static_cast<std::ptrdiff_t>(std::size_t(y) * stride));
    }
    return image;
}

}  // namespace Engine
