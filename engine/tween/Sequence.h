// A sequence handle: a tween made of tweens and callbacks on one timeline. The game's stack sway,
// dock returns and flying rewards chain their tweens with it.
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tween.h"

namespace Engine {

// Sequence s = Sequence::Create().Append(a).AppendInterval(0.03f).Append(b);
// Sequence::Create().Append(move).Join(scale).AppendCallback([] { ... });
//
// A tween joins a sequence before it starts (create and add in the same frame) and belongs to it from
// then on: the sequence's time drives it, its own SetUpdate and Pause are ignored. Children capture
// their start values when the sequence's playhead first reaches them. Sequences ease linearly unless
// SetEase says otherwise, and callbacks fire when the playhead passes them going forwards.
class Sequence : public Tween {
public:
    Sequence() = default;
    // A new, empty sequence in the current World's tween manager; it starts on the next tween step.
    static Sequence Create();

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);  // starts together with the previously added tween
    Sequence& Insert(float time, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

    // The tween settings, returning the sequence so that chains can go on.
    Sequence& SetEase(Ease ease) { return Self(Tween::SetEase(ease)); }
    Sequence& SetEase(Ease ease, float overshootOrAmplitude) {
        return Self(Tween::SetEase(ease, overshootOrAmplitude));
    }
    Sequence& SetEase(Ease ease, float amplitude, float period) {
        return Self(Tween::SetEase(ease, amplitude, period));
    }
    Sequence& SetEase(std::function<float(float)> curve) { return Self(Tween::SetEase(std::move(curve))); }
    Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
    Sequence& SetUpdate(bool ignoreTimeScale) { return Self(Tween::SetUpdate(ignoreTimeScale)); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Self(Tween::SetLoops(loops, type));
    }
    Sequence& SetTarget(const Object* target) { return Self(Tween::SetTarget(target)); }
    Sequence& OnStart(std::function<void()> fn) { return Self(Tween::OnStart(std::move(fn))); }
    Sequence& OnUpdate(std::function<void()> fn) { return Self(Tween::OnUpdate(std::move(fn))); }
    Sequence& OnComplete(std::function<void()> fn) { return Self(Tween::OnComplete(std::move(fn))); }
    Sequence& OnKill(std::function<void()> fn) { return Self(Tween::OnKill(std::move(fn))); }

private:
    explicit Sequence(std::shared_ptr<SequenceCore> core) : Tween(std::move(core)) {}
    SequenceCore* Timeline() const { return static_cast<SequenceCore*>(core.get()); }
    Sequence& Self(Tween&) { return *this; }
};

}  // namespace Engine
