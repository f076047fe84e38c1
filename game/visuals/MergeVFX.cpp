// Colouring of the merge effect.
#include "game/visuals/MergeVFX.h"

#include "engine/render/scene/ParticleSystem.h"

namespace Stackfold {

void MergeVFX::Setup(Engine::Rgba col) {
    if (!setColor || !MergePS) return;
    MergePS->settings.startColor = col;
    // Particles fade out in the same colour rather than towards the template's end colour.
    MergePS->settings.endColor = Engine::Rgba(col.r, col.g, col.b, 0.0f);
}

}  // namespace Stackfold
