// The desktop back end on SDL's disk driver, which writes what the device would play to a file:
// a sound played through the service reaches the "speaker", audible and below full scale.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "tests/common/SignalLevels.h"
#include "tests/common/TempFolder.h"
#include "engine/audio/Audio.h"
#include "engine/audio/ClipBuilder.h"
#include "engine/platform/sdl/SdlAudioBackend.h"

namespace {

using namespace Engine;

std::vector<float> ReadFloats(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

TEST(SdlAudio, ASoundPlayedThroughTheDiskDriverIsWrittenAudibleAndUnclipped) {
    TempFolder folder;
    const auto output = folder.path() / "speaker.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    Audio::Library().AddClip("chord", [](int rate) {
        ClipBuilder b(rate, 0.3f);
        for (float hz : {523.25f, 659.25f, 783.99f})
            b.Add(Tone{.seconds = 0.3f, .startHz = hz, .endHz = hz, .decay = 0.2f});
        return b.Build(1.0f);
    });

    SdlAudioBackend backend;
    ASSERT_TRUE(Audio::Start(&backend)) << backend.LastError();
    EXPECT_EQ(backend.DriverName(), "disk");
    for (int i = 0; i < 20; ++i) Audio::Play("chord");
    // The disk driver writes at the pace a sound card would play.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    Audio::Stop();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");

    const std::vector<float> written = ReadFloats(output);
    ASSERT_GT(written.size(), static_cast<std::size_t>(Audio::SampleRate / 10 * Audio::Channels));
    const SignalLevels levels = SignalLevels::Of(written);
    EXPECT_GT(levels.rms, 0.02f);
    EXPECT_LE(levels.peak, AudioMixer::LimiterThreshold + 1e-4f);
    EXPECT_EQ(levels.fullScale, 0);
}

TEST(SdlAudio, ADriverThatCannotOpenSaysWhy) {
    SdlAudioBackend backend("no-such-driver");
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(backend.Open(48000, 2, [](float*, int) {}));
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(backend.LastError().empty());
}

}  // namespace
