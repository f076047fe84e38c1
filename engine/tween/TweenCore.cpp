// The playhead of a tween: delay, passes with restart or yoyo, completion and kill.
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "engine/log/Debug.h"

namespace Engine {

// Drives a playhead through the delay and the loop passes. Step begins the tween once the delay is
// over, then GotoLoopTime asks PassAt for the pass and hands Apply an eased fraction; reaching the
// end leads to Finish. Callbacks may kill the tween, so Step tests killed again after firing them.
// The life token stored here lets a tween whose target is gone end silently.
void TweenCore::SetTarget(const Object* object) {
    targetId = object;
    targetLife = object ? object->LifeToken() : nullptr;
}

float TweenCore::LoopsLength() const {
    float pass = PassLength();
    if (pass <= 0) return 0;
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return pass * static_cast<float>(std::max(1, loops));
}

TweenCore::PassPoint TweenCore::PassAt(float loopTime) const {
    float pass = PassLength();
    if (pass <= 0) return {0, 0, true};
    int count = loops < 0 ? std::numeric_limits<int>::max() : std::max(1, loops);
    int index;
    float time;
    // The exact end belongs to the last pass: three passes of 2 seconds at time 6 give index 2 and
    // time 2, where the division would give index 3.
    if (loops >= 0 && loopTime >= LoopsLength()) {
        index = count - 1;
        time = pass;
    } else {
        index = static_cast<int>(std::floor(loopTime / pass));
        time = std::clamp(loopTime - static_cast<float>(index) * pass, 0.0f, pass);
    }
    bool forward = loopType == LoopType::Restart || index % 2 == 0;
    return {index, time, forward};
}

void TweenCore::GotoLoopTime(float loopTime) {
    float pass = PassLength();
    PassPoint point = PassAt(loopTime);
    float fraction = pass > 0 ? point.time / pass : 1.0f;
    Apply(EasedFraction(point.forward ? fraction : 1 - fraction));
}

void TweenCore::Step(float dt) {
    if (killed) return;
    if (!TargetAlive()) {
        KillSilently();
        return;
    }
    float before = position;
    position = std::clamp(position + dt, 0.0f, TotalLength());
    // Skips a step that moves nothing, but an unstarted tween goes on, so one without a delay
    // begins even with dt = 0.
    if (started && position == before) return;
    if (!started) {
        if (position < delay) return;
        started = true;
        Begin();
        Fire(onStart);
        if (killed) return;
    }
    GotoLoopTime(std::max(0.0f, position - delay));
    if (killed) return;
    Fire(onUpdate);
    if (killed) return;
    // A sequence can step its children backwards; such steps never finish a tween.
    if (dt >= 0 && position >= TotalLength() && !completed) Finish();
}

void TweenCore::Finish() {
    completed = true;
    OnFinished();
    if (killed) return;
    Fire(onComplete);
    // A nested tween stays alive after finishing, because its sequence may play it again or
    // backwards.
    if (!nested && !killed) Kill();
}

void TweenCore::Complete(bool withCallbacks) {
    if (killed) return;
    std::optional<MuteCallbacks> mute;
    if (!withCallbacks) mute.emplace();
    if (loops < 0) {
        // An endless tween ends at the end of the forward pass it is in (or the next one).
        int pass = started ? PassAt(std::max(0.0f, position - delay)).pass : 0;
        int count = pass + 1;
        // An even number of yoyo passes ends at the start value, so a tween in its second pass
        // gets three.
        if (loopType == LoopType::Yoyo && count % 2 == 0) ++count;
        loops = count;
    }
    if (!completed) Step(TotalLength() - position);
    if (!killed) Kill();
}

void TweenCore::Kill() {
    if (killed) return;
    if (!TargetAlive()) {
        KillSilently();
        return;
    }
    // Set before the hooks run, so that a Kill from inside onKill returns at once.
    killed = true;
    OnKilled();
    Fire(onKill);
}

void TweenCore::KillSilently() {
    if (killed) return;
    killed = true;
    OnKilled();
}

void TweenCore::ReleaseResources() {
    onStart = onUpdate = onComplete = onKill = {};
    customEase = {};
}

void TweenCore::Fire(const std::function<void()>& callback) {
    if (!callback || muteDepth > 0) return;
    // Exceptions end here as log entries, so the step that fired the callback can carry on.
    try {
        callback();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError("A tween callback threw an exception that is not a std::exception");
    }
}

}  // namespace Engine
