// What the player hears: the clip groups of the audio configuration played where the game's events
// happen (SoundManager::Play from the room of the event), a tap on every button, and the music
// loop, all following the player's sound and music settings. One per game scene.
#pragma once

#include <array>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/audio/SoundGroup.h"

namespace Stackfold {

class AudioConfiguration;
class ISoundSettings;

class SoundManager : public Engine::Component {
public:
    static constexpr float MusicGain = 0.45f;
    static constexpr float MusicFadeSeconds = 1.0f;

    void DependencyInjection(AudioConfiguration* audioConfiguration, ISoundSettings* soundSettings);

    // Plays one clip of the group through the game scene's sound manager: the variant-th clip
    // (the last one for larger variants), or the group's clips in turn when variant is negative.
    // Nothing while sound effects are off, and nothing outside a game scene.
    static void Play(SoundGroup group, int variant = -1);

    // The music is wanted (it plays whenever an output is started).
    bool IsMusicOn() const { return musicOn; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void PlayGroup(SoundGroup group, int variant);
    // The clip name the group offers for that variant; empty when the group has none.
    const std::string* ClipOf(SoundGroup group, int variant);
    void FollowSettings();

    static SoundManager*& Current();

    AudioConfiguration* audioConfiguration = nullptr;
    ISoundSettings* soundSettings = nullptr;
    std::array<int, 20> nextClip{};
    bool effectsOn = true;
    bool musicOn = false;
    Engine::VoiceId music = 0;
    Engine::EventSubscription buttonTaps;
};

}  // namespace Stackfold
