// The merge effect's script: takes the merged colour for its particles. The merge manager
// instantiates Merge_VFX_Prefab where a stack emptied and calls Setup with the colour's effect colour.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/RenderFrame.h"

namespace Engine {
class ParticleSystem;
}

namespace Stackfold {

class MergeVFX : public Engine::Component {
public:
    bool setColor = true;
    Engine::ParticleSystem* MergePS = nullptr;

    // Colours the particles when setColor is set; otherwise the template's own colour stays.
    void Setup(Engine::Rgba col);
};

}  // namespace Stackfold
