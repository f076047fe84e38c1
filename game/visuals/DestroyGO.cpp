// The self-destruction timer of short-lived effects.
#include "game/visuals/DestroyGO.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/scene/ParticleSystem.h"

namespace Stackfold {

void DestroyGO::Awake() {
    particleSystem = gameObject()->GetComponentInChildren<Engine::ParticleSystem>(true);
}

void DestroyGO::OnEnable() {
    Invoke([this] { TimeIsUp(); }, time);
}

void DestroyGO::TimeIsUp() {
    if (!Particle) {
        Engine::Destroy(gameObject());
        return;
    }
    // Stop emitting, then give the particles already out the same time to fade.
    if (particleSystem) particleSystem->Stop();
    Invoke([this] { Engine::Destroy(gameObject()); }, time);
}

}  // namespace Stackfold
