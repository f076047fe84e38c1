// The five block colours as the board draws them: the slab's main and shaded tones, the arrow and
// effect colours and the names of their shared materials. The board templates and the default
// colour assets are built from it, so a colour is defined in one place.
#pragma once

#include <array>
#include <string>

#include "configuration/ColorAssetsSO.h"
#include "configuration/vocabulary/MatColor.h"
#include "engine/render/RenderFrame.h"

namespace Stackfold {
class TemplateRegistry;
}

namespace Stackfold::BoardPalette {

struct ColorLook {
    MatColor color;
    Engine::Rgba main;    // the slab
    Engine::Rgba shadow;  // its shaded side, a darker tone of the same colour
    Engine::Rgba arrow;   // the board arrow and count on top of the slab
    Engine::Rgba vfx;     // the merge burst
};

const std::array<ColorLook, 5>& Colors();
// The same five colours from the Okabe-Ito palette, told apart with any colour vision; the block
// marks stay as they are beside them.
const std::array<ColorLook, 5>& ColorBlindColors();
// Recolours the shared block and arrow materials of the registry, so every block on the board and
// in the dock turns at once.
void ApplyPalette(TemplateRegistry& registry, bool colorBlind);
// The look of a block colour; std::out_of_range for None, Rainbow and Box.
const ColorLook& LookOf(MatColor color);

// Material names: "Block_Blue" for the slab, "Arrow_Blue" for the dock arrow.
std::string BlockMaterialName(MatColor color);
std::string ArrowMaterialName(MatColor color);

// Colour assets naming these materials and colours for every block colour.
ColorAssetsSO DefaultColorAssets();

}  // namespace Stackfold::BoardPalette
