// The music loop's score and voices.
#include "game/audio/MusicLoop.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Stackfold {

namespace {

constexpr double TwoPi = 6.283185307179586;

// The score as note numbers (60 is middle C): C major 7, A minor 7, F major 7, G.
constexpr int PadNotes[MusicLoop::ChordCount][3] = {{52, 55, 59}, {52, 55, 60}, {57, 60, 64}, {55, 59, 62}};
constexpr int ArpNotes[MusicLoop::ChordCount][4] = {
    {72, 76, 79, 83}, {69, 72, 76, 79}, {65, 69, 72, 76}, {67, 71, 74, 79}};
constexpr int BassNotes[MusicLoop::ChordCount] = {36, 33, 41, 43};
// Which arpeggio note each eighth of a chord plays; -1 rests.
constexpr int Pattern[MusicLoop::EighthsPerChord] = {0, 1, 2, 3, 2, 1, 2, -1, 0, 1, 2, 3, 2, 3, -1, -1};

constexpr double PadGain = 0.06;
constexpr double PadRise = 1.2;  // seconds, time constant of the chord swelling in
constexpr double PadFall = 0.6;  // the previous chord fading under the next
constexpr double PluckGain = 0.16;
constexpr double PluckDecay = 0.35;
constexpr double BassGain = 0.28;
constexpr double BassDecay = 1.1;

// Equal temperament, looked up: the voices ask for a pitch on every sample.
double Hz(int note) {
    static const auto table = [] {
        std::array<double, 128> hz{};
        for (int n = 0; n < 128; ++n)
            hz[static_cast<std::size_t>(n)] = 440.0 * std::pow(2.0, (n - 69) / 12.0);
        return hz;
    }();
    return table[static_cast<std::size_t>(note)];
}

// sin(2π·hz·t), with the phase reduced first so long notes keep their precision.
float Sine(double hz, double t) {
    const double cycles = hz * t;
    return static_cast<float>(std::sin(TwoPi * (cycles - std::floor(cycles))));
}

}  // namespace

MusicLoop::MusicLoop(int sampleRate)
    : rate(sampleRate > 0 ? sampleRate : 48000),
      eighthFrames(static_cast<std::int64_t>(std::llround(rate * 30.0 / BeatsPerMinute))) {}

bool MusicLoop::Render(float* out, int frames) {
    for (int i = 0; i < frames; ++i) {
        out[i] = SampleAt(position);
        position = (position + 1) % LoopFrames();
    }
    return true;
}

float MusicLoop::SampleAt(std::int64_t frame) const {
    const std::int64_t chordFrames = eighthFrames * EighthsPerChord;
    const int chord = static_cast<int>(frame / chordFrames);
    const int previous = (chord + ChordCount - 1) % ChordCount;
    const double sinceChord = static_cast<double>(frame % chordFrames) / rate;
    const double chordSeconds = static_cast<double>(chordFrames) / rate;

    // The chord swells in while the one before it (at its full swell) fades under it.
    float sample = Pad(chord, sinceChord, 1.0 - std::exp(-sinceChord / PadRise));
    const double fading = (1.0 - std::exp(-chordSeconds / PadRise)) * std::exp(-sinceChord / PadFall);
    if (fading > 1e-4) sample += Pad(previous, sinceChord + chordSeconds, fading);

    // Each pluck rings on under the next one.
    const std::int64_t eighth = frame / eighthFrames;
    const double sinceEighth = static_cast<double>(frame % eighthFrames) / rate;
    const std::int64_t eighthsInLoop = EighthsPerChord * ChordCount;
    sample += Pluck(eighth, sinceEighth);
    sample += Pluck((eighth + eighthsInLoop - 1) % eighthsInLoop,
                    sinceEighth + static_cast<double>(eighthFrames) / rate);

    // The bass sounds the root on the first beat of each bar.
    const double barSeconds = chordSeconds / 2.0;
    const bool secondBar = sinceChord >= barSeconds;
    const double sinceBass = secondBar ? sinceChord - barSeconds : sinceChord;
    sample += Bass(chord, sinceBass);
    sample += secondBar ? Bass(chord, sinceBass + barSeconds) : Bass(previous, sinceBass + barSeconds);
    return sample;
}

float MusicLoop::Pad(int chord, double since, double level) const {
    float sum = 0.0f;
    for (int note : PadNotes[chord]) {
        const double hz = Hz(note);
        // Two slightly detuned voices per note make the pad breathe.
        sum += Sine(hz, since) + Sine(hz * 1.003, since);
    }
    return static_cast<float>(PadGain * level) * sum;
}

float MusicLoop::Pluck(std::int64_t eighth, double since) const {
    const int chord = static_cast<int>(eighth / EighthsPerChord);
    const int step = Pattern[eighth % EighthsPerChord];
    if (step < 0) return 0.0f;
    const double hz = Hz(ArpNotes[chord][step]);
    const double attack = std::min(1.0, since / 0.005);
    const double envelope = attack * std::exp(-since / PluckDecay);
    return static_cast<float>(PluckGain * envelope) * (Sine(hz, since) + 0.2f * Sine(2.0 * hz, since));
}

float MusicLoop::Bass(int chord, double since) const {
    const double attack = std::min(1.0, since / 0.02);
    return static_cast<float>(BassGain * attack * std::exp(-since / BassDecay)) *
           Sine(Hz(BassNotes[chord]), since);
}

}  // namespace Stackfold
