// The tween kinds the game starts (move, rotate, scale, shake, colour, fade, values, delayed calls),
// all in the current World and all returning a Tween handle. Start values are read when a tween
// starts, after its delay; the default ease is OutQuad.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTween.h"

namespace Engine {

class Transform;

// Fast turns the shortest way to the end rotation; FastBeyond360 turns through the Euler angles as
// given, so 0 -> 360 about y is one full turn.
enum class RotateMode { Fast, FastBeyond360 };

// Tweens::Move(stack->transform(), target, 0.1f).SetEase(Ease::OutBack, 3.7f).SetDelay(0.2f)
//     .SetUpdate(true).OnComplete([&] { ... });
// Tweens::Float(0, 1, 0.2f, [&](float v) { slider->SetValue(v); });
// Tweens::ShakePosition(camera->transform(), 0.25f, 0.5f, 60, 90, false, true);
// Tweens::DelayedCall(0.5f, [&] { ... }, /*ignoreTimeScale*/ true);
namespace Tweens {

// --- transforms; each stops silently with its transform
Tween Move(Transform* transform, const glm::vec3& to, float duration);       // world position
Tween LocalMove(Transform* transform, const glm::vec3& to, float duration);  // local position
Tween Rotate(Transform* transform, const glm::vec3& eulerDegrees, float duration,
             RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform* transform, const glm::vec3& eulerDegrees, float duration,
                  RotateMode mode = RotateMode::Fast);
Tween Rotate(Transform* transform, const glm::quat& to, float duration);
Tween LocalRotate(Transform* transform, const glm::quat& to, float duration);
Tween Scale(Transform* transform, const glm::vec3& to, float duration);  // local scale
Tween Scale(Transform* transform, float to, float duration);             // uniform

// Shakes of the local position and rotation (strength in degrees) that end at the start pose.
Tween ShakePosition(Transform* transform, float duration, const glm::vec3& strength, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween ShakePosition(Transform* transform, float duration, float strength = 1, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween ShakeRotation(Transform* transform, float duration, const glm::vec3& strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeRotation(Transform* transform, float duration, float strength = 90, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);

// --- any animatable value, through a getter and a setter, stopping silently once `owner` is gone
// (pass nullptr for a value nobody owns). Materials, canvas groups and sliders plug in this way.
template <class T>
Tween To(Ref<Object> owner, std::function<T()> get, std::function<void(T)> set, const T& to, float duration);

// A colour, such as a material's main colour or one of its named colour properties.
Tween Color(Ref<Object> owner, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
            const glm::vec4& to, float duration);
// An opacity, such as a canvas group's alpha.
Tween Fade(Ref<Object> owner, std::function<float()> get, std::function<void(float)> set, float to,
           float duration);

// --- plain values handed to a callback on every step
Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate);
Tween Vector(const glm::vec2& from, const glm::vec2& to, float duration,
             std::function<void(glm::vec2)> onUpdate);
Tween Vector(const glm::vec3& from, const glm::vec3& to, float duration,
             std::function<void(glm::vec3)> onUpdate);

// A call after `seconds` as a killable tween: Kill() cancels it, Kill(true) calls it now. The call
// runs as the tween's completion, so Complete(false) skips it.
Tween DelayedCall(float seconds, std::function<void()> call, bool ignoreTimeScale = false);

// Ends the tweens animating `target` (a transform, or what SetTarget named), nested ones included.
int Kill(const Object* target, bool complete = false);
// Jumps the tweens animating `target` to their end and ends them.
int Complete(const Object* target, bool withCallbacks = true);
void KillAll(bool complete = false);
// How many tweens and sequences the game expects at once; a hint, never a limit.
void SetCapacity(size_t tweens, size_t sequences);

// Registers a tween built by hand (a module's own kind) with the current World.
Tween Start(std::shared_ptr<TweenCore> tween, float duration);

}  // namespace Tweens

template <class T>
Tween Tweens::To(Ref<Object> owner, std::function<T()> get, std::function<void(T)> set, const T& to,
                 float duration) {
    auto tween = std::make_shared<ValueTween<T>>();
    tween->getter = std::move(get);
    tween->setter = std::move(set);
    tween->to = to;
    tween->SetTarget(owner.Get());
    return Start(std::move(tween), duration);
}

}  // namespace Engine
