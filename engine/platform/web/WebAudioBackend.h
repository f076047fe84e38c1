// The browser's audio output on Web Audio: one AudioContext at the rate the browser runs it (the
// mixer follows that rate), and a ScriptProcessorNode whose callback, on the page's only thread,
// pulls the mix into a buffer on the wasm heap and copies it into the output channels. A new context
// stays suspended until the player touches, clicks or types: Open succeeds anyway, and the first such
// gesture on the page resumes the context from the gesture's own handler. The page's main() owns it;
// the browser test reads its state through the probe. This header is free of emscripten.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Engine {

class WebAudioBackend final : public AudioBackend {
public:
    // About 23 ms at 44.1 kHz; the browser plays one buffer while the next is filled.
    static constexpr int BufferFrames = 1024;

    WebAudioBackend() = default;
    ~WebAudioBackend() override;
    WebAudioBackend(const WebAudioBackend&) = delete;
    WebAudioBackend& operator=(const WebAudioBackend&) = delete;

    // Creates the page's context if there is none yet; 0 when the browser offers no Web Audio.
    int FixedSampleRate() override;
    // Fails unless `sampleRate` is the context's (FixedSampleRate) and the node can be made.
    bool Open(int sampleRate, int channels,
              std::function<void(float* interleaved, int frames)> pull) override;
    // Disconnects the node and closes the context; the next Open makes a new one.
    void Close() override;
    void Resume() override;

    const std::string& LastError() const { return error; }
    // The context's state ("suspended", "running", "closed", ...), "none" before one is made.
    std::string ContextState() const;
    // Frames handed to the browser since Open.
    std::int64_t FramesPulled() const { return framesPulled; }

    // The page's audio callback: mixes `frames` frames and says where they are on the heap.
    float* Fill(int frames);

private:
    std::string error;
    std::function<void(float*, int)> pull;
    std::vector<float> buffer;
    std::int64_t framesPulled = 0;
    int channels = 0;
    int contextRate = 0;
};

}  // namespace Engine
