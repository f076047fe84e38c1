// Mip chains on the CPU and the renderer's texture set.
#include "engine/render/gl/GlTextures.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/render/Font.h"

namespace Engine {
namespace {

// The next smaller mip level: each texel the mean of (up to) four, per channel.
std::vector<unsigned char> HalfSize(const unsigned char* pixels, int width, int height, int channels) {
    // Sizes round down but stay at least 1, the rule GL uses for mip levels: 5 x 3 becomes 2 x 1.
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    std::vector<unsigned char> out(static_cast<std::size_t>(w) * h * channels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The clamp matters when a side is already 1: both columns are then column 0, and the
            // mean is taken over the remaining direction. With an odd width such as 5, the two new
            // texels read columns 0 to 3 and the last column is left out.
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
            for (int c = 0; c < channels; ++c) {
                auto at = [&](int px, int py) {
                    return pixels[(static_cast<std::size_t>(py) * width + px) * channels + c];
                };
                // The bytes are promoted to int before adding, so four times 255 can't overflow.
                // The 2 rounds to nearest: 10, 10, 11 and 11 sum to 42, and 44 / 4 gives 11.
                out[(static_cast<std::size_t>(y) * w + x) * channels + c] =
                    static_cast<unsigned char>((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
            }
        }
    return out;
}

}  // namespace

// An 8 x 2 picture yields 4 x 1, 2 x 1 and 1 x 1; a 1 x 1 picture yields an empty list.
MipLevels SmallerLevels(const unsigned char* pixels, int width, int height, int channels) {
    MipLevels levels;
    while (width > 1 || height > 1) {
        // Each level is made from the one before it. HalfSize has finished reading that level
        // before push_back can move the list's storage.
        levels.push_back(HalfSize(levels.empty() ? pixels : levels.back().data(), width, height, channels));
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
    return levels;
}

// Needs a current GL context. The caller owns the returned name, and the texture stays bound to
// whichever unit was active, displacing what was there.
GLuint UploadTexture(int width, int height, GLenum internalFormat, GLenum format, const void* pixels,
                     const MipLevels& smaller) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are tightly packed. At GL's default alignment of 4, a one-channel row 5 texels wide
    // would be read as 8 bytes and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
    // The halving must match SmallerLevels, as the sizes aren't stored with the pixels. Entry 0 is
    // GL level 1.
    for (std::size_t level = 0; level < smaller.size(); ++level) {
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level + 1), static_cast<GLint>(internalFormat), width,
                     height, 0, format, GL_UNSIGNED_BYTE, smaller[level].data());
    }
    // This filter needs the chain to reach 1 x 1; with a level missing, the texture is incomplete
    // and doesn't sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// The GL context must still be current here. Names that were never uploaded are 0, which
// glDeleteTextures ignores.
GlTextureSet::~GlTextureSet() {
    for (auto& [id, texture] : userTextures) glDeleteTextures(1, &texture);
    const GLuint textures[] = {atlasTexture, fontRegularTexture, fontBoldTexture};
    glDeleteTextures(3, textures);
}

// Unlike Create, this uploads the pixels as they are, without premultiplying them.
void GlTextureSet::UploadAtlas(const Image& atlas, const MipLevels& smaller) {
    atlasTexture = UploadTexture(atlas.width, atlas.height, GL_RGBA8, GL_RGBA, atlas.pixels.data(), smaller);
}

void GlTextureSet::UploadFonts(const FontFace& regular, const MipLevels& regularSmaller, const FontFace& bold,
                               const MipLevels& boldSmaller) {
    fontRegularTexture = UploadTexture(regular.AtlasWidth(), regular.AtlasHeight(), GL_R8, GL_RED,
                                       regular.AtlasPixels().data(), regularSmaller);
    fontBoldTexture = UploadTexture(bold.AtlasWidth(), bold.AtlasHeight(), GL_R8, GL_RED,
                                    bold.AtlasPixels().data(), boldSmaller);
    fontRegularSize = {regular.AtlasWidth(), regular.AtlasHeight()};
    fontBoldSize = {bold.AtlasWidth(), bold.AtlasHeight()};
}

// The id 0xFFFF is not handed out; it marks the end of the range. Premultiplying comes before the
// mip chain, so the hidden colour of transparent texels can't bleed into the smaller levels.
TextureId GlTextureSet::Create(const Image& image) {
    if (image.Empty() || nextTexture == 0xFFFF) return NoTexture;
    std::vector<std::uint8_t> premultiplied(image.pixels);
    for (std::size_t i = 0; i < premultiplied.size(); i += 4) {
        const unsigned a = premultiplied[i + 3];
        // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100, and alpha 255
        // leaves the value unchanged.
        for (int k = 0; k < 3; ++k)
            premultiplied[i + k] = static_cast<std::uint8_t>((premultiplied[i + k] * a + 127) / 255);
    }
    const TextureId id = nextTexture++;
    userTextures[id] = UploadTexture(image.width, image.height, GL_RGBA8, GL_RGBA, premultiplied.data(),
                                     SmallerLevels(premultiplied.data(), image.width, image.height, 4));
    return id;
}

GLuint GlTextureSet::Find(TextureId id) const {
    if (id == IconAtlasTexture) return atlasTexture;
    const auto it = userTextures.find(id);
    return it == userTextures.end() ? 0 : it->second;
}

// The bold font's unit is left active, so a later UploadTexture would replace that binding unless
// another unit is selected first or this runs again.
void GlTextureSet::BindShared() const {
    glActiveTexture(GL_TEXTURE0 + UnitAtlas);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glActiveTexture(GL_TEXTURE0 + UnitFontRegular);
    glBindTexture(GL_TEXTURE_2D, fontRegularTexture);
    glActiveTexture(GL_TEXTURE0 + UnitFontBold);
    glBindTexture(GL_TEXTURE_2D, fontBoldTexture);
}

}  // namespace Engine
