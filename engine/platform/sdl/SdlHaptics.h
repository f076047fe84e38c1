// Haptic pulses as SDL rumble on the first haptic device (game pads, some laptops and phones).
// SdlPlatform installs it as the Haptics back end when a device opens.
#pragma once

#include <SDL2/SDL.h>

#include "engine/platform/Haptics.h"

namespace Engine {

class SdlHaptics final : public IHapticsBackend {
public:
    // Opens the first device with rumble; nullptr-like (IsOpen false) when there is none.
    SdlHaptics() {
        if (SDL_NumHaptics() <= 0) return;
        haptic_ = SDL_HapticOpen(0);
        if (haptic_ != nullptr && SDL_HapticRumbleInit(haptic_) != 0) {
            SDL_HapticClose(haptic_);
            haptic_ = nullptr;
        }
    }
    ~SdlHaptics() override {
        if (haptic_ != nullptr) SDL_HapticClose(haptic_);
    }
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    bool IsOpen() const { return haptic_ != nullptr; }

    void Play(HapticPulse pulse) override {
        if (haptic_ == nullptr) return;
        struct Rumble {
            float strength;
            Uint32 ms;
        };
        static constexpr Rumble table[] = {{0.25f, 20}, {0.5f, 35}, {0.9f, 50}, {0.7f, 120}};
        const Rumble& r = table[static_cast<int>(pulse)];
        SDL_HapticRumblePlay(haptic_, r.strength, r.ms);
    }

private:
    SDL_Haptic* haptic_ = nullptr;
};

}  // namespace Engine
