// The game's music: a gentle loop generated while it plays (nothing is rendered up front). Four
// chords of two bars each under a soft pad, a plucked arpeggio and a round bass, in the key the
// effects are tuned to. Every sample is a function of the position in the loop, so it repeats
// without a seam.
#pragma once

#include <cstdint>

#include "engine/audio/AudioSource.h"

namespace Stackfold {

class MusicLoop final : public Engine::AudioSource {
public:
    static constexpr float BeatsPerMinute = 72.0f;
    static constexpr int EighthsPerChord = 16;
    static constexpr int ChordCount = 4;

    explicit MusicLoop(int sampleRate);

    bool Render(float* out, int frames) override;  // never ends
    std::int64_t LoopFrames() const { return eighthFrames * EighthsPerChord * ChordCount; }

private:
    float SampleAt(std::int64_t frame) const;
    float Pad(int chord, double sinceChord, double level) const;
    float Pluck(std::int64_t eighth, double sinceEighth) const;
    float Bass(int chord, double sinceNote) const;

    double rate;
    std::int64_t eighthFrames;
    std::int64_t position = 0;
};

}  // namespace Stackfold
