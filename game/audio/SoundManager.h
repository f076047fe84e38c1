// What the player hears: the clip groups of the audio configuration played as the game's messages
// tell of its moments (a pick, a drop, each landing block, merges, box hits, goals, boosters, the
// level's end), a tap on every button, and the music loop, all following the player's sound and
// music settings. One per game scene; the rules know nothing of it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/signals/Subscription.h"
#include "game/audio/SoundGroup.h"

namespace Engine {
class SignalBus;
}

namespace Stackfold {

class AudioConfiguration;
class GameplayConfiguration;
class ISoundSettings;

class SoundManager : public Engine::Component {
public:
    static constexpr float MusicGain = 0.45f;
    static constexpr float MusicFadeSeconds = 1.0f;

    void DependencyInjection(AudioConfiguration* audioConfiguration, ISoundSettings* soundSettings,
                             GameplayConfiguration* gameplayConfiguration, Engine::SignalBus* signalBus);

    // Plays one clip of the group: the variant-th clip (the last one for larger variants), or the
    // group's clips in turn when variant is negative. Nothing while sound effects are off.
    void Play(SoundGroup group, int variant = -1);

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Subscribe();
    // The clip name the group offers for that variant; empty when the group has none.
    const std::string* ClipOf(SoundGroup group, int variant);
    void FollowSettings();

    AudioConfiguration* audioConfiguration = nullptr;
    ISoundSettings* soundSettings = nullptr;
    GameplayConfiguration* gameplayConfiguration = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    std::vector<Engine::Subscription> subscriptions;
    std::array<int, 20> nextClip{};
    bool effectsOn = true;
    bool musicOn = false;
    Engine::VoiceId music = 0;
    Engine::EventSubscription buttonTaps;
};

}  // namespace Stackfold
