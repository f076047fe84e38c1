// One frame described as plain data: camera, light, meshes, sprites, world text, particles, blob
// shadows and UI layers. Scene components fill it every frame; IRenderer implementations draw it.
// World units and matrices for the 3D part; UI commands in pixels, origin top-left, y down.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/MeshData.h"
#include "engine/render/PixelRect.h"
#include "engine/render/Sprite.h"

namespace Engine {

// Colours are straight (not premultiplied) RGBA in 0..1, as authored.
using Rgba = glm::vec4;

struct CameraData {
    glm::mat4 view{1.0f};        // world to GL eye space (CameraMath::ViewMatrix)
    glm::mat4 projection{1.0f};  // GL clip space
    Rgba clearColor{0.93f, 0.95f, 1.0f, 1.0f};
    glm::ivec2 viewportSize{540, 960};  // pixels; the frame is drawn at this size
};

// A full-screen vertical gradient behind the scene (drawn instead of the flat clear colour).
struct BackgroundGradient {
    Rgba top{0.80f, 0.90f, 1.0f, 1.0f};
    Rgba bottom{1.0f, 0.88f, 0.93f, 1.0f};
};

// One directional light with soft (wrapped) diffuse shading.
struct LightData {
    glm::vec3 direction{-0.35f, -1.0f, 0.45f};  // the way the light travels
    glm::vec3 color{1.0f, 0.98f, 0.94f};
    float intensity = 0.46f;
    glm::vec3 ambient{0.56f, 0.58f, 0.66f};
    float wrap = 0.5f;  // 0 = Lambert, 1 = half-Lambert
};

// A mesh instance. Opaque items are drawn grouped by mesh and texture in instanced calls;
// transparent ones (alpha or colour alpha below 1) afterwards, back to front, blended.
struct MeshDrawItem {
    MeshId mesh = InvalidMesh;
    glm::mat4 model{1.0f};
    Rgba color{1.0f};
    // The tone of faces turned from the light and of the lower part; alpha 0 derives it from `color`.
    Rgba shadowColor{0.0f};
    TextureId texture = NoTexture;             // multiplies the colour
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // the part of the texture the mesh's 0..1 uv maps to
    float alpha = 1.0f;

    bool IsTransparent() const { return alpha * color.a < 0.999f; }
};

// A textured quad in the world: the transform's XY plane, centred on `pivot`, facing -Z.
struct SpriteDrawItem {
    Sprite sprite;
    glm::mat4 transform{1.0f};
    glm::vec2 size{1.0f};   // world units before the transform's scale
    glm::vec2 pivot{0.5f};  // 0..1 within the quad, (0, 0) bottom-left
    Rgba tint{1.0f};
    bool billboard = false;  // face the camera, keeping only the transform's position and scale
};

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// Text laid in the transform's XY plane (x right, y up), one world unit = `size` / font size.
// To lie flat on top of a stack, facing up, rotate the transform +90 degrees about X.
struct WorldTextItem {
    glm::mat4 transform{1.0f};
    std::string text;
    float size = 0.5f;  // line height in world units
    Rgba color{1.0f};
    TextAlign align = TextAlign::Center;  // about the origin; lines are centred vertically on it
    bool bold = false;
    float outlineWidth = 0.0f;  // fraction of `size`, up to about 0.1
    Rgba outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
};

struct Particle {
    glm::vec3 position{0.0f};
    float size = 0.1f;  // world units, the quad's side
    Rgba color{1.0f};
    float rotation = 0.0f;  // radians, in the screen plane
};

// Camera-facing quads sharing one sprite. Additive particles add their light instead of covering.
struct ParticleBatch {
    Sprite sprite;
    bool additive = false;
    std::vector<Particle> particles;
};

// A soft dark ellipse lying on the ground (XZ plane) under an object.
struct BlobShadowItem {
    glm::vec3 position{0.0f};  // centre, on the ground
    glm::vec2 size{1.0f};      // diameters along x and z
    float opacity = 0.3f;
    Rgba color{0.16f, 0.14f, 0.3f, 1.0f};
};

enum class FillMethod { None, Horizontal, Vertical, Radial };

// A UI rectangle: colour, optional sprite, rounded corners, gradient, fill amount, rotation, clip.
struct UiRect {
    PixelRect rect;
    Rgba color{1.0f};                    // the top colour when `gradientBottom` is set
    std::optional<Rgba> gradientBottom;  // vertical two-colour gradient
    Sprite sprite;                       // NoTexture: a plain shape
    float cornerRadius = 0.0f;           // pixels
    float softness = 0.0f;               // pixels of edge blur (drop shadows, glows); 0 = crisp
    float borderWidth = 0.0f;            // pixels of outline inside the edge
    Rgba borderColor{0.0f, 0.0f, 0.0f, 1.0f};
    FillMethod fill =
        FillMethod::None;  // progress images: left to right, bottom to top, clockwise from the top
    float fillAmount = 1.0f;
    bool fillInverted = false;      // right to left, top to bottom, counter-clockwise
    float rotation = 0.0f;          // degrees, clockwise on screen, about `pivot`
    glm::vec2 pivot{0.5f};          // 0..1 within the rect, (0, 0) top-left
    std::optional<PixelRect> clip;  // scissor rectangle (scroll views)
    float alpha = 1.0f;
};

// A piece of text with its own colour; rich text arrives already split into runs.
struct TextRun {
    std::string text;  // UTF-8
    Rgba color{1.0f};
};

// A paragraph of text laid out inside `rect`.
struct UiText {
    PixelRect rect;
    std::vector<TextRun> runs;
    float fontSize = 32.0f;  // pixels, the line's ascent plus descent
    bool bold = false;
    TextAlign align = TextAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wrap = true;                    // break lines at spaces to fit the rect's width
    float lineSpacing = 1.0f;            // multiplies the font's line height
    std::optional<Rgba> gradientBottom;  // the run colours fade to this at the bottom of each line
    float outlineWidth = 0.0f;           // pixels
    Rgba outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec2 shadowOffset{0.0f};  // pixels; a drop shadow when shadowColor has alpha
    Rgba shadowColor{0.0f};
    std::optional<PixelRect> clip;
    float alpha = 1.0f;

    static UiText Plain(PixelRect rect, std::string text, float fontSize, Rgba color, bool bold = false) {
        UiText t;
        t.rect = rect;
        t.runs.push_back({std::move(text), color});
        t.fontSize = fontSize;
        t.bold = bold;
        return t;
    }
};

using UiCommand = std::variant<UiRect, UiText>;

// One canvas: drawn above the 3D scene, its commands in order. Layers draw by ascending sortOrder
// (equal orders keep their list order).
struct UiLayer {
    std::string name;
    int sortOrder = 0;
    float alpha = 1.0f;  // multiplies every command (canvas-group fades)
    std::vector<UiCommand> commands;
};

struct RenderFrame {
    CameraData camera;
    LightData light;
    std::optional<BackgroundGradient> background;
    std::vector<MeshDrawItem> meshes;
    std::vector<BlobShadowItem> blobShadows;
    std::vector<SpriteDrawItem> sprites;
    std::vector<WorldTextItem> texts;
    std::vector<ParticleBatch> particles;
    std::vector<UiLayer> uiLayers;
    // Looping decorations (a pointing hand, a bobbing arrow): drawn over everything above, world
    // sprites first and then UI, outside the depth test, so that the renderer can move them over a
    // picture of the rest it keeps instead of drawing the scene again.
    std::vector<SpriteDrawItem> decorationSprites;
    std::vector<UiLayer> decorationLayers;
};

}  // namespace Engine
