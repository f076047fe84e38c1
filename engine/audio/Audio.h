// The engine's audio service: one mixer fed to the platform's back end, the library of named
// sounds, and a record of every sound asked for (tests read it, as they read Haptics' pulses).
// Until a back end is started requests are only recorded, so headless runs stay silent and cheap.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioMixer.h"

namespace Engine {

class Audio {
public:
    // The mixer's rate unless the back end fixes its own (FixedSampleRate).
    static constexpr int SampleRate = 48000;
    static constexpr int Channels = 2;
    static constexpr std::size_t RecordLimit = 256;

    // Opens the back end (not owned: Stop before destroying it) and mixes into it. False when it
    // cannot open; the game then plays on without sound.
    static bool Start(AudioBackend* backend);
    static void Stop();
    static bool IsStarted() { return GetState().mixer != nullptr; }
    // The running mixer; null before Start.
    static AudioMixer* Mixer() { return GetState().mixer.get(); }
    static AudioLibrary& Library() { return GetState().library; }

    // Plays the named sound (the key defaults to the name); 0 when nothing plays. Every request is
    // recorded, started or not; a name the library lacks is reported once.
    static VoiceId Play(const std::string& name, VoiceSettings settings = {});
    static void StopVoice(VoiceId id, float fadeSeconds = 0.05f);
    // Kept across Start and Stop.
    static void SetBusGain(AudioBus bus, float gain);
    // Browsers only start audio after a touch; the platform calls this on the first one.
    static void Resume();

    // The names asked for, oldest first (at most RecordLimit).
    static const std::vector<std::string>& Requests() { return GetState().requests; }
    static void ClearRequests() { GetState().requests.clear(); }

private:
    struct State {
        AudioBackend* backend = nullptr;
        std::unique_ptr<AudioMixer> mixer;
        AudioLibrary library;
        float busGain[2] = {1.0f, 1.0f};
        std::vector<std::string> requests;
        std::vector<std::string> reportedMissing;
    };
    static State& GetState() {
        static State state;
        return state;
    }
};

}  // namespace Engine
