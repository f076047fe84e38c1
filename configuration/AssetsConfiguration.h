// The templates, colour assets, sprites and effects the game builds its scene from. Every reference
// is a name that the game's template registry resolves.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "configuration/ColorAssetsSO.h"
#include "configuration/Configuration.h"
#include "configuration/vocabulary/MatColor.h"

namespace Stackfold {

class AssetsConfiguration : public Configuration {
public:
    static constexpr std::string_view StaticTypeName = "AssetsConfiguration";

    std::string BlockPrb = "BlockPrb";
    std::string StackPrb = "StackPrb";
    std::string BoxPrefab = "BoxPrefab";
    std::string NodeVisualPrb = "NodeVisualPrb";
    std::string DockPrb = "DockPrb";
    std::string TutorialHandController_Prefab = "TutorialHandController_Prefab";
    ColorAssetsSO colorAssets;
    std::string RainbowUISprite;
    std::string BoxUISprite;
    std::string Merge_VFX_Prefab = "Merge_VFX_Prefab";
    std::string BombVFX_Prefab = "BombVFX_Prefab";
    std::string NodeCollected_UI_VFX_Prefab = "NodeCollected_UI_VFX_Prefab";

    const std::string& GetNodeMat(MatColor matColor) const { return colorAssets.GetNodeMat(matColor); }
    const std::string& GetArrowMat(MatColor matColor) const { return colorAssets.GetArrowMat(matColor); }
    const glm::vec4& GetArrowColor(MatColor matColor) const { return colorAssets.GetArrowColor(matColor); }
    const glm::vec4& GetVFXColor(MatColor matColor) const { return colorAssets.GetVFXColor(matColor); }
    const std::string& GetUISprite(MatColor matColor) const { return colorAssets.GetUISprite(matColor); }
    // The goal picture: the box or rainbow sprite for those goals, else the colour's own.
    const std::string& GetNodeSprite(MatColor nc) const;

    std::string_view TypeName() const override { return StaticTypeName; }
    void ReadJson(const JsonField& object, const std::filesystem::path& assetsRoot) override;
};

}  // namespace Stackfold
