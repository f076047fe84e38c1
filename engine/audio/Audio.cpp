// Starting and stopping the output, and playing named sounds through the mixer.
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/log/Debug.h"

namespace Engine {

// Stopping first means a second Start replaces the running output, and a null back end leaves the
// audio stopped.
bool Audio::Start(AudioBackend* backend) {
    Stop();
    if (!backend) return false;
    State& s = GetState();
    const int fixedRate = backend->FixedSampleRate();
    const int rate = fixedRate > 0 ? fixedRate : SampleRate;
    auto mixer = std::make_unique<AudioMixer>(rate, Channels);
    // Gains set while stopped live in the state; without a ramp the new mixer begins at them, so a
    // muted bus is silent from the first sample.
    mixer->SetBusGain(AudioBus::Effects, s.busGain[0], /*ramp*/ false);
    mixer->SetBusGain(AudioBus::Music, s.busGain[1], /*ramp*/ false);
    // The callback keeps this raw pointer; it stays valid when the unique_ptr moves into the
    // state, because the mixer object itself does not move.
    AudioMixer* target = mixer.get();
    if (!backend->Open(rate, Channels,
                       [target](float* interleaved, int frames) { target->Mix(interleaved, frames); }))
        return false;
    // The state is filled only after Open succeeds, so a failed start leaves Mixer() null and Play
    // merely recording.
    s.backend = backend;
    s.mixer = std::move(mixer);
    return true;
}

void Audio::Stop() {
    State& s = GetState();
    // The device stops pulling before the mixer it pulls from goes.
    if (s.backend) s.backend->Close();
    s.backend = nullptr;
    s.mixer.reset();
}

VoiceId Audio::Play(const std::string& name, VoiceSettings settings) {
    State& s = GetState();
    // With 256 names held, the next request drops the oldest.
    if (s.requests.size() == RecordLimit) s.requests.erase(s.requests.begin());
    s.requests.push_back(name);
    if (!s.mixer) return 0;
    auto source = s.library.Open(name, s.mixer->SampleRate());
    if (!source) {
        if (std::find(s.reportedMissing.begin(), s.reportedMissing.end(), name) == s.reportedMissing.end()) {
            s.reportedMissing.push_back(name);
            Debug::LogWarning("No sound named '" + name + "'");
        }
        return 0;
    }
    // Repeats of one sound thus share the mixer's limit of MaxVoicesPerKey (4), unless the caller
    // groups voices under its own key.
    if (settings.key.empty()) settings.key = name;
    return s.mixer->Play(std::move(source), std::move(settings));
}

void Audio::StopVoice(VoiceId id, float fadeSeconds) {
    if (AudioMixer* mixer = Mixer()) mixer->Stop(id, fadeSeconds);
}

void Audio::SetBusGain(AudioBus bus, float gain) {
    State& s = GetState();
    // Stored even with no mixer running, for the next Start to apply.
    s.busGain[bus == AudioBus::Music ? 1 : 0] = gain;
    if (s.mixer) s.mixer->SetBusGain(bus, gain);
}

void Audio::Resume() {
    if (State& s = GetState(); s.backend) s.backend->Resume();
}

}  // namespace Engine
