// The easing curves every tween shares, as one table: Ease names a curve, EaseCurve evaluates it.
// Tweens, sequences and the UI library's animation records (which name eases in JSON) use this.
#pragma once

#include <optional>
#include <string_view>

namespace Engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease DefaultEase = Ease::OutQuad;
inline constexpr float DefaultOvershoot = 1.70158f;

// A curve with its shape parameters. `parameter` is the overshoot of the Back eases and the
// amplitude of the Elastic ones (unset: their defaults); `period` shapes Elastic only (0: default).
struct EaseCurve {
    Ease ease = DefaultEase;
    std::optional<float> parameter;
    float period = 0;

    // Maps t in 0..1 to the eased fraction: 0 -> 0 and 1 -> 1; Back and Elastic leave 0..1 between.
    float Evaluate(float t) const;
};

inline float Evaluate(Ease ease, float t) {
    return EaseCurve{ease}.Evaluate(t);
}

// "OutBack", "InOutQuad", ...: the enumerator's own name, for configuration files and logs.
std::string_view EaseName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace Engine
