// The global layer-name table.
#include "engine/physics/LayerMask.h"

#include <array>
#include <stdexcept>

namespace Engine {
namespace {

// Built on the first call and shared by reference, so a name set later is seen by every following
// lookup. Slots left out here, such as 3, stay empty, which means unnamed.
std::array<std::string, LayerMask::LayerCount>& Names() {
    static std::array<std::string, LayerMask::LayerCount> names = [] {
        std::array<std::string, LayerMask::LayerCount> builtIn;
        builtIn[0] = "Default";
        builtIn[1] = "TransparentFX";
        builtIn[2] = "Ignore Raycast";
        builtIn[4] = "Water";
        builtIn[5] = "UI";
        return builtIn;
    }();
    return names;
}

}  // namespace

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    LayerMask mask;
    // "Default" and "UI" set bits 0 and 5, giving 0x21.
    for (std::string_view name : layerNames)
        if (int layer = NameToLayer(name); layer >= 0) mask.value |= 1u << static_cast<unsigned>(layer);
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Without this check an empty name would match the first unnamed slot.
    if (name.empty()) return -1;
    const auto& names = Names();
    // When two layers share a name, the lowest number wins.
    for (int layer = 0; layer < LayerCount; ++layer)
        if (names[static_cast<size_t>(layer)] == name) return layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= LayerCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= LayerCount)
        throw std::out_of_range("Layer " + std::to_string(layer) + " is outside 0 ... 31");
    // An empty name makes the layer unnamed again.
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

}  // namespace Engine
