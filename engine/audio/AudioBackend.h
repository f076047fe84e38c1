// The platform seam of the audio layer: a back end opens the device and pulls mixed samples.
// The desktop implements it with SDL audio, the browser with its own audio API, tests with a null
// back end. The pull callback may run on the device's own thread.
#pragma once

#include <functional>

namespace Engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Opens the output for interleaved float samples in -1 ... 1; pull fills `frames` frames of
    // `channels` samples each whenever the device wants more. False when no output can be opened.
    virtual bool Open(int sampleRate, int channels,
                      std::function<void(float* interleaved, int frames)> pull) = 0;
    virtual void Close() = 0;
    virtual void Resume() {} /* browsers start audio on the first touch */
    // The rate the output runs at when the platform fixes it (a browser's audio context runs at the
    // device's rate, and the mixer follows it); 0 leaves the choice to the engine. Asked before Open.
    virtual int FixedSampleRate() { return 0; }
};

}  // namespace Engine
