// The one-shot burst.
#include "game/visuals/ParticleBurst.h"

#include "engine/render/scene/ParticleSystem.h"

namespace Stackfold {

void ParticleBurst::Start() {
    if (particles) particles->Emit(count);
}

}  // namespace Stackfold
