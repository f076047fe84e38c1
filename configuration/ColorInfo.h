// What the game draws for one block colour: block and arrow materials, the arrow and merge-effect
// colours and the interface picture. Materials and sprites are names that the game's template
// registry resolves.
#pragma once

#include <glm/glm.hpp>
#include <string>

namespace Stackfold {

struct ColorInfo {
    std::string MiddleMat;
    std::string ArrowMat;
    glm::vec4 ArrowColor{1.0f};
    glm::vec4 VFXColor{1.0f};
    std::string UISprite;

    bool operator==(const ColorInfo&) const = default;
};

}  // namespace Stackfold
