// A sprite: a texture and the rectangle of it to show. Icons come from the procedural icon atlas
// (IconAtlas::Current().Find("coin")); UI images, world sprites and particles all carry one.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Engine {

using TextureId = std::uint16_t;
inline constexpr TextureId NoTexture = 0;          // plain white: shapes and colours only
inline constexpr TextureId IconAtlasTexture = 1;   // the procedural icon atlas
inline constexpr TextureId FirstUserTexture = 16;  // textures created by IRenderer::CreateTexture

struct Sprite {
    TextureId texture = NoTexture;
    glm::vec4 uv{0.0f, 0.0f, 1.0f,
                 1.0f};         // u0, v0 (top edge), u1, v1 (bottom edge); v = 0 is the image's first row
    glm::vec2 pixelSize{0.0f};  // the sprite's size in its texture, in pixels
    bool operator==(const Sprite&) const = default;
};

}  // namespace Engine
