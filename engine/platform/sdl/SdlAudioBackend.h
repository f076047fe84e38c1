// The desktop's audio output on SDL audio: one device in 32-bit float at the mixer's rate and
// channel count (SDL converts when the hardware wants something else); SDL's audio thread pulls
// the mix. Without a sound device it fails to open and says why. This header is SDL-free.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace Engine {

class SdlAudioBackend final : public AudioBackend {
public:
    // A driver name ("dummy", "disk") is used unless SDL_AUDIODRIVER names another; empty lets SDL choose.
    explicit SdlAudioBackend(std::string defaultDriver = {});
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool Open(int sampleRate, int channels,
              std::function<void(float* interleaved, int frames)> pull) override;
    void Close() override;

    const std::string& LastError() const { return error; }
    std::string DriverName() const;

private:
    static void Callback(void* self, std::uint8_t* stream, int length);

    std::string defaultDriver;
    std::string error;
    std::function<void(float*, int)> pull;
    std::uint32_t device = 0;
    int channels = 0;
    bool subsystemStarted = false;
};

}  // namespace Engine
