// Layers by name and masks of layers for ray casts. The engine names its built-in layers ("Default",
// "TransparentFX", "Ignore Raycast", "Water", "UI"); the game names its own at start-up.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

// LayerMask::SetLayerName(6, "NodeVisual");
// Physics::Raycast(ray, 1000, LayerMask::GetMask({"Stack", "NodeVisual"}));
struct LayerMask {
    static constexpr int LayerCount = 32;
    static constexpr int IgnoreRaycastLayer = 2;

    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : value(bits) {}
    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    // What a ray cast hits unless told otherwise: every layer but "Ignore Raycast".
    static constexpr LayerMask DefaultRaycastLayers() { return LayerMask(~(1u << IgnoreRaycastLayer)); }

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < LayerCount && (value >> static_cast<unsigned>(layer) & 1u) != 0;
    }
    constexpr bool operator==(const LayerMask&) const = default;

    // The mask of the named layers; names nobody registered add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> layerNames);
    // -1 for a name nobody registered.
    static int NameToLayer(std::string_view name);
    // "" for a layer without a name.
    static std::string LayerToName(int layer);
    // Names (or renames) a layer; throws std::out_of_range outside 0 ... 31.
    static void SetLayerName(int layer, std::string name);
};

}  // namespace Engine
