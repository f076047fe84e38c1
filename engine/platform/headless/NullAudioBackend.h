// An audio output without a device for tests and tools: it opens always, and the test pulls the
// mixed samples itself, as many frames as it likes, at whatever moment of the game it likes.
#pragma once

#include <functional>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Engine {

class NullAudioBackend final : public AudioBackend {
public:
    bool Open(int rate, int channelCount, std::function<void(float*, int)> pullSamples) override {
        sampleRate = rate;
        channels = channelCount;
        pull = std::move(pullSamples);
        return true;
    }
    void Close() override { pull = nullptr; }
    void Resume() override { ++resumes; }
    int FixedSampleRate() override { return fixedRate; }

    bool IsOpen() const { return static_cast<bool>(pull); }
    // The next `frames` frames of the mix, interleaved; empty while closed.
    std::vector<float> Pull(int frames) {
        if (!pull) return {};
        std::vector<float> out(static_cast<std::size_t>(frames * channels), 0.0f);
        pull(out.data(), frames);
        return out;
    }

    int sampleRate = 0;
    int channels = 0;
    int resumes = 0;
    int fixedRate = 0;  // a browser's context would fix it; 0 leaves it to the engine

private:
    std::function<void(float*, int)> pull;
};

}  // namespace Engine
