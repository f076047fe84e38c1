// An RGBA8 image in memory, rows from top to bottom: read-back frames, the icon atlas, textures.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

namespace Engine {

// Holds pixels in one buffer that the constructor sizes from width and height and fills with a
// single colour. At and Set find a pixel by the same offset, so they depend on width and the
// buffer staying in step, and on coordinates that satisfy Contains, which they do not check.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, RGBA

    Image() = default;
    Image(int w, int h, glm::u8vec4 fill = {0, 0, 0, 0})
        : width(w), height(h), pixels(std::size_t(w) * h * 4) {
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = fill.r;
            pixels[i + 1] = fill.g;
            pixels[i + 2] = fill.b;
            pixels[i + 3] = fill.a;
        }
    }

    bool Empty() const { return width <= 0 || height <= 0; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    glm::u8vec4 At(int x, int y) const {
        // Widening y first keeps the product out of int; in a 10-wide image (3, 2) gives (2 * 10 +
        // 3) * 4 = 92.
        const std::size_t i = (std::size_t(y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    void Set(int x, int y, glm::u8vec4 c) {
        const std::size_t i = (std::size_t(y) * width + x) * 4;
        pixels[i] = c.r;
        pixels[i + 1] = c.g;
        pixels[i + 2] = c.b;
        pixels[i + 3] = c.a;
    }
};

}  // namespace Engine
