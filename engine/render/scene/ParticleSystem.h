// Particles: bursts and continuous emission with start colour, lifetime, speed, size and gravity,
// simulated in world space, and a finished event once it stops and the last particle died.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/RenderFrame.h"

namespace Engine {

class ParticleSystem : public Component {
public:
    struct Settings {
        Rgba startColor{1.0f};
        Rgba endColor{1.0f, 1.0f, 1.0f, 0.0f};  // colour at the end of a particle's life
        float startLifetime = 0.6f;
        float lifetimeVariation = 0.3f;  // fraction
        float startSpeed = 3.0f;
        float speedVariation = 0.5f;
        float startSize = 0.18f;
        float endSizeFactor = 0.3f;
        float gravity = 6.0f;  // world units per second squared, downwards
        float drag = 1.0f;
        float coneAngle = 180;   // degrees around the object's up; 180 is a full sphere
        float emissionRate = 0;  // particles per second while emitting
        bool playOnAwake = false;
        bool destroyWhenFinished = false;
        bool additive = false;
        Sprite sprite;  // empty: the atlas's soft circle
    } settings;

    void Emit(int count);
    void Play();  // starts continuous emission
    void Stop();  // stops emitting; live particles run out
    bool isEmitting() const { return emitting; }
    bool IsAlive() const { return emitting || !particles.empty(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    Event<> Finished;

    void Simulate(float dt);
    ParticleBatch Batch() const;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Live {
        glm::vec3 position, velocity;
        float age, lifetime, rotation, spin;
    };
    std::vector<Live> particles;
    bool emitting = false;
    float emitDebt = 0;
    bool wasAlive = false;
};

}  // namespace Engine
