// Opening, feeding and closing the SDL audio device.
#include "engine/platform/sdl/SdlAudioBackend.h"

#include <SDL2/SDL.h>

namespace Engine {

namespace {
// About 21 ms at 48 kHz: short enough that a tap and its sound feel like one.
constexpr Uint16 BufferFrames = 1024;
}  // namespace

SdlAudioBackend::SdlAudioBackend(std::string driver) : defaultDriver(std::move(driver)) {}

SdlAudioBackend::~SdlAudioBackend() {
    Close();
}

bool SdlAudioBackend::Open(int sampleRate, int channelCount, std::function<void(float*, int)> pullSamples) {
    Close();
    if (!defaultDriver.empty())
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, defaultDriver.c_str(), SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    subsystemStarted = true;
    pull = std::move(pullSamples);
    channels = channelCount;

    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(channelCount);
    want.samples = BufferFrames;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to the device's own format behind the callback.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = SDL_GetError();
        Close();
        return false;
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void SdlAudioBackend::Close() {
    if (device != 0) SDL_CloseAudioDevice(device);
    device = 0;
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted = false;
    pull = nullptr;
}

std::string SdlAudioBackend::DriverName() const {
    const char* name = subsystemStarted ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

void SdlAudioBackend::Callback(void* self, std::uint8_t* stream, int length) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    const int frames = length / static_cast<int>(sizeof(float)) / backend->channels;
    backend->pull(reinterpret_cast<float*>(stream), frames);
}

}  // namespace Engine
