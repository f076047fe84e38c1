// The renderer's quads: UI rectangles, UI and world text, sprites, particles and blob shadows, all
// through one program and one streamed vertex buffer. A pass adds its quads, then draws them at once
// with its matrix. Used by GlRenderer.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/PixelRect.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlApi.h"

namespace Engine {

class FontFace;
class GlTextureSet;

// One quad before it becomes vertices: corners in order top-left, top-right, bottom-right, bottom-left.
struct GlQuad {
    glm::vec3 corner[4];
    glm::vec2 uv[4];
    glm::vec4 color[4];  // premultiplied
    glm::vec2 local[4]{};
    glm::vec2 halfSize{1.0f};
    glm::vec4 params{0.0f};  // radius, softness (0: no shape mask), border, mode
    glm::vec4 fill{0.0f};
    glm::vec4 color2{0.0f};
};

class GlQuads {
public:
    GlQuads() = default;
    GlQuads(const GlQuads&) = delete;
    GlQuads& operator=(const GlQuads&) = delete;
    ~GlQuads();

    // Takes the linked quad program, the textures it samples and the faces text is laid out in.
    void Start(GLuint program, const GlTextureSet& textures, const FontFace& regular, const FontFace& bold,
               RendererStats& stats);

    // Clips are in y-down pixels of a viewport this tall.
    void SetViewportHeight(float height) { viewportHeight = height; }

    void AddUiRect(const UiRect& r, float layerAlpha);
    void AddUiText(const UiText& t, float layerAlpha);
    // The layers' rectangles and text by sort order; layers with no alpha draw nothing.
    void AddUiLayers(const std::vector<UiLayer>& layers);
    void AddSprite(const SpriteDrawItem& item, glm::vec3 cameraRight, glm::vec3 cameraUp);
    void AddWorldText(const WorldTextItem& item);
    void AddParticles(const ParticleBatch& batch, const glm::mat4& view, glm::vec3 cameraRight,
                      glm::vec3 cameraUp);
    void AddBlobShadow(const BlobShadowItem& blob, const Sprite& softCircle);

    // Draws what was added with `matrix`, then starts an empty list.
    void Draw(const glm::mat4& matrix);

private:
    struct Vertex {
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
    // A batch ends only where a quad needs a different texture of the game's on the custom unit.
    struct Batch {
        std::size_t firstQuad = 0;
        std::size_t quadCount = 0;
        GLuint customTexture = 0;
    };

    // `clip` is in y-down pixels of the viewport; no clip lets everything through.
    void Add(const GlQuad& q, const std::optional<PixelRect>& clip = std::nullopt, GLuint customTexture = 0);
    // A world quad from four corners (top-left first) and a sprite.
    void AddWorldQuad(const glm::vec3 (&corners)[4], const Sprite& sprite, glm::vec4 premultiplied);
    float OutlineDistance(float outlinePixels, float fontSize, const FontFace& face) const;
    void EnsureIndices(std::size_t quadCount);
    std::size_t QuadCount() const;

    GLuint program = 0;
    GLint matrixUniform = -1, fontRegularSizeUniform = -1, fontBoldSizeUniform = -1, sdfPerTexelUniform = -1;
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::size_t indexCapacity = 0;  // in quads
    const GlTextureSet* textures = nullptr;
    const FontFace* fontRegular = nullptr;
    const FontFace* fontBold = nullptr;
    RendererStats* stats = nullptr;
    float viewportHeight = 0.0f;
    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
};

}  // namespace Engine
