// Clip choice, the settings and the music of the sound manager.
#include "game/audio/SoundManager.h"

#include <algorithm>

#include "configuration/AudioConfiguration.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "game/audio/GameSounds.h"
#include "game/audio/ISoundSettings.h"

namespace Stackfold {

// Returning a reference to the static pointer lets OnEnable and OnDisable assign through it. It is
// null while no manager is registered, and then Play does nothing.
SoundManager*& SoundManager::Current() {
    static SoundManager* current = nullptr;
    return current;
}

void SoundManager::DependencyInjection(AudioConfiguration* audio, ISoundSettings* settings) {
    audioConfiguration = audio;
    soundSettings = settings;
}

void SoundManager::Play(SoundGroup group, int variant) {
    if (SoundManager* manager = Current()) manager->PlayGroup(group, variant);
}

void SoundManager::OnEnable() {
    RegisterGameSounds(Engine::Audio::Library());
    Current() = this;
    // The handler captures this, so OnDisable has to unsubscribe it.
    buttonTaps = Engine::UI::Button::Clicked().Subscribe([this] { PlayGroup(SoundGroup::ButtonTap, -1); });
    FollowSettings();
}

void SoundManager::Update() {
    FollowSettings();
}

void SoundManager::OnDisable() {
    // A manager enabled later may have taken over; only the current one clears the pointer.
    if (Current() == this) Current() = nullptr;
    buttonTaps.Unsubscribe();
    if (musicOn) Engine::Audio::StopVoice(music, 0.2f);
    musicOn = false;
    music = 0;
}

void SoundManager::PlayGroup(SoundGroup group, int variant) {
    if (!soundSettings || !soundSettings->SoundEffectsOn()) return;
    if (const std::string* clip = ClipOf(group, variant)) Engine::Audio::Play(*clip);
}

// A variant from zero up is capped at the last clip: 5 with three clips gives index 2. A negative
// one takes the group's clips in turn: 0, 1, 2, 0. The result points into the configuration's own
// array, and is null when the group has no clips.
const std::string* SoundManager::ClipOf(SoundGroup group, int variant) {
    const int index = static_cast<int>(group);
    const auto* clips = audioConfiguration ? audioConfiguration->GetSoundArray(index) : nullptr;
    if (!clips || clips->empty()) return nullptr;
    const int count = static_cast<int>(clips->size());
    int chosen = std::min(variant, count - 1);
    if (variant < 0) {
        int& next = nextClip[static_cast<std::size_t>(index)];
        // The modulo keeps a remembered index valid if the array has become shorter.
        chosen = next % count;
        next = (chosen + 1) % count;
    }
    return &(*clips)[static_cast<std::size_t>(chosen)];
}

void SoundManager::FollowSettings() {
    if (!soundSettings) return;  // not injected yet
    const bool effects = soundSettings->SoundEffectsOn();
    if (effects != effectsOn) {
        effectsOn = effects;
        // Whatever still rings stops too when the player turns sound effects off.
        Engine::Audio::SetBusGain(Engine::AudioBus::Effects, effects ? 1.0f : 0.0f);
    }
    const bool wanted = soundSettings->MusicOn();
    // This runs on every update, so acting only on a change keeps the loop from being started
    // again each frame.
    if (wanted == musicOn) return;
    musicOn = wanted;
    if (!wanted) {
        Engine::Audio::StopVoice(music, MusicFadeSeconds);
        // Clearing the handle drops the reference to the voice that is fading out.
        music = 0;
        return;
    }
    // The loop swells in by itself.
    if (const std::string* clip = ClipOf(SoundGroup::Music, 0))
        music = Engine::Audio::Play(*clip, {.bus = Engine::AudioBus::Music, .gain = MusicGain});
}

}  // namespace Stackfold
