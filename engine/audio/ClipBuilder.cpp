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

}  // namespace

ClipBuilder::ClipBuilder(int sampleRate, float seconds) {
    clip.sampleRate = std::max(1, sampleRate);
    clip.samples.assign(
        static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(clip.sampleRate)), 0.0f);
}

float ClipBuilder::Envelope(float t, float seconds, float attack, float decay) const {
    const float rise = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
    const float fall = t > attack && decay > 0.0f ? std::exp(-(t - attack) / decay) : 1.0f;
    const float end = std::clamp((seconds - t) / EndFadeSeconds, 0.0f, 1.0f);
    return rise * fall * end;
}

ClipBuilder& ClipBuilder::Add(const Tone& tone) {
    const float rate = static_cast<float>(clip.sampleRate);
    const auto first = static_cast<std::size_t>(std::max(0.0f, tone.at) * rate);
    const auto count = static_cast<std::size_t>(std::max(0.0f, tone.seconds) * rate);
    const float glide = tone.startHz > 0.0f && tone.endHz > 0.0f ? std::log(tone.endHz / tone.startHz) : 0.0f;
    float phase = 0.0f;
    for (std::size_t i = 0; i < count && first + i < clip.samples.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float hz = tone.startHz * std::exp(glide * t / std::max(tone.seconds, 1e-6f));
        clip.samples[first + i] +=
            tone.gain * Envelope(t, tone.seconds, tone.attack, tone.decay) * Shape(tone.wave, phase);
        phase += hz / rate;
        phase -= std::floor(phase);
    }
    return *this;
}

ClipBuilder& ClipBuilder::Add(const Noise& noise) {
    const float rate = static_cast<float>(clip.sampleRate);
    const auto first = static_cast<std::size_t>(std::max(0.0f, noise.at) * rate);
    const auto count = static_cast<std::size_t>(std::max(0.0f, noise.seconds) * rate);
    float low = 0.0f;
    for (std::size_t i = 0; i < count && first + i < clip.samples.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float progress = t / std::max(noise.seconds, 1e-6f);
        const float cutoff = noise.startCutoffHz + (noise.endCutoffHz - noise.startCutoffHz) * progress;
        const float a = 1.0f - std::exp(-TwoPi * std::max(cutoff, 1.0f) / rate);
        noiseState = noiseState * 1664525u + 1013904223u;
        const float white = static_cast<float>(noiseState >> 8) / 8388608.0f - 1.0f;
        low += a * (white - low);
        clip.samples[first + i] += noise.gain * Envelope(t, noise.seconds, noise.attack, noise.decay) * low;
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
