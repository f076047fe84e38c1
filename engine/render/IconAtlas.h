// The game's icons drawn in code at start-up (no image files): signed-distance shapes rasterised on
// the CPU into one RGBA atlas. UI images, world sprites and particles look sprites up by name:
// coin, bomb, reshuffle, lock, check, hand, box, rainbow, arrow, gear, star, circle, white, softcircle.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/PixelRect.h"
#include "engine/render/Sprite.h"

namespace Engine {

class IconAtlas {
public:
    static constexpr int kCellSize = 128;
    static constexpr int kCellMargin = 6;  // keeps mipmaps from bleeding between icons
    static constexpr int kColumns = 4;

    IconAtlas();  // draws every icon
    static const IconAtlas& Shared();

    // Premultiplied RGBA, the texture behind kIconAtlasTexture.
    const Image& Pixels() const { return image_; }
    const std::vector<std::string>& Names() const { return names_; }

    std::optional<Sprite> Find(std::string_view name) const;
    // Find, or the plain "white" sprite for an unknown name.
    Sprite Get(std::string_view name) const;
    PixelRect PixelRectOf(std::string_view name) const;  // where the icon lies in the atlas

private:
    Image image_;
    std::vector<std::string> names_;
    std::vector<PixelRect> rects_;
};

}  // namespace Engine
