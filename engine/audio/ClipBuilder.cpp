// Layer rendering of the clip builder.
#include "engine/audio/ClipBuilder.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float TwoPi = 6.28318531f;
// Every layer ends with this short fade, so no layer stops with a click.
constexpr float EndFadeSeconds = 0.005f;

float Shape(Wave wave, float phase) {
    switch (wave) {
        case Wave::Triangle:
            return 1.0f - 4.0f * std::abs(phase - 0.5f);
        case Wave::Square:
            // Softened edges: a square this short would otherwise buzz harshly.
            return std::tanh(4.0f * std::sin(TwoPi * phase));
        default:
            return std::sin(TwoPi * phase);
    }
}

// A quick linear attack, then an exponential fall (one multiplication a sample), and the end fade.
class Envelope {
public:
    Envelope(float seconds, float attack, float decay, float rate)
        : attackSamples(attack * rate),
          endSamples(seconds * rate),
          fadeSamples(EndFadeSeconds * rate),
          fallFactor(decay > 0.0f ? std::exp(-1.0f / (decay * rate)) : 1.0f) {}

    float Next() {
        const float i = static_cast<float>(index++);
        const float rise = attackSamples > 0.0f ? std::min(1.0f, i / attackSamples) : 1.0f;
        if (i > attackSamples) fall *= fallFactor;
        const float end = std::clamp((endSamples - i) / fadeSamples, 0.0f, 1.0f);
        return rise * fall * end;
    }

private:
    float attackSamples;
    float endSamples;
    float fadeSamples;
    float fallFactor;
    float fall = 1.0f;
    std::size_t index = 0;
};

}  // namespace

ClipBuilder::ClipBuilder(int sampleRate, float seconds) {
    clip.sampleRate = std::max(1, sampleRate);
    clip.samples.assign(
        static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(clip.sampleRate)), 0.0f);
}

ClipBuilder& ClipBuilder::Add(const Tone& tone) {
    const float rate = static_cast<float>(clip.sampleRate);
    const auto first = static_cast<std::size_t>(std::max(0.0f, tone.at) * rate);
    const auto count = static_cast<std::size_t>(std::max(0.0f, tone.seconds) * rate);
    const bool glides = tone.startHz > 0.0f && tone.endHz > 0.0f && count > 0;
    // The pitch moves by the same ratio every sample: an exponential glide without an exp a sample.
    const double glide =
        glides ? std::pow(static_cast<double>(tone.endHz) / tone.startHz, 1.0 / static_cast<double>(count))
               : 1.0;
    double step = tone.startHz / rate;
    float phase = 0.0f;
    Envelope envelope(tone.seconds, tone.attack, tone.decay, rate);
    for (std::size_t i = 0; i < count && first + i < clip.samples.size(); ++i) {
        clip.samples[first + i] += tone.gain * envelope.Next() * Shape(tone.wave, phase);
        phase += static_cast<float>(step);
        phase -= std::floor(phase);
        step *= glide;
    }
    return *this;
}

ClipBuilder& ClipBuilder::Add(const Noise& noise) {
    const float rate = static_cast<float>(clip.sampleRate);
    const auto first = static_cast<std::size_t>(std::max(0.0f, noise.at) * rate);
    const auto count = static_cast<std::size_t>(std::max(0.0f, noise.seconds) * rate);
    float low = 0.0f;
    float a = 0.0f;
    Envelope envelope(noise.seconds, noise.attack, noise.decay, rate);
    for (std::size_t i = 0; i < count && first + i < clip.samples.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        // The filter follows its sweep in small steps; nobody hears the difference, the exp is costly.
        if (i % 32 == 0) {
            const float cutoff = noise.startCutoffHz + (noise.endCutoffHz - noise.startCutoffHz) * t /
                                                           std::max(noise.seconds, 1e-6f);
            a = 1.0f - std::exp(-TwoPi * std::max(cutoff, 1.0f) / rate);
        }
        noiseState = noiseState * 1664525u + 1013904223u;
        const float white = static_cast<float>(noiseState >> 8) / 8388608.0f - 1.0f;
        low += a * (white - low);
        clip.samples[first + i] += noise.gain * envelope.Next() * low;
    }
    return *this;
}

AudioClip ClipBuilder::Build(float peak) {
    float loudest = 0.0f;
    for (float s : clip.samples) loudest = std::max(loudest, std::abs(s));
    if (loudest > 0.0f)
        for (float& s : clip.samples) s *= peak / loudest;
    return std::move(clip);
}

}  // namespace Engine
