// Loudness figures of mixed output for audio tests: the peak, the RMS level and how many samples
// sit at full scale (a clipped mix has many).
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

struct SignalLevels {
    float peak = 0.0f;
    float rms = 0.0f;
    int fullScale = 0;

    static SignalLevels Of(const std::vector<float>& samples) {
        SignalLevels levels;
        double sum = 0.0;
        for (float s : samples) {
            levels.peak = std::max(levels.peak, std::abs(s));
            sum += static_cast<double>(s) * s;
            if (std::abs(s) >= 0.999f) ++levels.fullScale;
        }
        if (!samples.empty())
            levels.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
        return levels;
    }
};
