// Haptic pulses for player feedback: the game calls Haptics::Light() and friends.
// Every pulse is recorded (tests read RecordedPulses); a pluggable back end makes the device buzz.
// The SDL back end rumbles a haptic device where there is one; without a back end pulses are only recorded.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace Engine {

enum class HapticPulse { Light, Medium, Heavy, Failure };

class IHapticsBackend {
public:
    virtual ~IHapticsBackend() = default;
    virtual void Play(HapticPulse pulse) = 0;
};

class Haptics {
public:
    static constexpr std::size_t RecordLimit = 64;

    static void Light() { Play(HapticPulse::Light); }
    static void Medium() { Play(HapticPulse::Medium); }
    static void Heavy() { Play(HapticPulse::Heavy); }
    static void Failure() { Play(HapticPulse::Failure); }

    static void Play(HapticPulse pulse) {
        State& s = GetState();
        if (!s.enabled) return;  // the player turned haptics off
        if (s.recorded.size() == RecordLimit) s.recorded.erase(s.recorded.begin());
        s.recorded.push_back(pulse);
        if (s.backend != nullptr) s.backend->Play(pulse);
    }

    // The player's haptics setting: while off, pulses neither play nor are recorded.
    static void SetEnabled(bool enabled) { GetState().enabled = enabled; }
    static bool Enabled() { return GetState().enabled; }

    // The back end is not owned; pass nullptr before destroying it.
    static void SetBackend(IHapticsBackend* backend) { GetState().backend = backend; }
    static IHapticsBackend* Backend() { return GetState().backend; }

    // The most recent pulses, oldest first (at most RecordLimit).
    static const std::vector<HapticPulse>& RecordedPulses() { return GetState().recorded; }
    static std::optional<HapticPulse> LastPulse() {
        const auto& r = GetState().recorded;
        return r.empty() ? std::nullopt : std::optional<HapticPulse>(r.back());
    }
    static void ClearRecorded() { GetState().recorded.clear(); }

private:
    struct State {
        IHapticsBackend* backend = nullptr;
        bool enabled = true;
        std::vector<HapticPulse> recorded;
    };
    static State& GetState() {
        static State state;
        return state;
    }
};

}  // namespace Engine
