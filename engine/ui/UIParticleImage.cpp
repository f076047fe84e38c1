// Simulation and drawing of the UI particle burst.
#include "engine/ui/UIParticleImage.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"

namespace Engine::UI {

namespace {

// The ends may come in either order, as min and max sort them. Equal ends return that value
// without a random draw.
float Between(glm::vec2 range) {
    return range.x == range.y ? range.x
                              : Random::Range(std::min(range.x, range.y), std::max(range.x, range.y));
}

}  // namespace

void UIParticleImage::Awake() {
    raycastTarget = false;
    if (playOnAwake) Play();
}

void UIParticleImage::OnEnable() {
    // The probe outlives no check on its owner: it tests its Ref before reading playing, so it
    // answers false once the component is gone.
    activityProbe = gameObject()->world().AddActivityProbe(
        [self = Ref<UIParticleImage>(this)] { return self && self->playing; });
}

void UIParticleImage::OnDisable() {
    activityProbe.Unsubscribe();
}

void UIParticleImage::Update() {
    if (playing) Step(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

void UIParticleImage::Play() {
    particles.clear();
    finishedCount = 0;
    playing = true;
    for (int i = 0; i < burstCount; ++i) {
        Particle p;
        glm::vec2 direction = Random::InsideUnitCircle();
        // A draw almost at the centre has no usable direction and normalizing it could divide by
        // zero, so it becomes straight +y. Only the direction of the draw is used; the speed comes
        // from startSpeed.
        if (glm::length(direction) < 1e-4f) direction = {0, 1};
        p.velocity = glm::normalize(direction) * Between(startSpeed);
        p.size = Between(startSize);
        p.delay = Between(attractDelay);
        particles.push_back(p);
    }
    // With burstCount at zero or below, Finish would not run for any particle, so the last event
    // is raised here, without the first and any events.
    if (particles.empty()) {
        playing = false;
        onLastParticleFinished.Invoke();
    }
}

void UIParticleImage::Stop() {
    particles.clear();
    playing = false;
}

// Converted anew on each step, so the flight follows a target or an emitter that moves.
glm::vec2 UIParticleImage::TargetLocal() const {
    if (!attractorTarget) return glm::vec2(0.0f);
    return glm::vec2(transform()->InverseTransformPoint(attractorTarget->position()));
}

void UIParticleImage::Step(float dt) {
    if (!playing) return;
    Ref<UIParticleImage> self(this);
    const glm::vec2 target = TargetLocal();
    // The floor keeps the division below defined when attractDuration is zero.
    const float arrival = std::max(attractDuration, 1e-4f);
    // Index loop: an event handler may Play again, which replaces the particle list.
    for (size_t i = 0; i < particles.size(); ++i) {
        Particle& p = particles[i];
        if (p.finished) continue;
        p.age += dt;
        if (p.attractTime < 0) {
            p.position += p.velocity * dt;
            // Exponential decay slows the scatter equally at any frame rate: with drag 4, a tenth
            // of a second leaves exp(-0.4), about 67% of the speed.
            p.velocity *= std::exp(-drag * dt);
            if (p.age < p.delay) continue;
            p.attractTime = 0;
            p.attractFrom = p.position;
        }
        // The step that ends the delay also counts as flight. With delay 0.15 and steps of 0.1,
        // the particle turns at age 0.2 with attractTime 0.1.
        p.attractTime += dt;
        float t = std::min(p.attractTime / arrival, 1.0f);
        // Mixing from the stored turning point, not the current position, lands it exactly on the
        // target at t = 1. The cubic ease starts slowly: t = 0.5 covers 0.125 of the way.
        if (attractorTarget) p.position = glm::mix(p.attractFrom, target, Evaluate(Ease::InCubic, t));
        if (t >= 1.0f) {
            Finish(p);
            // A handler may have destroyed the component or stopped the burst. Do not use p after
            // Finish either, since Play or Stop empties the list it refers to.
            if (!self || !playing) return;
        }
    }
}

void UIParticleImage::Finish(Particle& particle) {
    // Marked and counted before the events, because a handler can invalidate this reference.
    particle.finished = true;
    ++finishedCount;
    Ref<UIParticleImage> self(this);
    if (finishedCount == 1) onFirstParticleFinished.Invoke();
    if (!self) return;
    onAnyParticleFinished.Invoke();
    if (!self) return;
    if (finishedCount == static_cast<int>(particles.size())) {
        // Cleared before the event, so a handler that calls Play to loop the burst is not switched
        // off afterwards.
        playing = false;
        onLastParticleFinished.Invoke();
    }
}

Sprite UIParticleImage::FrameSprite(float age) const {
    if (!textureSheetAnimation || sheetColumns * sheetRows <= 1) return sprite;
    int frames = sheetColumns * sheetRows;
    // Frames run along each row, then down to the next, and wrap around. On a 4 x 2 sheet at 12
    // fps, age 0.5 gives frame 6: column 2, row 1.
    int frame = static_cast<int>(age * sheetFps) % frames;
    Sprite s = sprite;
    // The grid divides the sprite's own uv rectangle, so a sheet that is part of a larger texture
    // works too.
    float du = (sprite.uv.z - sprite.uv.x) / static_cast<float>(sheetColumns);
    float dv = (sprite.uv.w - sprite.uv.y) / static_cast<float>(sheetRows);
    float u0 = sprite.uv.x + du * static_cast<float>(frame % sheetColumns);
    float v0 = sprite.uv.y + dv * static_cast<float>(frame / sheetColumns);
    s.uv = {u0, v0, u0 + du, v0 + dv};
    s.pixelSize =
        sprite.pixelSize / glm::vec2(static_cast<float>(sheetColumns), static_cast<float>(sheetRows));
    return s;
}

void UIParticleImage::Populate(UiDrawContext& context) const {
    const float arrival = std::max(attractDuration, 1e-4f);
    for (const Particle& p : particles) {
        if (p.finished) continue;
        // A negative attractTime means still scattering, which keeps the full size. Halfway
        // through the flight, size 50 with endSizeFactor 0.6 draws at 40.
        float t = p.attractTime < 0 ? 0.0f : std::min(p.attractTime / arrival, 1.0f);
        float size = p.size * (1.0f + (endSizeFactor - 1.0f) * t);
        Rect local{p.position.x - size * 0.5f, p.position.y - size * 0.5f, size, size};
        FramePlacement place = context.Place(local);
        UiRect r;
        r.rect = place.rect;
        r.color = DrawColor();
        // Without a target the particles fade out instead of flying home.
        if (!attractorTarget) r.color.a *= 1.0f - t;
        r.sprite = FrameSprite(p.age);
        // Half the placed width, not the local one, keeps the dot round at any canvas scale.
        if (r.sprite.texture == NoTexture) r.cornerRadius = place.rect.width * 0.5f;
        r.rotation = place.rotation;
        context.Add(r);
    }
}

}  // namespace Engine::UI
