// Destroys its own scene object a while after it is enabled; short-lived effects (merge bursts,
// bomb blasts) carry it. With Particle set the effect first stops emitting and fades for as long again.
#pragma once

#include "engine/core/Component.h"

namespace Engine {
class ParticleSystem;
}

namespace Stackfold {

class DestroyGO : public Engine::Component {
public:
    bool Particle = false;
    float time = 1.0f;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void TimeIsUp();

    Engine::ParticleSystem* particleSystem = nullptr;
};

}  // namespace Stackfold
