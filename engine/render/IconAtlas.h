// The game's icons drawn in code (no image files): signed-distance shapes rasterised on the CPU
// into one RGBA atlas when the renderer starts, which uploads it and keeps no copy. UI images, world sprites
// and particles look sprites up by name: coin, bomb, reshuffle, lock, check, hand, box, rainbow, arrow, gear,
// star, circle, white, softcircle.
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
    static constexpr int CellSize = 128;
    static constexpr int CellMargin = 6;  // keeps mipmaps from bleeding between icons
    static constexpr int Columns = 4;

    IconAtlas();  // places every icon; drawing them is Draw's
    static const IconAtlas& Current();

    // Draws every icon: premultiplied RGBA, the texture behind IconAtlasTexture. The renderer
    // uploads it and keeps no copy.
    Image Draw() const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::string>& Names() const { return names_; }

    std::optional<Sprite> Find(std::string_view name) const;
    // Find, or the plain "white" sprite for an unknown name.
    Sprite Get(std::string_view name) const;
    PixelRect PixelRectOf(std::string_view name) const;  // where the icon lies in the atlas

private:
    int width_ = 0, height_ = 0;
    std::vector<std::string> names_;
    std::vector<PixelRect> rects_;
};

}  // namespace Engine
