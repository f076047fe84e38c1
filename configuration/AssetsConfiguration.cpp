// Goal pictures and file reading of the assets configuration.
#include "configuration/AssetsConfiguration.h"

#include "configuration/JsonField.h"

namespace Stackfold {

// Chooses the picture for a goal and fills the asset's names from JSON. Box and Rainbow are
// answered before the colour map is asked, since the map need not hold them and its lookup throws
// for a missing key.
const std::string& AssetsConfiguration::GetNodeSprite(MatColor nc) const {
    if (nc == MatColor::Box) return BoxUISprite;
    if (nc == MatColor::Rainbow) return RainbowUISprite;
    return GetUISprite(nc);
}

void AssetsConfiguration::ReadJson(const JsonField& object, const std::filesystem::path&) {
    object.Read("BlockPrb", BlockPrb);
    object.Read("StackPrb", StackPrb);
    object.Read("BoxPrefab", BoxPrefab);
    object.Read("NodeVisualPrb", NodeVisualPrb);
    object.Read("DockPrb", DockPrb);
    object.Read("TutorialHandController_Prefab", TutorialHandController_Prefab);
    // Replaces the colour assets whole, and FromJson rejects a map that lacks a block colour.
    colorAssets = ColorAssetsSO::FromJson(object.At("colorAssets", "an object with a \"colorMap\""));
    object.Read("RainbowUISprite", RainbowUISprite);
    object.Read("BoxUISprite", BoxUISprite);
    object.Read("Merge_VFX_Prefab", Merge_VFX_Prefab);
    object.Read("BombVFX_Prefab", BombVFX_Prefab);
    object.Read("NodeCollected_UI_VFX_Prefab", NodeCollected_UI_VFX_Prefab);
}

}  // namespace Stackfold
