// PNG writing through stb_image_write; this file holds the library's one implementation.
#include "engine/render/ImageIO.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace Engine {

std::string WritePng(const std::string& path, const Image& image) {
    if (image.Empty() || image.pixels.size() != std::size_t(image.width) * image.height * 4)
        return "WritePng: the image is empty or its pixel buffer has the wrong size";
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) == 0)
        return "WritePng: could not write " + path;
    return {};
}

}  // namespace Engine
