// The audio service with its library: sounds are rendered once, on first use; requests are recorded
// with or without an output; a missing sound is reported once; the null back end is fed the mix.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/ClipBuilder.h"
#include "engine/log/Debug.h"
#include "engine/platform/headless/NullAudioBackend.h"
#include "tests/common/SignalLevels.h"

namespace {

using namespace Engine;

// Registers one counting clip, starts the static Audio service on a back end owned by the fixture,
// and measures the samples pulled from it by hand. A test plays a clip by name, then pulls frames,
// so sound advances only as far as the test asks. The clip library, the request record and the bus
// gains are static and outlive a test, which is why SetUp and TearDown reset what the tests
// change. The ClipBuilder tests at the end need no service and inspect the built samples directly.
class AudioService : public ::testing::Test {
protected:
    // The clip's renderer captures this fixture, so it is registered again for each test and
    // raises that test's own counter.
    void SetUp() override {
        Audio::ClearRequests();
        Audio::Library().AddClip("beep", [this](int rate) {
            ++renders;
            return ClipBuilder(rate, 0.2f)
                .Add(Tone{.seconds = 0.2f, .startHz = 880, .endHz = 880})
                .Build(0.8f);
        });
    }
    // Runs even when an ASSERT ends the test early, so the service lets go of the back end before
    // that member is destroyed.
    void TearDown() override {
        Audio::Stop();
        // One test leaves this bus at zero, which would silence the tests after it.
        Audio::SetBusGain(AudioBus::Effects, 1.0f);
    }

    int renders = 0;
    NullAudioBackend backend;
};

TEST_F(AudioService, WithoutAnOutputRequestsAreRecordedAndNothingIsRendered) {
    EXPECT_EQ(Audio::Play("beep"), 0u);
    EXPECT_EQ(Audio::Requests(), std::vector<std::string>{"beep"});
    EXPECT_EQ(renders, 0);
}

TEST_F(AudioService, AClipIsRenderedOnceOnFirstUseAndReachesTheBackEnd) {
    ASSERT_TRUE(Audio::Start(&backend));
    EXPECT_EQ(backend.sampleRate, Audio::SampleRate);
    EXPECT_EQ(backend.channels, Audio::Channels);
    // Starting the output neither plays nor renders anything: the first frames are silent and the
    // counter is still zero.
    EXPECT_LT(SignalLevels::Of(backend.Pull(480)).peak, 1e-6f);
    EXPECT_EQ(renders, 0);

    EXPECT_NE(Audio::Play("beep"), 0u);
    EXPECT_NE(Audio::Play("beep"), 0u);
    EXPECT_EQ(renders, 1);
    const SignalLevels levels = SignalLevels::Of(backend.Pull(4800));
    EXPECT_GT(levels.rms, 0.05f);
    // Two beeps that each peak at 0.8 could add up to 1.6, so this shows that the mix is held
    // below full scale.
    EXPECT_LT(levels.peak, 1.0f);
}

// A browser's context runs at the device's rate: the mixer and the clips follow it, so the beep keeps
// its pitch (880 Hz: 176 zero crossings in a tenth of a second) whatever the rate.
TEST_F(AudioService, ABackEndThatFixesItsRateGetsTheMixAtThatRate) {
    for (int rate : {44100, 96000}) {
        SCOPED_TRACE(rate);
        backend.fixedRate = rate;
        ASSERT_TRUE(Audio::Start(&backend));
        EXPECT_EQ(backend.sampleRate, rate);
        EXPECT_EQ(Audio::Mixer()->SampleRate(), rate);
        Audio::Play("beep");
        const std::vector<float> mix = backend.Pull(rate / 10);
        int crossings = 0;
        // Samples are interleaved, so a step of one frame compares the first channel with itself
        // and never left with right.
        for (std::size_t i = Audio::Channels; i < mix.size(); i += Audio::Channels)
            if ((mix[i - Audio::Channels] < 0) != (mix[i] < 0)) ++crossings;
        // A clip rendered for 48000 but played at 96000 would sound an octave up and give about
        // 352 crossings.
        EXPECT_NEAR(crossings, 176, 3);
        Audio::Stop();
    }
}

TEST_F(AudioService, AMissingSoundIsReportedOnceAndPlaysNothing) {
    Debug::SetMainThread();
    ASSERT_TRUE(Audio::Start(&backend));
    int warnings = 0;
    auto subscription =
        Debug::LogMessageReceived().Subscribe([&](const std::string& text, const std::string&, LogType type) {
            // Matching the level and the quoted name keeps unrelated log lines out of the count.
            if (type == LogType::Warning && text.find("'no_such_sound'") != std::string::npos) ++warnings;
        });
    EXPECT_EQ(Audio::Play("no_such_sound"), 0u);
    EXPECT_EQ(Audio::Play("no_such_sound"), 0u);
    EXPECT_EQ(warnings, 1);
    // Both requests are recorded, although only the first one warned.
    EXPECT_EQ(Audio::Requests().size(), 2u);
}

TEST_F(AudioService, BusGainsSetBeforeStartHoldAfterIt) {
    Audio::SetBusGain(AudioBus::Effects, 0.0f);
    ASSERT_TRUE(Audio::Start(&backend));
    Audio::Play("beep");
    EXPECT_LT(SignalLevels::Of(backend.Pull(4800)).peak, 1e-6f);
}

TEST_F(AudioService, StopClosesTheOutput) {
    ASSERT_TRUE(Audio::Start(&backend));
    Audio::Stop();
    EXPECT_FALSE(backend.IsOpen());
    EXPECT_EQ(Audio::Mixer(), nullptr);
    EXPECT_EQ(Audio::Play("beep"), 0u);
}

TEST(ClipBuilderTest, AToneHasItsPitchItsPeakAndEndsInSilence) {
    const AudioClip clip = ClipBuilder(48000, 0.5f)
                               .Add(Tone{.seconds = 0.5f, .startHz = 1000, .endHz = 1000, .decay = 10})
                               .Build(0.7f);
    // Half a second at 48000 gives 24000 samples, so a clip holds one channel.
    ASSERT_EQ(clip.samples.size(), 24000u);
    int crossings = 0;
    float peak = 0.0f;
    for (std::size_t i = 1; i < clip.samples.size(); ++i) {
        if ((clip.samples[i - 1] < 0) != (clip.samples[i] < 0)) ++crossings;
        peak = std::max(peak, std::abs(clip.samples[i]));
    }
    EXPECT_NEAR(crossings, 1000, 4);  // two a cycle for half a second
    EXPECT_NEAR(peak, 0.7f, 1e-4f);
    EXPECT_LT(std::abs(clip.samples.back()), 0.01f);
}

TEST(ClipBuilderTest, NoiseThroughALowCutOffIsDarkerThanThroughAHighOne) {
    // Darker means smaller steps from sample to sample for the same peak.
    auto roughness = [](float cutoff) {
        // Build brings both clips to the same peak, so the sums differ by how fast the signal
        // moves and not by how loud it is.
        const AudioClip clip =
            ClipBuilder(48000, 0.2f)
                .Add(Noise{.seconds = 0.2f, .startCutoffHz = cutoff, .endCutoffHz = cutoff, .decay = 1})
                .Build(1.0f);
        double steps = 0;
        for (std::size_t i = 1; i < clip.samples.size(); ++i)
            steps += std::abs(clip.samples[i] - clip.samples[i - 1]);
        return steps;
    };
    EXPECT_LT(roughness(300), roughness(8000) / 3);
}

}  // namespace
