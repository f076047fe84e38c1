// The easing table: one function per curve, indexed by Ease.
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

// Turns linear progress into eased progress through a table of curve functions.
// EaseCurve::Evaluate resolves the optional parameters into a Shape, answers the two ends itself
// and calls the table row for anything between. The curves share one signature so that they fit
// the table, and many Out and InOut rows are templates over the In function. EaseName and
// ParseEase read the same rows.
constexpr float Pi = std::numbers::pi_v<float>;

struct Shape {
    float overshoot;  // Back
    float amplitude;  // Elastic, at least 1
    float period;     // Elastic
};

// Four equally steep parabolas, shifted and lifted so that neighbours meet at 1. At t = 0.5 the
// second applies: 0.5 - 1.5 / 2.75 is about -0.045, giving 0.016 + 0.75 = 0.766.
float OutBounceAt(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The elastic phase offset: with an amplitude of 1 the wave starts at its zero crossing.
float ElasticPhase(const Shape& s) {
    // asin accepts at most 1, hence the amplitude floor in Evaluate. Amplitude 1 gives a quarter
    // period, such as 0.075 for 0.3.
    return s.period / (2 * Pi) * std::asin(1 / s.amplitude);
}

float InElasticAt(float t, const Shape& s) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float phase = ElasticPhase(s);
    // At t = 1 the sine is -1 / amplitude, so the curve ends on 1. Near t = 0 the power is still
    // about 0.001, which is why 0 is handled above.
    return -(s.amplitude * std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - phase) * 2 * Pi / s.period));
}

float OutElasticAt(float t, const Shape& s) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float phase = ElasticPhase(s);
    return s.amplitude * std::pow(2.0f, -10 * t) * std::sin((t - phase) * 2 * Pi / s.period) + 1;
}

using Curve = float (*)(float, const Shape&);

// In/out halves built from the "in" curve: the second half is the first mirrored.
template <Curve In>
float OutOf(float t, const Shape& s) {
    return 1 - In(1 - t, s);
}
template <Curve In>
float InOutOf(float t, const Shape& s) {
    // With InQuadAt, t = 0.75 gives 1 - 0.5 * 0.5 / 2 = 0.875.
    return t < 0.5f ? In(2 * t, s) / 2 : 1 - In(2 - 2 * t, s) / 2;
}

float LinearAt(float t, const Shape&) {
    return t;
}
float InSineAt(float t, const Shape&) {
    return 1 - std::cos(t * Pi / 2);
}
float InQuadAt(float t, const Shape&) {
    return t * t;
}
float InCubicAt(float t, const Shape&) {
    return t * t * t;
}
float InQuartAt(float t, const Shape&) {
    return t * t * t * t;
}
float InQuintAt(float t, const Shape&) {
    return t * t * t * t * t;
}
float InExpoAt(float t, const Shape&) {
    // The power alone would leave 2^-10 at t = 0, and the mirrored Out and InOut forms would then
    // miss 1.
    return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
}
float InCircAt(float t, const Shape&) {
    return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
float InBackAt(float t, const Shape& s) {
    // Negative while t is below overshoot / (overshoot + 1), about 0.63 by default; the lowest
    // value is then about -0.1.
    return t * t * ((s.overshoot + 1) * t - s.overshoot);
}
float InBounceAt(float t, const Shape&) {
    return 1 - OutBounceAt(1 - t);
}
float OutBounceCurve(float t, const Shape&) {
    return OutBounceAt(t);
}

float InOutBackAt(float t, const Shape& s) {
    // The classic in-out back scales the overshoot so that each half overshoots like the plain ease.
    Shape scaled = s;
    // InOutOf halves the dip, so the default 1.70158 grows to about 2.595: a dip near 0.2, halved
    // back to 0.1.
    scaled.overshoot = s.overshoot * 1.525f;
    return InOutOf<InBackAt>(t, scaled);
}

float InOutElasticAt(float t, const Shape& s) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return t < 0.5f ? InElasticAt(2 * t, s) / 2 : OutElasticAt(2 * t - 1, s) / 2 + 0.5f;
}

struct Entry {
    std::string_view name;
    Curve curve;
};

// Indexed by Ease: the order must match the enumeration.
constexpr std::array<Entry, 31> Table{{
    {"Linear", LinearAt},
    {"InSine", InSineAt},
    {"OutSine", OutOf<InSineAt>},
    {"InOutSine", InOutOf<InSineAt>},
    {"InQuad", InQuadAt},
    {"OutQuad", OutOf<InQuadAt>},
    {"InOutQuad", InOutOf<InQuadAt>},
    {"InCubic", InCubicAt},
    {"OutCubic", OutOf<InCubicAt>},
    {"InOutCubic", InOutOf<InCubicAt>},
    {"InQuart", InQuartAt},
    {"OutQuart", OutOf<InQuartAt>},
    {"InOutQuart", InOutOf<InQuartAt>},
    {"InQuint", InQuintAt},
    {"OutQuint", OutOf<InQuintAt>},
    {"InOutQuint", InOutOf<InQuintAt>},
    {"InExpo", InExpoAt},
    {"OutExpo", OutOf<InExpoAt>},
    {"InOutExpo", InOutOf<InExpoAt>},
    {"InCirc", InCircAt},
    {"OutCirc", OutOf<InCircAt>},
    {"InOutCirc", InOutOf<InCircAt>},
    {"InBack", InBackAt},
    {"OutBack", OutOf<InBackAt>},
    {"InOutBack", InOutBackAt},
    {"InElastic", InElasticAt},
    {"OutElastic", OutElasticAt},
    {"InOutElastic", InOutElasticAt},
    {"InBounce", InBounceAt},
    {"OutBounce", OutBounceCurve},
    {"InOutBounce", InOutOf<InBounceAt>},
}};
// Extending Ease before its last enumerator breaks the build until the array length follows. Row
// order is not checked.
static_assert(Table.size() == static_cast<size_t>(Ease::InOutBounce) + 1);

}  // namespace

float EaseCurve::Evaluate(float t) const {
    bool elastic = ease == Ease::InElastic || ease == Ease::OutElastic || ease == Ease::InOutElastic;
    Shape shape{DefaultOvershoot, 1, 0.3f};
    if (elastic) {
        shape.amplitude = std::max(1.0f, parameter.value_or(1.0f));
        // Unset or negative periods take the default, which is longer for InOutElastic.
        shape.period = period > 0 ? period : (ease == Ease::InOutElastic ? 0.45f : 0.3f);
    } else {
        shape.overshoot = parameter.value_or(DefaultOvershoot);
    }
    // Exact ends for every curve, whatever rounding the formulas bring.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return Table[static_cast<size_t>(ease)].curve(t, shape);
}

std::string_view EaseName(Ease ease) {
    return Table[static_cast<size_t>(ease)].name;
}

// Exact, case-sensitive match: "OutQuad" is found, "outquad" yields nullopt.
std::optional<Ease> ParseEase(std::string_view name) {
    for (size_t i = 0; i < Table.size(); ++i)
        if (Table[i].name == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace Engine
