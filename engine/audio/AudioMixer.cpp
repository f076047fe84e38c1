// Voices, buses and the limiter of the mixer.
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Mixes mono sources into interleaved output. Play appends voices and Mix renders them in blocks:
// AddVoice applies fade, bus gain and pan into the left and right buffers, MixBlock drops ended
// voices and interleaves the sum, and Limit holds down the peaks. One mutex guards the voices and
// bus gains, so a source's Render runs with the lock held and must not call back into the mixer.
int BusIndex(AudioBus bus) {
    return bus == AudioBus::Music ? 1 : 0;
}

// Stops at the target instead of overshooting: from 0.2 towards 1 in steps of 0.5 gives 0.7, then
// 1.
float MoveTowards(float value, float target, float maxStep) {
    if (value < target) return std::min(target, value + maxStep);
    return std::max(target, value - maxStep);
}

}  // namespace

// The release factor reads this->sampleRate, the clamped member, which is declared earlier and so
// already set. At 48000 Hz it is exp(-1/7200), applied once per frame.
AudioMixer::AudioMixer(int sampleRate, int channels)
    : sampleRate(std::max(1, sampleRate)),
      channels(std::max(1, channels)),
      limiterRelease(std::exp(-1.0f / (LimiterReleaseSeconds * static_cast<float>(this->sampleRate)))),
      source(BlockFrames),
      left(BlockFrames),
      right(BlockFrames) {}

VoiceId AudioMixer::Play(std::unique_ptr<AudioSource> made, VoiceSettings settings) {
    if (!made) return 0;
    std::lock_guard lock(mutex);
    if (!settings.key.empty()) {
        int sameKey = 0;
        Voice* oldest = nullptr;
        for (Voice& v : voices) {
            // Voices already fading are skipped, so a rapid burst fades a different voice each
            // time. New voices are appended, which makes the first match the oldest.
            if (v.key != settings.key || v.fadeStep < 0.0f) continue;
            ++sameKey;
            if (!oldest) oldest = &v;
        }
        if (sameKey >= MaxVoicesPerKey) FadeOut(*oldest, StealFadeSeconds);
    }
    // Fading voices count towards this limit too. If no effect is playing, the oldest voice goes
    // whatever its bus.
    if (static_cast<int>(voices.size()) >= MaxVoices) {
        // The oldest effect gives way at once; the music keeps playing.
        auto effect = std::find_if(voices.begin(), voices.end(),
                                   [](const Voice& v) { return v.bus == AudioBus::Effects; });
        voices.erase(effect != voices.end() ? effect : voices.begin());
    }

    Voice voice;
    voice.id = nextId++;
    // Ids skip 0 when the counter wraps, because 0 means no voice.
    if (nextId == 0) nextId = 1;
    voice.source = std::move(made);
    voice.bus = settings.bus;
    voice.key = std::move(settings.key);
    // Equal-power panning: a centred voice sends 0.707 of its gain to each side.
    const float angle = (std::clamp(settings.pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    const float gain = std::max(0.0f, settings.gain);
    // Pan -1 gives angle 0 and sends everything left; pan 1 gives a quarter turn and sends
    // everything right. With one channel, pan is ignored and the left side carries the full gain.
    voice.left = gain * (channels == 1 ? 1.0f : std::cos(angle));
    voice.right = gain * (channels == 1 ? 0.0f : std::sin(angle));
    const VoiceId id = voice.id;
    voices.push_back(std::move(voice));
    return id;
}

void AudioMixer::Stop(VoiceId id, float fadeSeconds) {
    std::lock_guard lock(mutex);
    for (Voice& v : voices)
        if (v.id == id) FadeOut(v, fadeSeconds);
}

void AudioMixer::FadeOut(Voice& voice, float seconds) {
    // At least one sample, so a zero fade time ends the voice on the next sample instead of
    // dividing by zero. At 48000 Hz, 0.05 seconds is 2400 samples.
    const float samples = std::max(1.0f, seconds * static_cast<float>(sampleRate));
    voice.fadeStep = -1.0f / samples;
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    std::lock_guard lock(mutex);
    return std::any_of(voices.begin(), voices.end(), [id](const Voice& v) { return v.id == id; });
}

int AudioMixer::VoiceCount() const {
    std::lock_guard lock(mutex);
    return static_cast<int>(voices.size());
}

void AudioMixer::SetBusGain(AudioBus bus, float gain, bool ramp) {
    std::lock_guard lock(mutex);
    busTarget[BusIndex(bus)] = std::max(0.0f, gain);
    if (!ramp) busGain[BusIndex(bus)] = busTarget[BusIndex(bus)];
}

// The share of a full 0 to 1 ramp covered by this many frames. At 48000 Hz a 256-frame block moves
// the gain by about 0.107, so unmuting takes ten blocks.
float AudioMixer::BusStep(int frames) const {
    return static_cast<float>(frames) / (BusRampSeconds * static_cast<float>(sampleRate));
}

float AudioMixer::BusGain(AudioBus bus) const {
    std::lock_guard lock(mutex);
    // Reports the requested gain, which the audible one may still be moving towards.
    return busTarget[BusIndex(bus)];
}

void AudioMixer::Mix(float* interleaved, int frames) {
    std::lock_guard lock(mutex);
    while (frames > 0) {
        // The scratch buffers hold one block, so a request for 600 frames is mixed as 256, 256 and
        // 88.
        const int n = std::min(frames, BlockFrames);
        MixBlock(interleaved, n);
        interleaved += n * channels;
        frames -= n;
    }
}

void AudioMixer::MixBlock(float* interleaved, int frames) {
    std::fill_n(left.begin(), frames, 0.0f);
    std::fill_n(right.begin(), frames, 0.0f);
    for (Voice& voice : voices) AddVoice(voice, frames);
    std::erase_if(voices, [](const Voice& v) { return v.ended; });

    // Moves the bus gains after the voices are added, since AddVoice starts its slope from the old
    // value and heads for this same end value.
    for (int b = 0; b < 2; ++b) busGain[b] = MoveTowards(busGain[b], busTarget[b], BusStep(frames));

    for (int i = 0; i < frames; ++i) {
        float* frame = interleaved + i * channels;
        frame[0] = left[static_cast<std::size_t>(i)] * Headroom;
        if (channels > 1) frame[1] = right[static_cast<std::size_t>(i)] * Headroom;
        for (int c = 2; c < channels; ++c) frame[c] = 0.0f;
    }
    Limit(interleaved, frames);
}

void AudioMixer::AddVoice(Voice& voice, int frames) {
    const bool more = voice.source->Render(source.data(), frames);
    // The bus moves over the block from where it was to where it is heading.
    const int b = BusIndex(voice.bus);
    const float busFrom = busGain[b];
    const float busTo = MoveTowards(busFrom, busTarget[b], BusStep(frames));
    const float busSlope = (busTo - busFrom) / static_cast<float>(frames);
    for (int i = 0; i < frames; ++i) {
        voice.fade = std::clamp(voice.fade + voice.fadeStep, 0.0f, 1.0f);
        const float s =
            source[static_cast<std::size_t>(i)] * voice.fade * (busFrom + busSlope * static_cast<float>(i));
        left[static_cast<std::size_t>(i)] += s * voice.left;
        right[static_cast<std::size_t>(i)] += s * voice.right;
    }
    // A source that has run out still had its last samples mixed above; MixBlock removes the voice
    // afterwards.
    voice.ended = !more || (voice.fadeStep < 0.0f && voice.fade <= 0.0f);
}

void AudioMixer::Limit(float* interleaved, int frames) {
    // Instant attack, slow release: the envelope is never below the frame's peak, so the output
    // never exceeds the threshold, and the gain comes back smoothly after a loud moment.
    for (int i = 0; i < frames; ++i) {
        float* frame = interleaved + i * channels;
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::abs(frame[c]));
        envelope = peak > envelope ? peak : peak + (envelope - peak) * limiterRelease;
        if (envelope <= LimiterThreshold) continue;
        // An envelope of 1.2 gives a gain of 0.75, which brings that peak down to 0.9. All
        // channels share the gain, so the stereo balance holds.
        const float gain = LimiterThreshold / envelope;
        for (int c = 0; c < channels; ++c) frame[c] *= gain;
    }
}

}  // namespace Engine
