// A tween handle: a cheap value that shares the tween's state, safe to keep after the tween ended
// (it then reports !IsActive() and ignores commands). Every setter returns the handle for chaining.
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/TweenCore.h"

namespace Engine {

// Tween t = Tweens::Move(stack->transform(), target, 0.1f).SetEase(Ease::OutBack, 3.7f)
//               .SetDelay(0.2f).SetUpdate(true).OnComplete([&] { ... });
// t.Kill();  t.Complete(false);
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core(std::move(core)) {}

    // Make these before the tween starts (and before adding it to a sequence).
    Tween& SetEase(Ease ease);
    // The overshoot of the Back eases or the amplitude of the Elastic ones.
    Tween& SetEase(Ease ease, float overshootOrAmplitude);
    Tween& SetEase(Ease ease, float amplitude, float period);
    Tween& SetEase(std::function<float(float)> curve);  // 0 -> start value, 1 -> end value
    Tween& SetDelay(float seconds);
    Tween& SetUpdate(bool ignoreTimeScale);  // true: runs on unscaled time, also while the game is paused
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: endless
    Tween& SetTarget(const Object* target);  // stops with it; Tweens::Kill(target) finds it

    // Each replaces the previous callback of its kind.
    Tween& OnStart(std::function<void()> callback);     // once, when the delay is over
    Tween& OnUpdate(std::function<void()> callback);    // after every step that changed the value
    Tween& OnComplete(std::function<void()> callback);  // at the end; not when killed
    Tween& OnKill(std::function<void()> callback);      // when it ends for any reason but its target's end

    // complete = true jumps to the end first, with callbacks.
    void Kill(bool complete = false);
    // Jumps to the end and ends the tween; without callbacks none of OnStart/OnUpdate/OnComplete/OnKill run.
    void Complete(bool withCallbacks = true);
    void Pause();
    void Play();

    bool IsActive() const;   // not yet ended (and its target still present)
    bool IsPlaying() const;  // active and not paused; a tween waiting out its delay is playing
    bool IsComplete() const;
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeDelay = false) const;

    explicit operator bool() const { return core != nullptr; }
    const std::shared_ptr<TweenCore>& Core() const { return core; }

protected:
    std::shared_ptr<TweenCore> core;
};

}  // namespace Engine
