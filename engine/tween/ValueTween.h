// The tween kind behind move, local move, scale, rotate, colour, fade and plain values: it reads a
// start value through a getter when it starts and writes the interpolated value through a setter.
// Tweens.h builds these; a module with its own animatable value (a material) builds one the same way.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/TweenCore.h"

namespace Engine {

// Unclamped, so that Back and Elastic eases overshoot the end value; exact at 0 and at 1, so that a
// finished tween leaves precisely its end value.
inline float Interpolate(float a, float b, float t) {
    return a * (1 - t) + b * t;
}
inline glm::vec2 Interpolate(const glm::vec2& a, const glm::vec2& b, float t) {
    return a * (1 - t) + b * t;
}
inline glm::vec3 Interpolate(const glm::vec3& a, const glm::vec3& b, float t) {
    return a * (1 - t) + b * t;
}
inline glm::vec4 Interpolate(const glm::vec4& a, const glm::vec4& b, float t) {
    return a * (1 - t) + b * t;
}
// The shortest way round; beyond 0 ... 1 it keeps turning the same way.
inline glm::quat Interpolate(const glm::quat& a, const glm::quat& b, float t) {
    if (t == 0) return a;
    if (t == 1) return b;
    return glm::normalize(glm::slerp(a, b, t));
}

template <class T>
class ValueTween : public TweenCore {
public:
    std::function<T()> getter;      // read once, when the tween starts (unless `from` is fixed)
    std::function<void(T)> setter;  // every step
    T from{};
    T to{};
    bool fixedFrom = false;

    void ReleaseResources() override {
        getter = {};
        setter = {};
        TweenCore::ReleaseResources();
    }

protected:
    void Begin() override {
        if (!fixedFrom && getter) from = getter();
    }
    void Apply(float eased) override {
        if (setter) setter(Interpolate(from, to, eased));
    }
};

}  // namespace Engine
