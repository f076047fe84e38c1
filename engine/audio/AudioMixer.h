// The audio mixer: owns the playing voices, sums them on two buses (effects and music) and keeps the
// sum inside -1 ... 1 with headroom and a peak limiter, so that many sounds at once get quieter
// instead of clipping. Play and Stop come from the game's thread, Mix from the device's.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"

namespace Engine {

enum class AudioBus { Effects, Music };

// 0 is no voice.
using VoiceId = std::uint32_t;

struct VoiceSettings {
    AudioBus bus = AudioBus::Effects;
    float gain = 1.0f;
    float pan = 0.0f;  // -1 left ... 1 right
    // Voices with the same key (the sound's name) play at most MaxVoicesPerKey at once: a burst of
    // the same sound restarts it rather than piling it up.
    std::string key;
};

class AudioMixer {
public:
    static constexpr int MaxVoices = 24;
    static constexpr int MaxVoicesPerKey = 4;
    // Master gain before the limiter: a few sounds at once never reach it.
    static constexpr float Headroom = 0.8f;
    static constexpr float LimiterThreshold = 0.9f;
    static constexpr float LimiterReleaseSeconds = 0.15f;
    static constexpr float BusRampSeconds = 0.05f;
    // A voice that gives way fades out this fast instead of stopping with a click.
    static constexpr float StealFadeSeconds = 0.01f;

    AudioMixer(int sampleRate, int channels);

    VoiceId Play(std::unique_ptr<AudioSource> source, VoiceSettings settings = {});
    void Stop(VoiceId id, float fadeSeconds = 0.05f);
    bool IsPlaying(VoiceId id) const;
    int VoiceCount() const;
    // The bus follows within BusRampSeconds (muting and unmuting never click), or at once.
    void SetBusGain(AudioBus bus, float gain, bool ramp = true);
    float BusGain(AudioBus bus) const;

    // Fills `frames` interleaved frames of Channels() samples each.
    void Mix(float* interleaved, int frames);

    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }

private:
    static constexpr int BlockFrames = 256;

    struct Voice {
        VoiceId id = 0;
        std::unique_ptr<AudioSource> source;
        AudioBus bus = AudioBus::Effects;
        float left = 0.0f;
        float right = 0.0f;
        std::string key;
        float fade = 1.0f;
        float fadeStep = 0.0f;  // negative while fading out
        bool ended = false;
    };

    void FadeOut(Voice& voice, float seconds);
    void MixBlock(float* interleaved, int frames);
    void AddVoice(Voice& voice, int frames);
    float BusStep(int frames) const;
    void Limit(float* interleaved, int frames);

    const int sampleRate;
    const int channels;
    const float limiterRelease;

    mutable std::mutex mutex;
    std::vector<Voice> voices;
    VoiceId nextId = 1;
    float busGain[2] = {1.0f, 1.0f};
    float busTarget[2] = {1.0f, 1.0f};
    float envelope = 0.0f;
    std::vector<float> source;
    std::vector<float> left;
    std::vector<float> right;
};

}  // namespace Engine
