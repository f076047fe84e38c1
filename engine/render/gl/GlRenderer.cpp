// Draws a RenderFrame: background, opaque meshes (instanced by mesh and texture), blob shadows,
// transparent meshes, world sprites and text (back to front), particles, then the UI layers.
// Quads of every kind go through one program and one streamed vertex buffer per pass.
#include "engine/render/gl/GlRenderer.h"

#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <ctime>
#include <exception>
#include <future>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/BuildIdentity.h"
#include "engine/render/Font.h"
#include "engine/render/IconAtlas.h"
#include "engine/render/IconAtlasCache.h"
#include "engine/render/TextLayout.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlProgramCache.h"

namespace {
// Browsers without shared memory have no threads: there the work runs when its result is asked for.
#ifdef __EMSCRIPTEN__
constexpr std::launch kPrepareLaunch = std::launch::deferred;
#else
constexpr std::launch kPrepareLaunch = std::launch::async;
#endif
}  // namespace

namespace Engine {
namespace {

enum QuadMode { kModePlain = 0, kModeAtlas = 1, kModeFontRegular = 2, kModeFontBold = 3, kModeCustom = 4 };

// Texture units, fixed for the renderer's life.
enum Unit {
    kUnitAtlas = 0,
    kUnitFontRegular = 1,
    kUnitFontBold = 2,
    kUnitCustom = 3,
    kUnitMesh = 4,
    kUnitSamples = 5,  // the multisampled picture the resolve program reads
    kUnitPicture = 6   // the resolved picture the present program copies
};

struct QuadVertex {
    float position[3];
    float uv[2];
    float color[4];
    float local[2];
    float halfSize[2];
    float params[4];
    float fill[4];
    float color2[4];
    float clip[4];
};

struct Instance {
    float model[16];
    float color[4];
    float shadow[4];
    float uvRect[4];
};

glm::vec4 Premultiply(const Rgba& c, float alpha = 1.0f) {
    const float a = c.a * alpha;
    return {c.r * a, c.g * a, c.b * a, a};
}

void Put(float* out, glm::vec2 v) {
    out[0] = v.x, out[1] = v.y;
}
void Put(float* out, glm::vec3 v) {
    out[0] = v.x, out[1] = v.y, out[2] = v.z;
}
void Put(float* out, glm::vec4 v) {
    out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = v.w;
}

// One quad before it becomes vertices: corners in order top-left, top-right, bottom-right, bottom-left.
struct Quad {
    glm::vec3 corner[4];
    glm::vec2 uv[4];
    glm::vec4 color[4];  // premultiplied
    glm::vec2 local[4]{};
    glm::vec2 halfSize{1.0f};
    glm::vec4 params{0.0f};  // radius, softness (0: no shape mask), border, mode
    glm::vec4 fill{0.0f};
    glm::vec4 color2{0.0f};
};

// A batch ends only where a quad needs a different texture of the game's on the custom unit.
struct QuadBatch {
    std::size_t firstQuad = 0;
    std::size_t quadCount = 0;
    GLuint customTexture = 0;
};

class QuadList {
public:
    void Clear() {
        vertices_.clear();
        batches_.clear();
    }
    // `clip` is in y-down pixels of a viewport `viewportHeight` tall; no clip lets everything through.
    void Add(const Quad& q, const std::optional<PixelRect>& clip = std::nullopt, GLuint customTexture = 0,
             float viewportHeight = 0.0f) {
        if (batches_.empty() || (customTexture != 0 && batches_.back().customTexture != 0 &&
                                 batches_.back().customTexture != customTexture)) {
            batches_.push_back({QuadCount(), 0, customTexture});
        }
        if (customTexture != 0) batches_.back().customTexture = customTexture;
        glm::vec4 window{-1e9f, -1e9f, 1e9f, 1e9f};
        if (clip)
            window = {clip->x, viewportHeight - clip->Bottom(), clip->Right(), viewportHeight - clip->y};
        ++batches_.back().quadCount;
        for (int i = 0; i < 4; ++i) {
            QuadVertex v;
            Put(v.position, q.corner[i]);
            Put(v.uv, q.uv[i]);
            Put(v.color, q.color[i]);
            Put(v.local, q.local[i]);
            Put(v.halfSize, q.halfSize);
            Put(v.params, q.params);
            Put(v.fill, q.fill);
            Put(v.color2, q.color2);
            Put(v.clip, window);
            vertices_.push_back(v);
        }
    }
    std::size_t QuadCount() const { return vertices_.size() / 4; }
    bool Empty() const { return vertices_.empty(); }
    const std::vector<QuadVertex>& Vertices() const { return vertices_; }
    const std::vector<QuadBatch>& Batches() const { return batches_; }

private:
    std::vector<QuadVertex> vertices_;
    std::vector<QuadBatch> batches_;
};

GLuint CompileShader(GLenum type, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint LinkProgram(ShaderTarget target, GlShaders::Program program, std::string& error,
                   const GlProgramCache* cache = nullptr) {
    using GlShaders::Stage;
    const char* names[] = {"mesh", "quad", "present", "resolve"};
    const char* name = names[static_cast<int>(program)];
    const std::string vertexSource = GlShaders::Source(target, program, Stage::Vertex);
    const std::string fragmentSource = GlShaders::Source(target, program, Stage::Fragment);
    if (cache)
        if (const GLuint cached = cache->Load(vertexSource, fragmentSource)) return cached;
    const GLuint vs = CompileShader(GL_VERTEX_SHADER, vertexSource, error);
    const GLuint fs = vs ? CompileShader(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        error = std::string("The ") + name + " program does not compile: " + error;
        return 0;
    }
    const GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    if (cache) cache->PrepareToStore(id);
    glLinkProgram(id);
    // Detached, the shaders go at once with their compiled form; the program needs only its own.
    glDetachShader(id, vs);
    glDetachShader(id, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetProgramInfoLog(id, sizeof(log) - 1, nullptr, log);
        error = std::string("The ") + name + " program does not link: " + log;
        glDeleteProgram(id);
        return 0;
    }
    if (cache) cache->Store(id, vertexSource, fragmentSource);
    return id;
}

// The next smaller mip level: each texel the mean of (up to) four, per channel.
std::vector<unsigned char> HalfSize(const unsigned char* pixels, int width, int height, int channels) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    std::vector<unsigned char> out(static_cast<std::size_t>(w) * h * channels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
            for (int c = 0; c < channels; ++c) {
                auto at = [&](int px, int py) {
                    return pixels[(static_cast<std::size_t>(py) * width + px) * channels + c];
                };
                out[(static_cast<std::size_t>(y) * w + x) * channels + c] =
                    static_cast<unsigned char>((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
            }
        }
    return out;
}

// A texture's levels below the first, each half the size of the one above, down to 1 x 1. They are
// made on the CPU because the software rasteriser compiles a shader for glGenerateMipmap before the
// first frame; the renderer's start-up pictures get theirs on other threads.
using MipLevels = std::vector<std::vector<unsigned char>>;

MipLevels SmallerLevels(const unsigned char* pixels, int width, int height, int channels) {
    MipLevels levels;
    while (width > 1 || height > 1) {
        levels.push_back(HalfSize(levels.empty() ? pixels : levels.back().data(), width, height, channels));
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
    return levels;
}

GLuint UploadTexture(int width, int height, GLenum internalFormat, GLenum format, const void* pixels,
                     const MipLevels& smaller) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
    for (std::size_t level = 0; level < smaller.size(); ++level) {
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level + 1), static_cast<GLint>(internalFormat), width,
                     height, 0, format, GL_UNSIGNED_BYTE, smaller[level].data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// CPU time of the calling thread: the renderer's own work, apart from the driver's worker threads.
double ThreadCpuMilliseconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Eye-space distance in front of the camera (GL eye space looks along -Z).
float ViewDepth(const glm::mat4& view, glm::vec3 p) {
    return -(view * glm::vec4(p, 1.0f)).z;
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
    pictures->icons = std::async(kPrepareLaunch, [cacheFolder] {
        const IconAtlas& icons = IconAtlas::Shared();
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
    pictures->fonts = std::async(kPrepareLaunch, [] {
        const FontLibrary& library = FontLibrary::Shared();
        auto smaller = [](const FontFace& face) {
            return SmallerLevels(face.AtlasPixels().data(), face.AtlasWidth(), face.AtlasHeight(), 1);
        };
        return GlRendererPictures::Fonts{&library, smaller(library.Face(false)), smaller(library.Face(true))};
    });
    return pictures;
}

struct GlRenderer::Impl {
    GlRendererConfig config;
    const MeshLibrary* meshes = nullptr;
    RendererStats stats;

    struct MeshProgram {
        GLuint id = 0;
        GLint viewProjection = -1, meshHeight = -1, lightDirection = -1, lightColor = -1, lightIntensity = -1,
              ambient = -1, wrap = -1, viewDirection = -1, texture = -1, useTexture = -1;
    } meshProgram;
    struct QuadProgram {
        GLuint id = 0;
        GLint matrix = -1, fontRegularSize = -1, fontBoldSize = -1, sdfPerTexel = -1;
    } quadProgram;

    struct GpuMesh {
        bool uploaded = false;
        unsigned revision = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        glm::vec2 height{0.0f, 1.0f};
    };
    std::vector<GpuMesh> gpuMeshes;
    GLuint instanceBuffer = 0;

    GLuint quadVao = 0, quadVbo = 0, quadIbo = 0;
    std::size_t quadIndexCapacity = 0;  // in quads

    GLuint atlasTexture = 0, fontRegularTexture = 0, fontBoldTexture = 0;
    glm::vec2 fontRegularSize{1.0f}, fontBoldSize{1.0f};
    const FontFace* fontRegular = nullptr;
    const FontFace* fontBold = nullptr;
    std::unordered_map<TextureId, GLuint> userTextures;
    TextureId nextTexture = kFirstUserTexture;

    int samples = 1;
    // Desktop GL draws into a multisampled texture, which is the kept picture: the resolve program
    // averages its samples straight into the window (and into the resolve texture only when the
    // picture is read). GLES and WebGL2 have no multisampled textures and resolve a multisampled
    // renderbuffer with a blit into the resolve texture, which the present program shows.
    bool resolveByShader = false;
    GLuint resolveProgram = 0;
    GLint resolveSamples = -1;
    bool resolveCompiled = false;  // the driver has built its code for the resolve into the window
    GLuint presentProgram = 0;
    GLuint frameVao = 0;  // the present and resolve programs make their one triangle from gl_VertexID
    glm::ivec2 targetSize{0};
    std::optional<RenderFrame> lastFrame;  // what the targets show
    GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    GLuint resolveFbo = 0, resolveTexture = 0, resolveDepth = 0;
    // The picture with its decorations, for ReadPixels, where the resolve texture is the kept picture.
    GLuint composedFbo = 0, composedTexture = 0;
    bool targetKept = false;   // the default framebuffer holds the frame presented last
    FrameDamage screenChange;  // what the last frame changed in the default framebuffer

    QuadList quads;
    std::vector<Instance> instances;

    ~Impl() {
        DestroyTargets();
        for (auto& m : gpuMeshes) DestroyMesh(m);
        for (auto& [id, tex] : userTextures) glDeleteTextures(1, &tex);
        const GLuint textures[] = {atlasTexture, fontRegularTexture, fontBoldTexture};
        glDeleteTextures(3, textures);
        glDeleteBuffers(1, &instanceBuffer);
        glDeleteBuffers(1, &quadVbo);
        glDeleteBuffers(1, &quadIbo);
        glDeleteVertexArrays(1, &quadVao);
        glDeleteVertexArrays(1, &frameVao);
        glDeleteProgram(presentProgram);
        glDeleteProgram(meshProgram.id);
        glDeleteProgram(quadProgram.id);
        glDeleteProgram(resolveProgram);
    }

    static void DestroyMesh(GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        m = GpuMesh{};
    }

    void DestroyTargets() {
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

    bool Init(std::string& error, std::shared_ptr<GlRendererPictures> pictures) {
        meshes = config.meshes != nullptr ? config.meshes : &MeshLibrary::Shared();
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
        meshProgram.id = LinkProgram(config.target, GlShaders::Program::Mesh, error, &programs);
        if (meshProgram.id)
            quadProgram.id = LinkProgram(config.target, GlShaders::Program::Quad, error, &programs);
        if (quadProgram.id)
            presentProgram = LinkProgram(config.target, GlShaders::Program::Present, error, &programs);
        const GlRendererPictures::Icons& icons = pictures->icons.get();
        const GlRendererPictures::Fonts* fonts = nullptr;
        try {
            fonts = &pictures->fonts.get();
            fontRegular = &fonts->library->Face(false);
            fontBold = &fonts->library->Face(true);
        } catch (const std::exception& e) {
            if (error.empty()) error = e.what();
            return false;
        }
        if (!meshProgram.id || !quadProgram.id || !presentProgram) return false;
        LookUpUniforms();
        const Image& atlas = icons.atlas;
        atlasTexture =
            UploadTexture(atlas.width, atlas.height, GL_RGBA8, GL_RGBA, atlas.pixels.data(), icons.smaller);
        fontRegularTexture = UploadTexture(fontRegular->AtlasWidth(), fontRegular->AtlasHeight(), GL_R8,
                                           GL_RED, fontRegular->AtlasPixels().data(), fonts->regularSmaller);
        fontBoldTexture = UploadTexture(fontBold->AtlasWidth(), fontBold->AtlasHeight(), GL_R8, GL_RED,
                                        fontBold->AtlasPixels().data(), fonts->boldSmaller);
        fontRegularSize = {fontRegular->AtlasWidth(), fontRegular->AtlasHeight()};
        fontBoldSize = {fontBold->AtlasWidth(), fontBold->AtlasHeight()};

        glGenBuffers(1, &instanceBuffer);
        SetUpQuadGeometry();
        glGenVertexArrays(1, &frameVao);

        GLint maxSamples = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        samples = std::clamp(config.msaaSamples, 1, std::max(1, static_cast<int>(maxSamples)));
        if (samples > 1 && GlShaders::Available(config.target, GlShaders::Program::Resolve)) {
            resolveProgram = LinkProgram(config.target, GlShaders::Program::Resolve, error, &programs);
            if (!resolveProgram) return false;
            glUseProgram(resolveProgram);
            glUniform1i(glGetUniformLocation(resolveProgram, "uPicture"), kUnitSamples);
            resolveSamples = glGetUniformLocation(resolveProgram, "uSampleCount");
            glUseProgram(0);
            resolveByShader = true;
        }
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

    void LookUpUniforms() {
        auto& m = meshProgram;
        m.viewProjection = glGetUniformLocation(m.id, "uViewProjection");
        m.meshHeight = glGetUniformLocation(m.id, "uMeshHeight");
        m.lightDirection = glGetUniformLocation(m.id, "uLightDirection");
        m.lightColor = glGetUniformLocation(m.id, "uLightColor");
        m.lightIntensity = glGetUniformLocation(m.id, "uLightIntensity");
        m.ambient = glGetUniformLocation(m.id, "uAmbient");
        m.wrap = glGetUniformLocation(m.id, "uWrap");
        m.viewDirection = glGetUniformLocation(m.id, "uViewDirection");
        m.texture = glGetUniformLocation(m.id, "uTexture");
        m.useTexture = glGetUniformLocation(m.id, "uUseTexture");
        glUseProgram(m.id);
        glUniform1i(m.texture, kUnitMesh);

        auto& q = quadProgram;
        q.matrix = glGetUniformLocation(q.id, "uMatrix");
        q.fontRegularSize = glGetUniformLocation(q.id, "uFontRegularSize");
        q.fontBoldSize = glGetUniformLocation(q.id, "uFontBoldSize");
        q.sdfPerTexel = glGetUniformLocation(q.id, "uSdfPerTexel");
        glUseProgram(q.id);
        glUniform1i(glGetUniformLocation(q.id, "uAtlas"), kUnitAtlas);
        glUniform1i(glGetUniformLocation(q.id, "uFontRegular"), kUnitFontRegular);
        glUniform1i(glGetUniformLocation(q.id, "uFontBold"), kUnitFontBold);
        glUniform1i(glGetUniformLocation(q.id, "uCustom"), kUnitCustom);
        glUseProgram(presentProgram);
        glUniform1i(glGetUniformLocation(presentProgram, "uPicture"), kUnitPicture);
        glUseProgram(0);
    }

    void SetUpQuadGeometry() {
        glGenVertexArrays(1, &quadVao);
        glGenBuffers(1, &quadVbo);
        glGenBuffers(1, &quadIbo);
        glBindVertexArray(quadVao);
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
        const GLsizei stride = sizeof(QuadVertex);
        struct Attribute {
            GLint size;
            std::size_t offset;
        };
        const Attribute attributes[] = {
            {3, offsetof(QuadVertex, position)}, {2, offsetof(QuadVertex, uv)},
            {4, offsetof(QuadVertex, color)},    {2, offsetof(QuadVertex, local)},
            {2, offsetof(QuadVertex, halfSize)}, {4, offsetof(QuadVertex, params)},
            {4, offsetof(QuadVertex, fill)},     {4, offsetof(QuadVertex, color2)},
            {4, offsetof(QuadVertex, clip)}};
        for (GLuint i = 0; i < std::size(attributes); ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(attributes[i].offset));
        }
        glBindVertexArray(0);
    }

    void EnsureQuadIndices(std::size_t quadCount) {
        if (quadCount <= quadIndexCapacity) return;
        std::size_t capacity = std::max<std::size_t>(1024, quadIndexCapacity);
        while (capacity < quadCount) capacity *= 2;
        std::vector<GLuint> indices(capacity * 6);
        for (std::size_t q = 0; q < capacity; ++q) {
            const auto base = static_cast<GLuint>(q * 4);
            const GLuint pattern[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            std::copy(pattern, pattern + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        glBindVertexArray(quadVao);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                     indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        quadIndexCapacity = capacity;
    }

    // The single-sample picture of `targetSize`, with depth when it is also what is drawn into.
    bool MakeResolveTarget() {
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
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      resolveDepth);
        }
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    bool EnsureTargets(glm::ivec2 size) {
        size = glm::max(size, glm::ivec2(1));
        if (size == targetSize) return true;
        DestroyTargets();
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
                glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, GL_RGBA8, size.x, size.y,
                                        GL_TRUE);
                glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE,
                                       msaaColor, 0);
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
                DestroyTargets();
                samples = 1;
                resolveByShader = false;
                return EnsureTargets(size);
            }
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return complete;
    }

    const GpuMesh* MeshFor(MeshId id) {
        if (!meshes->Contains(id)) return nullptr;
        if (gpuMeshes.size() <= id) gpuMeshes.resize(id + 1u);
        GpuMesh& m = gpuMeshes[id];
        if (m.uploaded && m.revision == meshes->Revision(id)) return &m;
        DestroyMesh(m);
        const MeshData& data = meshes->Get(id);
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        const GLsizei stride = sizeof(MeshVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, pattern)));
        for (GLuint i = 4; i <= 10; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribDivisor(i, 1);
        }
        glBindVertexArray(0);
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        m.height = {data.BoundsMin().y, data.BoundsMax().y};
        m.revision = meshes->Revision(id);
        m.uploaded = true;
        return &m;
    }

    GLuint TextureFor(TextureId id) const {
        if (id == kIconAtlasTexture) return atlasTexture;
        const auto it = userTextures.find(id);
        return it == userTextures.end() ? 0 : it->second;
    }

    // ---- quads -------------------------------------------------------------------------------

    void AddUiRect(const UiRect& r, float layerAlpha) {
        const float alpha = r.alpha * layerAlpha;
        if (alpha <= 0.0f || r.rect.width <= 0.0f || r.rect.height <= 0.0f) return;
        if (r.fill != FillMethod::None && r.fillAmount <= 0.0f) return;
        const glm::vec2 half{r.rect.width * 0.5f, r.rect.height * 0.5f};
        const glm::vec2 centre = r.rect.Center();
        const glm::vec2 pivot{r.rect.x + r.pivot.x * r.rect.width, r.rect.y + r.pivot.y * r.rect.height};
        const float softness = std::max(r.softness, 1.0f);
        const float grow = r.softness > 0.0f ? r.softness * 0.5f + 1.0f : 1.0f;
        const float angle = glm::radians(r.rotation);
        const float c = std::cos(angle), s = std::sin(angle);
        int mode = kModePlain;
        GLuint custom = 0;
        if (r.sprite.texture == kIconAtlasTexture) {
            mode = kModeAtlas;
        } else if (r.sprite.texture != kNoTexture) {
            custom = TextureFor(r.sprite.texture);
            mode = custom != 0 ? kModeCustom : kModePlain;
        }
        const glm::vec4 top = Premultiply(r.color, alpha);
        const glm::vec4 bottom = r.gradientBottom ? Premultiply(*r.gradientBottom, alpha) : top;
        Quad q;
        const glm::vec2 locals[4] = {{-half.x - grow, -half.y - grow},
                                     {half.x + grow, -half.y - grow},
                                     {half.x + grow, half.y + grow},
                                     {-half.x - grow, half.y + grow}};
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 p = centre + locals[i] - pivot;
            q.corner[i] = {pivot.x + c * p.x - s * p.y, pivot.y + s * p.x + c * p.y, 0.0f};
            const glm::vec2 t = locals[i] / (2.0f * half) + 0.5f;
            q.uv[i] = {glm::mix(r.sprite.uv.x, r.sprite.uv.z, t.x),
                       glm::mix(r.sprite.uv.y, r.sprite.uv.w, t.y)};
            q.color[i] = glm::mix(top, bottom, std::clamp(t.y, 0.0f, 1.0f));
            q.local[i] = locals[i];
        }
        q.halfSize = half;
        q.params = {r.cornerRadius, softness, r.borderWidth, static_cast<float>(mode)};
        q.fill = {static_cast<float>(r.fill), std::clamp(r.fillAmount, 0.0f, 1.0f),
                  r.fillInverted ? 1.0f : 0.0f, 0.0f};
        q.color2 = Premultiply(r.borderColor, alpha);
        quads.Add(q, r.clip, custom, static_cast<float>(targetSize.y));
    }

    float OutlineDistance(float outlinePixels, float fontSize, const FontFace& face) const {
        if (outlinePixels <= 0.0f || fontSize <= 0.0f) return 0.0f;
        return std::min(outlinePixels * face.BaseSize() / fontSize * face.SdfPerPixel(), 0.45f);
    }

    void AddUiText(const UiText& t, float layerAlpha) {
        const float alpha = t.alpha * layerAlpha;
        if (alpha <= 0.0f || t.runs.empty() || t.fontSize <= 0.0f) return;
        const FontFace& face = t.bold ? *fontBold : *fontRegular;
        const TextLayout layout =
            LayoutText(face, t.runs, t.rect, {t.fontSize, t.align, t.verticalAlign, t.wrap, t.lineSpacing});
        const float outline = OutlineDistance(t.outlineWidth, t.fontSize, face);
        const float mode = t.bold ? kModeFontBold : kModeFontRegular;
        const bool shadow = t.shadowColor.a > 0.0f;
        for (int pass = shadow ? 0 : 1; pass < 2; ++pass) {
            const glm::vec2 offset = pass == 0 ? t.shadowOffset : glm::vec2(0.0f);
            for (const LaidGlyph& g : layout.glyphs) {
                Quad q;
                const glm::vec2 corners[4] = {{g.quad.x, g.quad.y},
                                              {g.quad.Right(), g.quad.y},
                                              {g.quad.Right(), g.quad.Bottom()},
                                              {g.quad.x, g.quad.Bottom()}};
                const glm::vec2 uvs[4] = {
                    {g.uv.x, g.uv.y}, {g.uv.z, g.uv.y}, {g.uv.z, g.uv.w}, {g.uv.x, g.uv.w}};
                const Rgba& runColour = t.runs[static_cast<std::size_t>(g.run)].color;
                for (int i = 0; i < 4; ++i) {
                    q.corner[i] = {corners[i] + offset, 0.0f};
                    q.uv[i] = uvs[i];
                    Rgba colour = runColour;
                    if (pass == 0) {
                        colour = t.shadowColor;
                    } else if (t.gradientBottom) {
                        const float k =
                            std::clamp((corners[i].y - g.lineTop) / layout.lineHeight, 0.0f, 1.0f);
                        colour = glm::mix(runColour, *t.gradientBottom, k);
                    }
                    q.color[i] = Premultiply(colour, alpha);
                }
                q.params = {0.0f, 0.0f, 0.0f, mode};
                q.fill = {0.0f, 0.0f, 0.0f, outline};
                q.color2 = Premultiply(pass == 0 ? t.shadowColor : t.outlineColor, alpha);
                quads.Add(q, t.clip, 0, static_cast<float>(targetSize.y));
            }
        }
    }

    // A world quad from four corners (top-left first) and a sprite.
    void AddWorldQuad(const glm::vec3 (&corners)[4], const Sprite& sprite, glm::vec4 premultiplied) {
        Quad q;
        const glm::vec2 uvs[4] = {{sprite.uv.x, sprite.uv.y},
                                  {sprite.uv.z, sprite.uv.y},
                                  {sprite.uv.z, sprite.uv.w},
                                  {sprite.uv.x, sprite.uv.w}};
        GLuint custom = 0;
        float mode = kModePlain;
        if (sprite.texture == kIconAtlasTexture) {
            mode = kModeAtlas;
        } else if (sprite.texture != kNoTexture && (custom = TextureFor(sprite.texture)) != 0) {
            mode = kModeCustom;
        }
        for (int i = 0; i < 4; ++i) {
            q.corner[i] = corners[i];
            q.uv[i] = uvs[i];
            q.color[i] = premultiplied;
        }
        q.params = {0.0f, 0.0f, 0.0f, mode};
        quads.Add(q, std::nullopt, custom);
    }

    void AddSprite(const SpriteDrawItem& item, glm::vec3 cameraRight, glm::vec3 cameraUp) {
        const float x0 = -item.pivot.x * item.size.x, x1 = x0 + item.size.x;
        const float y0 = -item.pivot.y * item.size.y, y1 = y0 + item.size.y;
        const glm::vec2 local[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
        glm::vec3 corners[4];
        const glm::vec3 origin(item.transform[3]);
        const glm::vec2 scale{glm::length(glm::vec3(item.transform[0])),
                              glm::length(glm::vec3(item.transform[1]))};
        for (int i = 0; i < 4; ++i) {
            corners[i] = item.billboard ? origin + cameraRight * (local[i].x * scale.x) +
                                              cameraUp * (local[i].y * scale.y)
                                        : glm::vec3(item.transform * glm::vec4(local[i], 0.0f, 1.0f));
        }
        AddWorldQuad(corners, item.sprite, Premultiply(item.tint));
    }

    void AddWorldText(const WorldTextItem& item) {
        if (item.text.empty() || item.size <= 0.0f) return;
        const FontFace& face = item.bold ? *fontBold : *fontRegular;
        const float fontSize = face.BaseSize();
        const TextLayout layout = LayoutText(face, {TextRun{item.text, item.color}}, PixelRect{},
                                             {fontSize, item.align, VerticalAlign::Middle, false, 1.0f});
        const float toWorld = item.size / layout.lineHeight;
        const float outline = OutlineDistance(item.outlineWidth * layout.lineHeight, fontSize, face);
        for (const LaidGlyph& g : layout.glyphs) {
            Quad q;
            const glm::vec2 corners[4] = {{g.quad.x, g.quad.y},
                                          {g.quad.Right(), g.quad.y},
                                          {g.quad.Right(), g.quad.Bottom()},
                                          {g.quad.x, g.quad.Bottom()}};
            const glm::vec2 uvs[4] = {{g.uv.x, g.uv.y}, {g.uv.z, g.uv.y}, {g.uv.z, g.uv.w}, {g.uv.x, g.uv.w}};
            for (int i = 0; i < 4; ++i) {
                q.corner[i] = glm::vec3(
                    item.transform * glm::vec4(corners[i].x * toWorld, -corners[i].y * toWorld, 0.0f, 1.0f));
                q.uv[i] = uvs[i];
                q.color[i] = Premultiply(item.color);
            }
            q.params = {0.0f, 0.0f, 0.0f, static_cast<float>(item.bold ? kModeFontBold : kModeFontRegular)};
            q.fill = {0.0f, 0.0f, 0.0f, outline};
            q.color2 = Premultiply(item.outlineColor);
            quads.Add(q);
        }
    }

    void AddParticles(const ParticleBatch& batch, const glm::mat4& view, glm::vec3 cameraRight,
                      glm::vec3 cameraUp) {
        std::vector<const Particle*> order;
        order.reserve(batch.particles.size());
        for (const Particle& p : batch.particles) order.push_back(&p);
        if (!batch.additive) {
            std::sort(order.begin(), order.end(), [&](const Particle* a, const Particle* b) {
                return ViewDepth(view, a->position) > ViewDepth(view, b->position);
            });
        }
        for (const Particle* p : order) {
            const float h = p->size * 0.5f;
            const float c = std::cos(p->rotation) * h, s = std::sin(p->rotation) * h;
            const glm::vec3 right = cameraRight * c + cameraUp * s;
            const glm::vec3 up = -cameraRight * s + cameraUp * c;
            const glm::vec3 corners[4] = {p->position - right + up, p->position + right + up,
                                          p->position + right - up, p->position - right - up};
            glm::vec4 colour = Premultiply(p->color);
            if (batch.additive) colour.a = 0.0f;  // premultiplied colour with no coverage adds light
            AddWorldQuad(corners, batch.sprite, colour);
        }
    }

    void AddBlobShadow(const BlobShadowItem& blob, const Sprite& softCircle) {
        const glm::vec3 p = blob.position;
        const float hx = blob.size.x * 0.5f, hz = blob.size.y * 0.5f;
        const glm::vec3 corners[4] = {{p.x - hx, p.y, p.z + hz},
                                      {p.x + hx, p.y, p.z + hz},
                                      {p.x + hx, p.y, p.z - hz},
                                      {p.x - hx, p.y, p.z - hz}};
        AddWorldQuad(corners, softCircle, Premultiply(blob.color, blob.opacity));
    }

    void DrawQuads(const glm::mat4& matrix) {
        if (quads.Empty()) return;
        EnsureQuadIndices(quads.QuadCount());
        glUseProgram(quadProgram.id);
        glUniformMatrix4fv(quadProgram.matrix, 1, GL_FALSE, glm::value_ptr(matrix));
        glUniform2fv(quadProgram.fontRegularSize, 1, glm::value_ptr(fontRegularSize));
        glUniform2fv(quadProgram.fontBoldSize, 1, glm::value_ptr(fontBoldSize));
        glUniform1f(quadProgram.sdfPerTexel, fontRegular->SdfPerPixel());
        glBindVertexArray(quadVao);
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
        const auto& vertices = quads.Vertices();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(QuadVertex)),
                     vertices.data(), GL_STREAM_DRAW);
        for (const QuadBatch& batch : quads.Batches()) {
            if (batch.quadCount == 0) continue;
            if (batch.customTexture != 0) {
                glActiveTexture(GL_TEXTURE0 + kUnitCustom);
                glBindTexture(GL_TEXTURE_2D, batch.customTexture);
            }
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(batch.firstQuad * 6 * sizeof(GLuint)));
            ++stats.drawCalls;
        }
        stats.quads += static_cast<int>(quads.QuadCount());
        quads.Clear();
    }

    // ---- meshes ------------------------------------------------------------------------------

    void PushInstance(const MeshDrawItem& item) {
        Instance inst;
        std::copy_n(glm::value_ptr(item.model), 16, inst.model);
        Put(inst.color, glm::vec4(glm::vec3(item.color), item.color.a * item.alpha));
        Put(inst.shadow, item.shadowColor);
        Put(inst.uvRect, item.uvRect);
        instances.push_back(inst);
    }

    void DrawMeshRange(const GpuMesh& mesh, TextureId texture, std::size_t firstInstance, std::size_t count) {
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        const GLsizei stride = sizeof(Instance);
        const std::size_t base = firstInstance * sizeof(Instance);
        for (GLuint i = 0; i < 4; ++i) {
            glVertexAttribPointer(
                4 + i, 4, GL_FLOAT, GL_FALSE, stride,
                reinterpret_cast<const void*>(base + offsetof(Instance, model) + i * 4 * sizeof(float)));
        }
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(Instance, color)));
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(Instance, shadow)));
        glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(Instance, uvRect)));
        glUniform2fv(meshProgram.meshHeight, 1, glm::value_ptr(mesh.height));
        const GLuint tex = texture == kNoTexture ? 0 : TextureFor(texture);
        glUniform1f(meshProgram.useTexture, tex != 0 ? 1.0f : 0.0f);
        if (tex != 0) {
            glActiveTexture(GL_TEXTURE0 + kUnitMesh);
            glBindTexture(GL_TEXTURE_2D, tex);
        }
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(count));
        ++stats.drawCalls;
        stats.meshInstances += static_cast<int>(count);
        stats.triangles += static_cast<int>(count) * mesh.indexCount / 3;
    }

    void BeginMeshes(const RenderFrame& frame) {
        const glm::mat4 viewProjection = frame.camera.projection * frame.camera.view;
        const glm::vec3 forward = -glm::vec3(glm::inverse(frame.camera.view)[2]);
        const glm::vec3 light = glm::length(frame.light.direction) > 0.0f
                                    ? glm::normalize(frame.light.direction)
                                    : glm::vec3(0.0f, -1.0f, 0.0f);
        glUseProgram(meshProgram.id);
        glUniformMatrix4fv(meshProgram.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(meshProgram.lightDirection, 1, glm::value_ptr(light));
        glUniform3fv(meshProgram.lightColor, 1, glm::value_ptr(frame.light.color));
        glUniform1f(meshProgram.lightIntensity, frame.light.intensity);
        glUniform3fv(meshProgram.ambient, 1, glm::value_ptr(frame.light.ambient));
        glUniform1f(meshProgram.wrap, std::max(frame.light.wrap, 0.0f));
        glUniform3fv(meshProgram.viewDirection, 1, glm::value_ptr(glm::normalize(forward)));
    }

    void Render(const RenderFrame& frame) {
        const auto started = std::chrono::steady_clock::now();
        const double startedCpu = ThreadCpuMilliseconds();
        const int frames = stats.frames + 1;
        stats = RendererStats{};
        stats.frames = frames;
        const glm::ivec2 size = glm::max(frame.camera.viewportSize, glm::ivec2(1));
        const glm::ivec2 sizeBefore = targetSize;
        EnsureTargets(size);
        // Only the part of the picture that differs from the last frame is drawn again; the rest of
        // the last picture stays in the targets. Decorations are not in that picture: they are
        // drawn over it on the way to the screen, so a frame where only they move draws no scene.
        FrameDamage damage;
        damage.whole = true;
        FrameDamage change = damage;
        if (lastFrame && sizeBefore == size) {
            damage = FrameDamage::Between(*lastFrame, frame, [this](MeshId id) {
                const MeshData& mesh = meshes->Get(id);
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
        glBindFramebuffer(GL_FRAMEBUFFER, samples > 1 ? msaaFbo : resolveFbo);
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
        BindSharedTextures();
        const glm::mat4 uiMatrix =
            glm::ortho(0.0f, static_cast<float>(size.x), static_cast<float>(size.y), 0.0f, -1.0f, 1.0f);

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
            AddUiRect(bg, 1.0f);
            DrawQuads(uiMatrix);
        }

        // Opaque meshes, grouped by mesh and texture.
        std::vector<std::size_t> opaque, transparent;
        for (std::size_t i = 0; i < frame.meshes.size(); ++i) {
            const MeshDrawItem& item = frame.meshes[i];
            if (!meshes->Contains(item.mesh) || item.alpha * item.color.a <= 0.0f) continue;
            (item.IsTransparent() ? transparent : opaque).push_back(i);
        }
        std::stable_sort(opaque.begin(), opaque.end(), [&](std::size_t a, std::size_t b) {
            const auto& x = frame.meshes[a];
            const auto& y = frame.meshes[b];
            return x.mesh != y.mesh ? x.mesh < y.mesh : x.texture < y.texture;
        });
        const glm::mat4& view = frame.camera.view;
        std::sort(transparent.begin(), transparent.end(), [&](std::size_t a, std::size_t b) {
            return ViewDepth(view, glm::vec3(frame.meshes[a].model[3])) >
                   ViewDepth(view, glm::vec3(frame.meshes[b].model[3]));
        });
        instances.clear();
        for (std::size_t i : opaque) PushInstance(frame.meshes[i]);
        for (std::size_t i : transparent) PushInstance(frame.meshes[i]);
        if (!instances.empty()) {
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                         instances.data(), GL_STREAM_DRAW);
            BeginMeshes(frame);
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // The camera looks along +Z with +X right, so counter-clockwise triangles appear clockwise.
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        for (std::size_t start = 0; start < opaque.size();) {
            const MeshDrawItem& first = frame.meshes[opaque[start]];
            std::size_t end = start + 1;
            while (end < opaque.size() && frame.meshes[opaque[end]].mesh == first.mesh &&
                   frame.meshes[opaque[end]].texture == first.texture)
                ++end;
            if (const GpuMesh* mesh = MeshFor(first.mesh)) {
                glUseProgram(meshProgram.id);
                DrawMeshRange(*mesh, first.texture, start, end - start);
            }
            start = end;
        }

        // Blob shadows lie on the ground: tested against depth, not written.
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        const glm::mat4 viewProjection = frame.camera.projection * view;
        const glm::mat4 inverseView = glm::inverse(view);
        const glm::vec3 cameraRight = glm::normalize(glm::vec3(inverseView[0]));
        const glm::vec3 cameraUp = glm::normalize(glm::vec3(inverseView[1]));
        if (!frame.blobShadows.empty()) {
            const Sprite softCircle = IconAtlas::Shared().Get("softcircle");
            for (const auto& blob : frame.blobShadows) AddBlobShadow(blob, softCircle);
            DrawQuads(viewProjection);
        }

        // Transparent meshes, back to front.
        if (!transparent.empty()) {
            glEnable(GL_CULL_FACE);
            BeginMeshes(frame);
            for (std::size_t k = 0; k < transparent.size(); ++k) {
                const MeshDrawItem& item = frame.meshes[transparent[k]];
                if (const GpuMesh* mesh = MeshFor(item.mesh)) {
                    glUseProgram(meshProgram.id);
                    DrawMeshRange(*mesh, item.texture, opaque.size() + k, 1);
                }
            }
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
            if (w.sprite) AddSprite(*w.sprite, cameraRight, cameraUp);
            if (w.text) AddWorldText(*w.text);
        }
        for (const auto& batch : frame.particles) AddParticles(batch, view, cameraRight, cameraUp);
        DrawQuads(viewProjection);

        // UI layers above everything, by sort order.
        glDisable(GL_DEPTH_TEST);
        std::vector<const UiLayer*> layers;
        for (const auto& layer : frame.uiLayers) layers.push_back(&layer);
        std::stable_sort(layers.begin(), layers.end(),
                         [](const UiLayer* a, const UiLayer* b) { return a->sortOrder < b->sortOrder; });
        for (const UiLayer* layer : layers) {
            if (layer->alpha <= 0.0f) continue;
            for (const UiCommand& command : layer->commands) {
                if (const auto* rect = std::get_if<UiRect>(&command)) AddUiRect(*rect, layer->alpha);
                if (const auto* text = std::get_if<UiText>(&command)) AddUiText(*text, layer->alpha);
            }
        }
        DrawQuads(uiMatrix);

        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
        glDisable(GL_SCISSOR_TEST);
        if (!resolveByShader) Resolve(size, scissor);
    }

    // GL counts rows from the bottom.
    static glm::ivec4 GlRect(const PixelRect& r, glm::ivec2 size) {
        return {int(r.x), size.y - int(r.y) - int(r.height), int(r.width), int(r.height)};
    }

    // A pass of flat quads into `fbo` that touches only `r` (GL pixels): no depth test, no culling.
    static void BeginFlatPass(GLuint fbo, glm::ivec2 size, const glm::ivec4& r) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, size.x, size.y);
        glEnable(GL_SCISSOR_TEST);
        glScissor(r.x, r.y, r.z, r.w);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
    }

    // The picture and its decorations into `fbo` (0: the default framebuffer), inside `region`.
    // The picture goes in as a draw, not a blit, so that picture and decorations make one batch of
    // work for the driver: llvmpipe wakes its threads once for the frame. It is drawn by a program
    // of ours rather than as a textured quad, which llvmpipe compiles a fast path for in every
    // process: some 30 ms of the first frame. Resolving the samples here, rather than into a texture
    // that another program then copies, saves a pass per frame and, on the first, the driver's
    // compiling of a second program (some 4 ms).
    void Compose(const RenderFrame& frame, glm::ivec2 size, GLuint fbo, const FrameDamage& region) {
        const glm::ivec4 r = region.whole ? glm::ivec4(0, 0, size.x, size.y) : GlRect(region.rect, size);
        BeginFlatPass(fbo, size, r);
        glDepthMask(GL_FALSE);
        BindSharedTextures();
        const glm::mat4 uiMatrix = glm::ortho(0.0f, float(size.x), float(size.y), 0.0f, -1.0f, 1.0f);
        glDisable(GL_BLEND);
        glBindVertexArray(frameVao);
        if (resolveByShader) {
            glUseProgram(resolveProgram);
            glUniform1i(resolveSamples, samples);
            glActiveTexture(GL_TEXTURE0 + kUnitSamples);
            if (!resolveCompiled) CompileResolve(r);
            glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, msaaColor);
        } else {
            glUseProgram(presentProgram);
            glActiveTexture(GL_TEXTURE0 + kUnitPicture);
            glBindTexture(GL_TEXTURE_2D, resolveTexture);
        }
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        if (!frame.decorationSprites.empty()) {
            const glm::mat4& view = frame.camera.view;
            const glm::mat4 inverseView = glm::inverse(view);
            const glm::vec3 right = glm::normalize(glm::vec3(inverseView[0]));
            const glm::vec3 up = glm::normalize(glm::vec3(inverseView[1]));
            for (const auto& sprite : frame.decorationSprites) AddSprite(sprite, right, up);
            DrawQuads(frame.camera.projection * view);
        }
        std::vector<const UiLayer*> layers;
        for (const auto& layer : frame.decorationLayers) layers.push_back(&layer);
        std::stable_sort(layers.begin(), layers.end(),
                         [](const UiLayer* a, const UiLayer* b) { return a->sortOrder < b->sortOrder; });
        for (const UiLayer* layer : layers)
            for (const UiCommand& command : layer->commands) {
                if (const auto* rect = std::get_if<UiRect>(&command)) AddUiRect(*rect, layer->alpha);
                if (const auto* text = std::get_if<UiText>(&command)) AddUiText(*text, layer->alpha);
            }
        DrawQuads(uiMatrix);
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
        glDisable(GL_SCISSOR_TEST);
    }

    // llvmpipe waits for the scene to be rasterised before it lets a draw sample it, and only then
    // builds its code for the draw: some 3 ms, one after the other, in the first frame. A draw of one
    // pixel at the corner of `r` from a stand-in of the same kind (format, samples, sizes that are
    // not powers of two) has it build that code while the scene is still being rasterised; the
    // resolve that follows covers the pixel.
    void CompileResolve(const glm::ivec4& r) {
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

    void BindSharedTextures() {
        glActiveTexture(GL_TEXTURE0 + kUnitAtlas);
        glBindTexture(GL_TEXTURE_2D, atlasTexture);
        glActiveTexture(GL_TEXTURE0 + kUnitFontRegular);
        glBindTexture(GL_TEXTURE_2D, fontRegularTexture);
        glActiveTexture(GL_TEXTURE0 + kUnitFontBold);
        glBindTexture(GL_TEXTURE_2D, fontBoldTexture);
    }

    // Without the resolve program (GLES, WebGL2), resolves what was drawn into the resolve texture:
    // the region, or all of it without one. Desktop GL resolves with a program of its own as the
    // picture is composed: the software rasteriser builds its blit shaders anew in every process,
    // which cost the first frame some 25 ms, while programs of ours come back from its shader cache.
    void Resolve(glm::ivec2 size, const std::optional<glm::ivec4>& region) {
        const glm::ivec4 r = region.value_or(glm::ivec4(0, 0, size.x, size.y));
        if (samples > 1) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
            glBlitFramebuffer(r.x, r.y, r.x + r.z, r.y + r.w, r.x, r.y, r.x + r.z, r.y + r.w,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // The framebuffer that holds the whole last picture, decorations included. The multisampled
    // picture is resolved into the resolve texture only here, when it is read.
    GLuint PictureFbo() {
        FrameDamage all;
        all.whole = true;
        if (resolveByShader) {
            if (resolveFbo == 0) MakeResolveTarget();
            static const RenderFrame nothingDrawn;
            Compose(lastFrame ? *lastFrame : nothingDrawn, targetSize, resolveFbo, all);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return resolveFbo;
        }
        if (!lastFrame || (lastFrame->decorationSprites.empty() && lastFrame->decorationLayers.empty()))
            return resolveFbo;
        if (composedFbo == 0) {
            glGenTextures(1, &composedTexture);
            glBindTexture(GL_TEXTURE_2D, composedTexture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, targetSize.x, targetSize.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
            glGenFramebuffers(1, &composedFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, composedFbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, composedTexture, 0);
        }
        Compose(*lastFrame, targetSize, composedFbo, all);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return composedFbo;
    }

    Image ReadPixels() {
        if (targetSize.x == 0) return {};
        return Read(PictureFbo());
    }

    Image Read(GLuint fbo) {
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
            std::copy_n(
                rows.begin() + static_cast<std::ptrdiff_t>(std::size_t(targetSize.y - 1 - y) * stride),
                stride, image.pixels.begin() + static_cast<std::ptrdiff_t>(std::size_t(y) * stride));
        }
        return image;
    }

    TextureId CreateTexture(const Image& image) {
        if (image.Empty() || nextTexture == 0xFFFF) return kNoTexture;
        std::vector<std::uint8_t> premultiplied(image.pixels);
        for (std::size_t i = 0; i < premultiplied.size(); i += 4) {
            const unsigned a = premultiplied[i + 3];
            for (int k = 0; k < 3; ++k)
                premultiplied[i + k] = static_cast<std::uint8_t>((premultiplied[i + k] * a + 127) / 255);
        }
        const TextureId id = nextTexture++;
        userTextures[id] = UploadTexture(image.width, image.height, GL_RGBA8, GL_RGBA, premultiplied.data(),
                                         SmallerLevels(premultiplied.data(), image.width, image.height, 4));
        return id;
    }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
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
    return impl_->Read(0);
}
TextureId GlRenderer::CreateTexture(const Image& image) {
    return impl_->CreateTexture(image);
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
FrameDamage GlRenderer::ScreenChange() const {
    return impl_->screenChange;
}
int GlRenderer::MsaaSamples() const {
    return impl_->samples;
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
