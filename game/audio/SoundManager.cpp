// Clip choice, the settings and the music of the sound manager.
#include "game/audio/SoundManager.h"

#include <algorithm>

#include "configuration/AudioConfiguration.h"
#include "configuration/GameplayConfiguration.h"
#include "engine/audio/Audio.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/Button.h"
#include "game/audio/GameSounds.h"
#include "game/audio/ISoundSettings.h"
#include "game/signals/Signals.h"

namespace Stackfold {

void SoundManager::DependencyInjection(AudioConfiguration* audio, ISoundSettings* settings,
                                       GameplayConfiguration* gameplay, Engine::SignalBus* bus) {
    audioConfiguration = audio;
    soundSettings = settings;
    gameplayConfiguration = gameplay;
    signalBus = bus;
    if (isActiveAndEnabled()) Subscribe();
}

void SoundManager::OnEnable() {
    RegisterGameSounds(Engine::Audio::Library());
    buttonTaps = Engine::UI::Button::Clicked().Subscribe([this] { Play(SoundGroup::ButtonTap, -1); });
    Subscribe();
    FollowSettings();
}

void SoundManager::Subscribe() {
    if (!signalBus || !subscriptions.empty()) return;
    auto on = [this]<class M>(std::function<void(const M&)> react) {
        subscriptions.push_back(signalBus->Subscribe<M>(std::move(react)));
    };
    on.operator()<Signals::StackPicked>([this](const auto&) { Play(SoundGroup::StackPick); });
    on.operator()<Signals::StackDropped>([this](const auto&) { Play(SoundGroup::StackDrop); });
    // Each landing ticks a little higher than the one before.
    on.operator()<Signals::BlockLanded>([this](const auto& m) { Play(SoundGroup::BlockFlip, m.Index); });
    on.operator()<Signals::MergeStart>([this](const Signals::MergeStart& m) {
        // A bomb reports each stack it takes as a merge of one node: the blast has its own sound.
        const int mergeCount = gameplayConfiguration ? gameplayConfiguration->PlayedMergeCount() : 1;
        if (m.NodeCount < mergeCount) return;
        // The smallest merges ring the first clip, every three more nodes the next.
        Play(SoundGroup::Merge, std::max(0, m.NodeCount - mergeCount + 1) / 3);
    });
    on.operator()<Signals::BoxesHit>([this](const Signals::BoxesHit& m) {
        // One knock and one crash per round, however many boxes take them.
        if (m.Knocks) Play(SoundGroup::BoxHit);
        if (m.Breaks) Play(SoundGroup::BoxBreak);
    });
    on.operator()<Signals::ShowCombo>(
        [this](const auto& m) { Play(SoundGroup::Combo, m.NumberOfMerges - 2); });
    on.operator()<Signals::GoalCollected>([this](const auto&) { Play(SoundGroup::GoalCollect); });
    on.operator()<Signals::BoosterUsed>([this](const Signals::BoosterUsed& m) {
        if (m.BoosterType == BoosterType::Bomb) Play(SoundGroup::BombBlast);
        if (m.BoosterType == BoosterType::Reshuffle) Play(SoundGroup::Reshuffle);
    });
    on.operator()<Signals::PostGameStateChange>([this](const Signals::PostGameStateChange& m) {
        if (m.NewGameState == GameState::GameOverWin) Play(SoundGroup::LevelWin);
        if (m.NewGameState == GameState::GameOverLose) Play(SoundGroup::LevelLose);
    });
}

void SoundManager::Update() {
    FollowSettings();
}

void SoundManager::OnDisable() {
    subscriptions.clear();
    buttonTaps.Unsubscribe();
    if (musicOn) Engine::Audio::StopVoice(music, 0.2f);
    musicOn = false;
    music = 0;
}

void SoundManager::Play(SoundGroup group, int variant) {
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
