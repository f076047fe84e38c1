// The colour assets: each MatColor's ColorInfo. Blocks, stacks, merge effects and goal widgets ask
// it (through AssetsConfiguration) for their materials, colours and pictures.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "configuration/ColorInfo.h"
#include "configuration/vocabulary/MatColor.h"
#include "collections/SerializedDictionary.h"

namespace Stackfold {

class JsonField;

class ColorAssetsSO {
public:
    VornExtensions::Dictionary::SerializedDictionary<MatColor, ColorInfo> colorMap;

    // Each throws VornExtensions::KeyNotFoundException for a colour the map lacks.
    const std::string& GetNodeMat(MatColor matColor) const { return colorMap[matColor].MiddleMat; }
    const std::string& GetArrowMat(MatColor matColor) const { return colorMap[matColor].ArrowMat; }
    const glm::vec4& GetArrowColor(MatColor matColor) const { return colorMap[matColor].ArrowColor; }
    const glm::vec4& GetVFXColor(MatColor matColor) const { return colorMap[matColor].VFXColor; }
    const std::string& GetUISprite(MatColor matColor) const { return colorMap[matColor].UISprite; }

    // {"colorMap": [{"Key": "Blue", "Value": {"MiddleMat": ..., ...}}, ...]}. Every block colour
    // (Blue ... Purple) must have an entry, so that no block can go without its look.
    static ColorAssetsSO FromJson(const JsonField& object);
};

}  // namespace Stackfold
