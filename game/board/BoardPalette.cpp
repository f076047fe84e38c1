// The board's colours.
#include "game/board/BoardPalette.h"

#include <stdexcept>

#include "game/templates/TemplateRegistry.h"

namespace Stackfold::BoardPalette {

namespace {

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0x3D9BF5 is 61, 155, 245, or about
// 0.24, 0.61, 0.96.
constexpr Engine::Rgba Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

// Nearly white with a hint of the colour: readable on the slab's top face.
Engine::Rgba Pale(Engine::Rgba c) {
    return glm::mix(c, Engine::Rgba(1.0f), 0.82f);
}
// Moves a quarter of the way to white, so a channel of 0.24 becomes 0.43 while an alpha of 1 stays
// 1.
Engine::Rgba Bright(Engine::Rgba c) {
    return glm::mix(c, Engine::Rgba(1.0f), 0.25f);
}

// Fills in the two tones the tables leave empty, so changing a main colour carries over to its
// arrow and effect colours. The shadow is not derived and has to be changed by hand.
std::array<ColorLook, 5> WithDerived(std::array<ColorLook, 5> looks) {
    for (ColorLook& look : looks) {
        look.arrow = Pale(look.main);
        look.vfx = Bright(look.main);
    }
    return looks;
}

}  // namespace

const std::array<ColorLook, 5>& Colors() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::array<ColorLook, 5> colors = WithDerived({{
        {MatColor::Blue, Hex(0x3D9BF5), Hex(0x1D5BB0), {}, {}},
        {MatColor::Green, Hex(0x4FCB6A), Hex(0x24884A), {}, {}},
        {MatColor::Red, Hex(0xF2545B), Hex(0xA82638), {}, {}},
        {MatColor::Yellow, Hex(0xFFC93A), Hex(0xC98612), {}, {}},
        {MatColor::Purple, Hex(0xA56CF0), Hex(0x6536B0), {}, {}},
    }});
    return colors;
}

const std::array<ColorLook, 5>& ColorBlindColors() {
    // Blue, bluish green, vermillion, yellow and reddish purple of the Okabe-Ito set.
    static const std::array<ColorLook, 5> colors = WithDerived({{
        {MatColor::Blue, Hex(0x0072B2), Hex(0x004A75), {}, {}},
        {MatColor::Green, Hex(0x009E73), Hex(0x00664A), {}, {}},
        {MatColor::Red, Hex(0xD55E00), Hex(0x8C3E00), {}, {}},
        {MatColor::Yellow, Hex(0xF0E442), Hex(0xA89F1E), {}, {}},
        {MatColor::Purple, Hex(0xCC79A7), Hex(0x8A4A6E), {}, {}},
    }});
    return colors;
}

void ApplyPalette(TemplateRegistry& registry, bool colorBlind) {
    for (const ColorLook& look : colorBlind ? ColorBlindColors() : Colors()) {
        // Materials are changed in place, so blocks need no new assignment. A block in mid-flip
        // shows its own flash copy and takes on the new tones when it gets the shared material
        // back. Names the registry has no material for are skipped.
        if (Engine::MaterialPtr block = registry.GetMaterial(BlockMaterialName(look.color))) {
            block->color = look.main;
            block->shadowColor = look.shadow;
        }
        if (Engine::MaterialPtr arrow = registry.GetMaterial(ArrowMaterialName(look.color))) {
            // The arrow material takes the slab's shadow tone as its main colour, and its own
            // shaded side is 30 percent darker with alpha unchanged.
            arrow->color = look.shadow;
            arrow->shadowColor = look.shadow * glm::vec4(0.7f, 0.7f, 0.7f, 1);
        }
    }
}

const ColorLook& LookOf(MatColor color) {
    // Looks in the standard set, whichever palette ApplyPalette last put on the materials.
    for (const ColorLook& look : Colors())
        if (look.color == color) return look;
    throw std::out_of_range("No block look for colour " + ToString(color) + ".");
}

std::string BlockMaterialName(MatColor color) {
    return "Block_" + ToString(color);
}
std::string ArrowMaterialName(MatColor color) {
    return "Arrow_" + ToString(color);
}

ColorAssetsSO DefaultColorAssets() {
    ColorAssetsSO assets;
    for (const ColorLook& look : Colors()) {
        ColorInfo info;
        // The names come from the same functions ApplyPalette looks materials up with, so a
        // recolouring reaches the materials these assets name. The arrow and effect colours are
        // copied as values and do not follow it.
        info.MiddleMat = BlockMaterialName(look.color);
        info.ArrowMat = ArrowMaterialName(look.color);
        info.ArrowColor = look.arrow;
        info.VFXColor = look.vfx;
        assets.colorMap.Set(look.color, info);
    }
    return assets;
}

}  // namespace Stackfold::BoardPalette
