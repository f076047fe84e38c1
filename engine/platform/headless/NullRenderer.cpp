// The renderer that only counts.
#include "engine/platform/headless/NullRenderer.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace Engine {

// Counts what each frame asks to draw, with a blob shadow, particle or UI command worth one quad
// like a sprite, and keeps a copy of the frame, from which the read-back takes its size and clear
// colour.
void NullRenderer::Render(const RenderFrame& frame) {
    const int frames = stats_.frames + 1;
    stats_ = RendererStats{};
    stats_.frames = frames;
    stats_.meshInstances = static_cast<int>(frame.meshes.size());
    int quads = static_cast<int>(frame.sprites.size() + frame.blobShadows.size());
    for (const auto& batch : frame.particles) quads += static_cast<int>(batch.particles.size());
    for (const auto& layer : frame.uiLayers) quads += static_cast<int>(layer.commands.size());
    stats_.quads = quads;
    last_ = frame;
}

Image NullRenderer::ReadPixels() {
    const glm::ivec2 size = glm::max(last_.camera.viewportSize, glm::ivec2(1));
    // Adding 0.5 rounds to the nearest byte: 0.5 gives 128.
    const glm::vec4 c = glm::clamp(last_.camera.clearColor, 0.0f, 1.0f) * 255.0f + 0.5f;
    return Image(size.x, size.y, glm::u8vec4(c.r, c.g, c.b, 255));
}

TextureId NullRenderer::CreateTexture(const Image& image) {
    // An empty image or used-up ids give NoTexture.
    if (image.Empty() || nextTexture_ == 0xFFFF) return NoTexture;
    return nextTexture_++;
}

}  // namespace Engine
