// A burst of sprite particles drawn on a canvas that scatter from the emitter and are then drawn
// to a target transform, for "collected" effects that fly from the board to a widget. It raises
// events when the first, each and the last particle arrives; the last one ends the burst.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"

namespace Engine::UI {

class UIParticleImage : public Graphic {
public:
    Sprite sprite;  // NoTexture: round dots in `color`
    int burstCount = 10;
    // Start speed (UI units per second, in a random direction) and size (UI units), each drawn
    // from its range per particle.
    glm::vec2 startSpeed{250.0f, 650.0f};
    glm::vec2 startSize{40.0f, 64.0f};
    float drag = 4.0f;  // how fast the scatter slows, per second
    // Seconds of free scatter before a particle turns to the target, drawn per particle.
    glm::vec2 attractDelay{0.15f, 0.35f};
    float attractDuration = 0.45f;   // seconds from turning to arrival
    float endSizeFactor = 0.6f;      // size on arrival relative to the start size
    Ref<Transform> attractorTarget;  // none: particles fade where they are instead of flying
    // Play at creation (the effect's play mode); effects that are configured first turn it off.
    bool playOnAwake = true;
    // Cycle the sprite's frames, laid out as a grid of sheetColumns x sheetRows, at sheetFps.
    bool textureSheetAnimation = false;
    int sheetColumns = 1;
    int sheetRows = 1;
    float sheetFps = 12.0f;
    bool useUnscaledTime = true;  // keeps flying while the game is paused

    UiEvent<> onFirstParticleFinished;
    UiEvent<> onAnyParticleFinished;
    UiEvent<> onLastParticleFinished;

    // Starts a new burst of burstCount particles from the emitter's position (a burst under way
    // is dropped). A burst of zero particles finishes at once.
    void Play();
    void Stop();  // drops the particles without raising events
    bool isPlaying() const { return playing; }
    int particleCount() const { return static_cast<int>(particles.size()); }
    // Advances the burst; the frame loop calls it from Update with the frame's delta time.
    void Step(float dt);

    void Populate(UiDrawContext& context) const override;
    bool HitTest(glm::vec2) const override { return false; }

    struct Particle {
        glm::vec2 position{0.0f};  // local to the emitter
        glm::vec2 velocity{0.0f};
        glm::vec2 attractFrom{0.0f};
        float size = 0;
        float age = 0;
        float delay = 0;
        float attractTime = -1;  // seconds since turning to the target; negative while scattering
        bool finished = false;
    };
    const std::vector<Particle>& Particles() const { return particles; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    glm::vec2 TargetLocal() const;
    Sprite FrameSprite(float age) const;
    void Finish(Particle& particle);

    std::vector<Particle> particles;
    bool playing = false;
    int finishedCount = 0;
    EventSubscription activityProbe;
};

}  // namespace Engine::UI
