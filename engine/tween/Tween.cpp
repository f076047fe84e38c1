// Tween handle operations: thin forwards to the shared state, harmless on an empty handle.
#include "engine/tween/Tween.h"

#include <algorithm>

namespace Engine {

// Writes settings, callbacks and commands into the TweenCore that copies of a handle share, so a
// change through one copy shows in the others. On an empty handle, setters just return the handle
// and queries give false or 0. Delay and loops are accepted only before the start.
Tween& Tween::SetEase(Ease ease) {
    if (core) {
        core->ease = EaseCurve{ease};
        core->customEase = {};
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude) {
    if (core) {
        core->ease = EaseCurve{ease, overshootOrAmplitude};
        core->customEase = {};
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float amplitude, float period) {
    if (core) {
        core->ease = EaseCurve{ease, amplitude, period};
        core->customEase = {};
    }
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
    // The named ease stays stored; a later SetEase with an Ease clears this function again.
    if (core) core->customEase = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core && !core->started) core->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (core) core->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core && !core->started) {
        // Any negative count becomes -1, meaning endless, and 0 becomes a single pass.
        core->loops = loops < 0 ? -1 : std::max(1, loops);
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (core) core->SetTarget(target);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (core) core->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (core) core->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core) core->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (core) core->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!core) return;
    if (complete)
        core->Complete(true);
    else
        core->Kill();
}

void Tween::Complete(bool withCallbacks) {
    if (core) core->Complete(withCallbacks);
}

void Tween::Pause() {
    // Only sets a flag, which Step does not consult, so Complete still brings a paused tween to
    // its end.
    if (core) core->paused = true;
}

void Tween::Play() {
    if (core) core->paused = false;
}

bool Tween::IsActive() const {
    return core && core->IsActive();
}
bool Tween::IsPlaying() const {
    return IsActive() && !core->paused;
}
bool Tween::IsComplete() const {
    // Stays false for a tween killed before its end, unlike !IsActive().
    return core && core->completed;
}

float Tween::Duration(bool includeLoops) const {
    if (!core) return 0;
    // Neither length includes the delay; with loops, an endless tween of nonzero pass length
    // reports infinity.
    return includeLoops ? core->LoopsLength() : core->PassLength();
}

float Tween::Elapsed(bool includeDelay) const {
    if (!core) return 0;
    // The position counts from the start of the delay: at 0.5 with a delay of 0.2 this gives 0.3,
    // and 0 while still waiting.
    return includeDelay ? core->position : std::max(0.0f, core->position - core->delay);
}

}  // namespace Engine
