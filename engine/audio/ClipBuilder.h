// Builds short sound effects from a few layers, so a game needs no sample files: tones that glide
// from one pitch to another and noise bursts through a sweeping low-pass filter, each with a quick
// attack and an exponential decay. Build() scales the sum to the asked peak.
#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace Engine {

enum class Wave { Sine, Triangle, Square };

struct Tone {
    float at = 0.0f;  // seconds into the clip
    float seconds = 0.1f;
    float startHz = 440.0f;
    float endHz = 440.0f;  // the pitch glides exponentially from start to end
    Wave wave = Wave::Sine;
    float gain = 1.0f;
    float attack = 0.003f;
    float decay = 0.05f;  // time constant of the exponential fall after the attack
};

struct Noise {
    float at = 0.0f;
    float seconds = 0.05f;
    float startCutoffHz = 4000.0f;  // low-pass cut-off, sweeping to the end value
    float endCutoffHz = 4000.0f;
    float gain = 1.0f;
    float attack = 0.001f;
    float decay = 0.02f;
};

class ClipBuilder {
public:
    ClipBuilder(int sampleRate, float seconds);

    ClipBuilder& Add(const Tone& tone);
    ClipBuilder& Add(const Noise& noise);
    // The clip scaled so that its loudest sample is `peak` (a silent clip stays silent).
    AudioClip Build(float peak);

private:
    AudioClip clip;
    std::uint32_t noiseState =
        0x9e3779b9u;  // the clip's own generator: the game's random draws stay untouched
};

}  // namespace Engine
