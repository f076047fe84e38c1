// The renderer's textures: the icon atlas, the two glyph atlases and the pictures the game hands in,
// each with its mip chain made on the CPU, and the texture units they are bound to. Used by the
// quad and mesh passes of GlRenderer.
#pragma once

#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlApi.h"

namespace Engine {

class FontFace;

// Texture units, fixed for the renderer's life.
enum GlTextureUnit {
    UnitAtlas = 0,
    UnitFontRegular = 1,
    UnitFontBold = 2,
    UnitCustom = 3,
    UnitMesh = 4,
    UnitSamples = 5,  // the multisampled picture the resolve program reads
    UnitPicture = 6   // the resolved picture the present program copies
};

// A texture's levels below the first, each half the size of the one above, down to 1 x 1. They are
// made on the CPU because the software rasteriser compiles a shader for glGenerateMipmap before the
// first frame; the renderer's start-up pictures get theirs on other threads.
using MipLevels = std::vector<std::vector<unsigned char>>;

MipLevels SmallerLevels(const unsigned char* pixels, int width, int height, int channels);

// A mipmapped, clamped texture of the first level and its smaller ones.
GLuint UploadTexture(int width, int height, GLenum internalFormat, GLenum format, const void* pixels,
                     const MipLevels& smaller);

class GlTextureSet {
public:
    GlTextureSet() = default;
    GlTextureSet(const GlTextureSet&) = delete;
    GlTextureSet& operator=(const GlTextureSet&) = delete;
    ~GlTextureSet();

    void UploadAtlas(const Image& atlas, const MipLevels& smaller);
    void UploadFonts(const FontFace& regular, const MipLevels& regularSmaller, const FontFace& bold,
                     const MipLevels& boldSmaller);
    // An RGBA8 image of straight alpha, premultiplied; NoTexture once the ids run out.
    TextureId Create(const Image& image);
    // The GL texture of an id, 0 for none.
    GLuint Find(TextureId id) const;
    // The atlases onto their units.
    void BindShared() const;

    glm::vec2 FontRegularSize() const { return fontRegularSize; }
    glm::vec2 FontBoldSize() const { return fontBoldSize; }

private:
    GLuint atlasTexture = 0, fontRegularTexture = 0, fontBoldTexture = 0;
    glm::vec2 fontRegularSize{1.0f}, fontBoldSize{1.0f};
    std::unordered_map<TextureId, GLuint> userTextures;
    TextureId nextTexture = FirstUserTexture;
};

}  // namespace Engine
