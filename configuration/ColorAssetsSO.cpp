// Reading of the colour assets.
#include "configuration/ColorAssetsSO.h"

#include "configuration/JsonField.h"

namespace Stackfold {

// Builds the colour map from JSON, with ReadValue parsing one colour's entry and FromJson checking
// the finished map.
void ReadValue(const JsonField& field, ColorInfo& target) {
    ColorInfo info;
    field.Read("MiddleMat", info.MiddleMat);
    field.Read("ArrowMat", info.ArrowMat);
    if (const auto color = field.Find("ArrowColor")) ReadColor(*color, info.ArrowColor);
    if (const auto color = field.Find("VFXColor")) ReadColor(*color, info.VFXColor);
    field.Read("UISprite", info.UISprite);
    // The target changes only here, so a read that throws leaves it as it was.
    target = std::move(info);
}

ColorAssetsSO ColorAssetsSO::FromJson(const JsonField& object) {
    ColorAssetsSO assets;
    const JsonField map = object.At("colorMap", "a list of {\"Key\": colour, \"Value\": colour info} pairs");
    ReadValue(map, assets.colorMap);
    // Only these five are required; AssetsConfiguration::GetNodeSprite answers Box and Rainbow
    // without the map.
    for (const MatColor color :
         {MatColor::Blue, MatColor::Green, MatColor::Red, MatColor::Yellow, MatColor::Purple})
        if (!assets.colorMap.ContainsKey(color))
            map.FailBecause("expected an entry for " + ToString(color) + ", found none");
    return assets;
}

}  // namespace Stackfold
