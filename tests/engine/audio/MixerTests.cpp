// The mixer on its own, pulled through the null back end: loud bursts stay below full scale, one
// sound passes untouched, buses mute without touching the other bus, and voices are bounded.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/common/SignalLevels.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipBuilder.h"

namespace {

using namespace Engine;

// Shared by the clips, the sine's phase step and the mixers. If they disagreed, pitches and the
// frame counts below would be off.
constexpr int Rate = 48000;

// Built to a peak of 1, so even two overlapping copies could exceed full scale if nothing held
// them back.
std::shared_ptr<const AudioClip> LoudClip(float seconds = 0.3f) {
    return std::make_shared<const AudioClip>(
        ClipBuilder(Rate, seconds)
            .Add(Tone{.seconds = seconds, .startHz = 660, .endHz = 660, .decay = 1})
            .Build(1.0f));
}

// Endless full-scale sine: lets a test look at one bus while the other changes.
class SineSource : public AudioSource {
public:
    // The step is in cycles per frame: 440 Hz at 48000 frames a second is about 0.0092.
    explicit SineSource(float hz) : step(hz / Rate) {}
    // Writes one value per frame, since a source is mono and the mixer spreads it over the
    // channels. Returning true means there is more to come, so such a voice leaves only when it is
    // stopped.
    bool Render(float* out, int frames) override {
        for (int i = 0; i < frames; ++i) {
            out[i] = std::sin(6.2831853f * phase);
            phase += step;
            // Keeps the phase within one cycle, so it does not lose precision as it grows. As a
            // member it also carries the wave on smoothly from one call to the next.
            phase -= std::floor(phase);
        }
        return true;
    }

private:
    float step;
    float phase = 0.0f;
};

// Lengths are in frames, while the buffer holds one value per channel and frame: 4800 frames in
// stereo are 9600 values.
std::vector<float> Pull(AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames * mixer.Channels()));
    mixer.Mix(out.data(), frames);
    return out;
}

void Append(std::vector<float>& all, const std::vector<float>& more) {
    all.insert(all.end(), more.begin(), more.end());
}

TEST(Mixer, BurstsOfLoudSoundsStayBelowFullScaleAndAudible) {
    struct Case {
        const char* what;
        int sounds;
        int framesApart;
        bool sameKey;
    };
    const Case cases[] = {
        {"fifty quick merges of one sound", 50, 960, true},  // 20 ms apart
        {"fifty different sounds at once", 50, 0, false},
        {"eight overlapping sounds", 8, 2400, false},
    };
    for (const Case& c : cases) {
        AudioMixer mixer(Rate, 2);
        auto clip = LoudClip();
        std::vector<float> out;
        for (int i = 0; i < c.sounds; ++i) {
            // With a shared key the limit of voices per sound applies. With the keys "0", "1" and
            // so on, only the limit on all voices does.
            mixer.Play(std::make_unique<ClipSource>(clip), {.key = c.sameKey ? "merge" : std::to_string(i)});
            // With 0 frames apart nothing is pulled in between, so all the sounds begin on the
            // same frame.
            if (c.framesApart > 0) Append(out, Pull(mixer, c.framesApart));
        }
        // Half a second outlasts the 0.3 s clip, so the tail of the last sound is measured too.
        Append(out, Pull(mixer, Rate / 2));
        const SignalLevels levels = SignalLevels::Of(out);
        EXPECT_LE(levels.peak, AudioMixer::LimiterThreshold + 1e-4f) << c.what;
        EXPECT_EQ(levels.fullScale, 0) << c.what;
        EXPECT_GT(levels.rms, 0.1f) << c.what;
    }
}

TEST(Mixer, OneSoundPassesWithHeadroomAndNoLimiting) {
    AudioMixer mixer(Rate, 2);
    mixer.Play(std::make_unique<ClipSource>(LoudClip()), {.gain = 0.5f});
    const SignalLevels levels = SignalLevels::Of(Pull(mixer, Rate / 2));
    // Centred: each side gets 0.707 of the voice's gain, then the master headroom.
    EXPECT_NEAR(levels.peak, 0.5f * 0.7071f * AudioMixer::Headroom, 0.01f);
}

TEST(Mixer, LeftAndRightFollowThePan) {
    AudioMixer mixer(Rate, 2);
    mixer.Play(std::make_unique<SineSource>(440), {.pan = -1.0f});
    const std::vector<float> out = Pull(mixer, 4800);
    float left = 0, right = 0;
    // Channels are interleaved: even positions are left, odd ones right.
    for (std::size_t i = 0; i < out.size(); i += 2) {
        left = std::max(left, std::abs(out[i]));
        right = std::max(right, std::abs(out[i + 1]));
    }
    EXPECT_GT(left, 0.5f);
    EXPECT_LT(right, 1e-4f);
}

TEST(Mixer, AMutedBusFadesOutWithoutTouchingTheOther) {
    // One channel makes neighbouring values consecutive frames, which the comparison of steps
    // below relies on. It also leaves out the 0.707 of a centred stereo voice.
    AudioMixer mixer(Rate, 1);
    mixer.Play(std::make_unique<SineSource>(1000), {.bus = AudioBus::Effects, .gain = 0.5f});
    Pull(mixer, 4800);
    mixer.SetBusGain(AudioBus::Effects, 0.0f);
    const std::vector<float> fading = Pull(mixer, 4800);
    // The gain ramps: no step from one sample to the next is larger than the sine's own.
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < fading.size(); ++i)
        largestStep = std::max(largestStep, std::abs(fading[i] - fading[i - 1]));
    // The steepest step of a sine is amplitude * 2 pi * frequency / rate, here 0.5 * 6.283 * 1000
    // / 48000, or about 0.065 before the headroom. A hard cut near a crest would jump by up to 0.5
    // before the headroom.
    EXPECT_LT(largestStep, 0.5f * AudioMixer::Headroom * 6.2831853f * 1000 / Rate + 0.01f);
    // The ramp must be over within the 4800 frames already pulled, so this next block is silent.
    EXPECT_LT(SignalLevels::Of(Pull(mixer, 4800)).peak, 1e-6f);

    // The endless effects voice is still muted, so the level measured here is that of the music
    // alone.
    mixer.Play(std::make_unique<SineSource>(300), {.bus = AudioBus::Music, .gain = 0.5f});
    EXPECT_NEAR(SignalLevels::Of(Pull(mixer, 4800)).peak, 0.5f * AudioMixer::Headroom, 0.01f);
}

TEST(Mixer, VoicesAreBoundedPerSoundAndInAllAndTheMusicKeepsPlaying) {
    AudioMixer mixer(Rate, 2);
    // Started first, the music is the oldest voice, so giving way purely by age would end it
    // before the others.
    const VoiceId music = mixer.Play(std::make_unique<SineSource>(200), {.bus = AudioBus::Music});
    auto clip = LoudClip(2.0f);
    for (int i = 0; i < 10; ++i) mixer.Play(std::make_unique<ClipSource>(clip), {.key = "flip"});
    Pull(mixer, 960);  // the voices that gave way have faded
    // The extra 1 is the music, which does not count towards the limit of "flip".
    EXPECT_EQ(mixer.VoiceCount(), 1 + AudioMixer::MaxVoicesPerKey);

    // Distinct keys keep the limit per sound out of play, and twice as many sounds as there are
    // voices force the overall limit.
    for (int i = 0; i < 2 * AudioMixer::MaxVoices; ++i)
        mixer.Play(std::make_unique<ClipSource>(clip), {.key = "n" + std::to_string(i)});
    EXPECT_LE(mixer.VoiceCount(), AudioMixer::MaxVoices);
    EXPECT_TRUE(mixer.IsPlaying(music));
}

TEST(Mixer, FinishedAndStoppedVoicesLeave) {
    AudioMixer mixer(Rate, 2);
    const VoiceId shortOne = mixer.Play(std::make_unique<ClipSource>(LoudClip(0.05f)));
    const VoiceId endless = mixer.Play(std::make_unique<SineSource>(500));
    // 0.1 s is longer than the 0.05 s clip, so the first voice has run out.
    Pull(mixer, Rate / 10);
    EXPECT_FALSE(mixer.IsPlaying(shortOne));
    EXPECT_TRUE(mixer.IsPlaying(endless));
    // The voice fades for 0.02 s and does not vanish at once. The 0.05 s pulled next carry it past
    // the end of the fade.
    mixer.Stop(endless, 0.02f);
    Pull(mixer, Rate / 20);
    EXPECT_FALSE(mixer.IsPlaying(endless));
    EXPECT_EQ(mixer.VoiceCount(), 0);
    EXPECT_LT(SignalLevels::Of(Pull(mixer, 480)).peak, 1e-6f);
}

}  // namespace
