// A finished sound: mono float samples at the mixer's sample rate, shared read-only between the
// library that made it and every voice that plays it. ClipSource plays one clip once.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"

namespace Engine {

struct AudioClip {
    int sampleRate = 0;
    std::vector<float> samples;

    float Seconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

class ClipSource final : public AudioSource {
public:
    explicit ClipSource(std::shared_ptr<const AudioClip> clip) : clip(std::move(clip)) {}

    bool Render(float* out, int frames) override {
        const auto& samples = clip->samples;
        const std::size_t left = samples.size() - std::min(position, samples.size());
        const std::size_t n = std::min(left, static_cast<std::size_t>(frames));
        std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(position), n, out);
        std::fill(out + n, out + frames, 0.0f);
        position += n;
        return position < samples.size();
    }

private:
    std::shared_ptr<const AudioClip> clip;
    std::size_t position = 0;
};

}  // namespace Engine
