// The tween kinds, each a ValueTween or a ShakeTween wired to its target.
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <string>

#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/tween/TweenManager.h"

namespace Engine {
namespace {

// A tween that only waits, then runs its call as its completion.
class CallTween : public TweenCore {
public:
    std::function<void()> call;
    void ReleaseResources() override {
        // The call may hold the tween's own handle, so it has to be dropped along with the base
        // callbacks to break that cycle.
        call = {};
        TweenCore::ReleaseResources();
    }

protected:
    // Going through Fire means a muted completion skips the call, and an exception in it is logged
    // instead of reaching the manager.
    void OnFinished() override { Fire(call); }
};

// A tween without a transform to animate: handed back already ended, so the caller's chain still works.
Tween Ended(const char* kind) {
    Debug::LogWarning(std::string("Tweens::") + kind + " was given no transform");
    auto tween = std::make_shared<TweenCore>();
    // Killed before it is handed out and not passed to Start, so it is in no manager's list and no
    // frame steps it.
    tween->KillSilently();
    return Tween(std::move(tween));
}

// Shared path of the transform tweens. Callers must spell out T, because it cannot be deduced from
// a lambda passed as a std::function.
template <class T>
Tween OnTransform(Transform* transform, std::function<T()> get, std::function<void(T)> set, const T& to,
                  float duration) {
    // The callers' lambdas already hold the null pointer at this point. Returning here means they
    // are never called.
    if (!transform) return Ended("Move/Rotate/Scale");
    auto tween = std::make_shared<ValueTween<T>>();
    tween->getter = std::move(get);
    tween->setter = std::move(set);
    tween->to = to;
    // The getter and setter hold a raw pointer, so the tween must be tied to the transform's life.
    // This also lets Kill(target) find it.
    tween->SetTarget(transform);
    return Tweens::Start(std::move(tween), duration);
}

template <class T>
Tween FromTo(const T& from, const T& to, float duration, std::function<void(T)> onUpdate) {
    // There is no getter and no target: the start value is the one given, and the tween runs until
    // it ends or is killed.
    auto tween = std::make_shared<ValueTween<T>>();
    tween->setter = std::move(onUpdate);
    tween->from = from;
    tween->to = to;
    tween->fixedFrom = true;
    return Tweens::Start(std::move(tween), duration);
}

Tween Shake(Transform* transform, ShakeTween::Kind kind, float duration, const ShakeSettings& settings) {
    if (!transform) return Ended("Shake");
    // The transform goes to the ShakeTween constructor, so SetTarget is not called here as it is
    // in OnTransform.
    return Tweens::Start(std::make_shared<ShakeTween>(transform, kind, settings), duration);
}

}  // namespace

Tween Tweens::Start(std::shared_ptr<TweenCore> tween, float duration) {
    // Negative durations become 0. The order of the arguments matters for NaN: std::max returns
    // its first argument unless that is smaller, so NaN becomes 0 too.
    tween->duration = std::max(0.0f, duration);
    // Adds a copy of the pointer, since the handle below takes the original. Nothing is stepped
    // here, so settings chained onto the returned handle are in place before the tween starts.
    TweenManager::Current().Add(tween);
    return Tween(std::move(tween));
}

// Both ends are world positions, so a parent that moves meanwhile does not shift the path. With
// LocalMove the path travels with the parent.
Tween Tweens::Move(Transform* t, const glm::vec3& to, float duration) {
    return OnTransform<glm::vec3>(
        t, [t] { return t->position(); }, [t](glm::vec3 v) { t->SetPosition(v); }, to, duration);
}

Tween Tweens::LocalMove(Transform* t, const glm::vec3& to, float duration) {
    return OnTransform<glm::vec3>(
        t, [t] { return t->localPosition(); }, [t](glm::vec3 v) { t->SetLocalPosition(v); }, to, duration);
}

Tween Tweens::Rotate(Transform* t, const glm::quat& to, float duration) {
    return OnTransform<glm::quat>(
        t, [t] { return t->rotation(); }, [t](glm::quat q) { t->SetRotation(q); }, to, duration);
}

Tween Tweens::LocalRotate(Transform* t, const glm::quat& to, float duration) {
    return OnTransform<glm::quat>(
        t, [t] { return t->localRotation(); }, [t](glm::quat q) { t->SetLocalRotation(q); }, to, duration);
}

Tween Tweens::Rotate(Transform* t, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    // The explicit quaternion selects the other overload, which slerps. From 0 to 350 degrees
    // about y, Fast turns 10 degrees backwards, while the Euler path below passes 175 at its
    // midpoint.
    if (mode == RotateMode::Fast) return Rotate(t, glm::quat(glm::radians(eulerDegrees)), duration);
    return OnTransform<glm::vec3>(
        t, [t] { return t->eulerAngles(); }, [t](glm::vec3 e) { t->SetEulerAngles(e); }, eulerDegrees,
        duration);
}

Tween Tweens::LocalRotate(Transform* t, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    // The same split as in Rotate, but relative to the parent. From 0 to 360 degrees, Fast shows
    // no turn, because both ends are the same orientation.
    if (mode == RotateMode::Fast) return LocalRotate(t, glm::quat(glm::radians(eulerDegrees)), duration);
    return OnTransform<glm::vec3>(
        t, [t] { return t->localEulerAngles(); }, [t](glm::vec3 e) { t->SetLocalEulerAngles(e); },
        eulerDegrees, duration);
}

Tween Tweens::Scale(Transform* t, const glm::vec3& to, float duration) {
    return OnTransform<glm::vec3>(
        t, [t] { return t->localScale(); }, [t](glm::vec3 v) { t->SetLocalScale(v); }, to, duration);
}

Tween Tweens::Scale(Transform* t, float to, float duration) {
    return Scale(t, glm::vec3(to), duration);
}

Tween Tweens::ShakePosition(Transform* t, float duration, const glm::vec3& strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut) {
    // The braces fill ShakeSettings by position, so this order must match its members.
    return Shake(t, ShakeTween::Kind::Position, duration, {strength, vibrato, randomness, snapping, fadeOut});
}

Tween Tweens::ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    return ShakePosition(t, duration, glm::vec3(strength), vibrato, randomness, snapping, fadeOut);
}

Tween Tweens::ShakeRotation(Transform* t, float duration, const glm::vec3& strength, int vibrato,
                            float randomness, bool fadeOut) {
    // Rotation has no snapping parameter, so false holds its place in the list.
    return Shake(t, ShakeTween::Kind::Rotation, duration, {strength, vibrato, randomness, false, fadeOut});
}

Tween Tweens::ShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
    return ShakeRotation(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

Tween Tweens::Color(Ref<Object> owner, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                    const glm::vec4& to, float duration) {
    return To<glm::vec4>(std::move(owner), std::move(get), std::move(set), to, duration);
}

Tween Tweens::Fade(Ref<Object> owner, std::function<float()> get, std::function<void(float)> set, float to,
                   float duration) {
    // Interpolation is not clamped, so the setter must cope with overshoot: fading 0 to 1 at an
    // eased fraction of 1.1 hands it 1.1.
    return To<float>(std::move(owner), std::move(get), std::move(set), to, duration);
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
    // No target is set, so whatever onUpdate captures must outlive the tween unless the caller
    // ends it first. From 2 to 6 at an eased fraction of 0.25, the callback gets 2 * 0.75 + 6 *
    // 0.25 = 3.
    return FromTo<float>(from, to, duration, std::move(onUpdate));
}

Tween Tweens::Vector(const glm::vec2& from, const glm::vec2& to, float duration,
                     std::function<void(glm::vec2)> onUpdate) {
    return FromTo<glm::vec2>(from, to, duration, std::move(onUpdate));
}

Tween Tweens::Vector(const glm::vec3& from, const glm::vec3& to, float duration,
                     std::function<void(glm::vec3)> onUpdate) {
    return FromTo<glm::vec3>(from, to, duration, std::move(onUpdate));
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> call, bool ignoreTimeScale) {
    auto tween = std::make_shared<CallTween>();
    tween->call = std::move(call);
    tween->ignoreTimeScale = ignoreTimeScale;
    // The wait is the tween's duration, not its delay. Even with 0 seconds the call does not run
    // in here but waits for a manager step.
    return Start(std::move(tween), seconds);
}

int Tweens::Kill(const Object* target, bool complete) {
    // Reaches the current World's tweens only; those of another World keep running.
    return TweenManager::Current().Kill(target, complete);
}

int Tweens::Complete(const Object* target, bool withCallbacks) {
    return TweenManager::Current().Complete(target, withCallbacks);
}

void Tweens::KillAll(bool complete) {
    TweenManager::Current().KillAll(complete);
}

void Tweens::SetCapacity(size_t tweens, size_t sequences) {
    TweenManager::Current().SetCapacity(tweens, sequences);
}

}  // namespace Engine
