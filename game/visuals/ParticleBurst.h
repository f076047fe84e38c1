// Fires one burst of its particle system when its object first runs: the merge, box and bomb
// effects are one-shot bursts that start as soon as they are placed (or activated).
#pragma once

#include "engine/core/Component.h"

namespace Engine {
class ParticleSystem;
}

namespace Stackfold {

class ParticleBurst : public Engine::Component {
public:
    int count = 20;
    Engine::ParticleSystem* particles = nullptr;

protected:
    // Start rather than OnEnable, so that whoever placed the effect can colour it first.
    void Start() override;
};

}  // namespace Stackfold
