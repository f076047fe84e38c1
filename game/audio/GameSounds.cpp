// The sound designs: soft, short and tuned to one key (C major) so that sounds that overlap in a
// busy move still agree with each other and with the music.
#include "game/audio/GameSounds.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/ClipBuilder.h"
#include "game/audio/MusicLoop.h"

namespace Stackfold {

namespace {

using Engine::AudioClip;
using Engine::ClipBuilder;
using Engine::Noise;
using Engine::Tone;
using Engine::Wave;

// Frequencies in hertz in equal temperament with A4 at 440, the tuning MusicLoop computes for its
// own notes, so its note 72 is also 523.25. An octave doubles the value: C5 523.25, C6 1046.50.
// Retuning these alone would put the effects out of key with the music.
constexpr float C5 = 523.25f, E5 = 659.25f, G5 = 783.99f;
constexpr float C6 = 1046.50f, E6 = 1318.51f, G6 = 1567.98f, B6 = 1975.53f;
constexpr float C7 = 2093.00f, D7 = 2349.32f, E7 = 2637.02f;
constexpr float G4 = 392.00f, E4 = 329.63f, C4 = 261.63f;

// A struck bell: the note with two soft, slightly detuned overtones that fade first.
void Bell(ClipBuilder& b, float at, float hz, float seconds, float gain) {
    // The fundamental has the longest decay, a third of the note; the overtones below use an
    // eighth and a fourteenth. For a 0.24 second note that is 0.08, 0.03 and about 0.017, which
    // leaves a purer tone as the bell rings out.
    b.Add(Tone{.at = at, .seconds = seconds, .startHz = hz, .endHz = hz, .gain = gain, .decay = seconds / 3});
    // For C6 the factor 2.003 gives about 2096.1 Hz, some 3 Hz above the true octave at 2093.
    b.Add(Tone{.at = at,
               .seconds = seconds * 0.6f,
               .startHz = hz * 2.003f,
               .endHz = hz * 2.003f,
               .gain = gain * 0.3f,
               .attack = 0.002f,
               .decay = seconds / 8});
    // This partial sits just under three times the note, so the two overtones are detuned in
    // opposite directions. It is also the quietest and shortest layer.
    b.Add(Tone{.at = at,
               .seconds = seconds * 0.35f,
               .startHz = hz * 2.997f,
               .endHz = hz * 2.997f,
               .gain = gain * 0.12f,
               .attack = 0.002f,
               .decay = seconds / 14});
}

// A rising run of bell notes, `gap` seconds apart, the last one ringing longest.
AudioClip Chime(int rate, const std::vector<float>& notes, float gap, float ring, float peak) {
    // The last note starts after size - 1 gaps and rings one and a half times as long, so the clip
    // ends exactly with it: two notes with gap 0.05 and ring 0.25 take 0.05 + 0.375 = 0.425
    // seconds. The list must hold at least one note, because size() - 1 is unsigned.
    const float seconds = gap * static_cast<float>(notes.size() - 1) + ring * 1.5f;
    ClipBuilder b(rate, seconds);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        // The earlier notes are held to 0.8 so the run leans on its final note.
        Bell(b, gap * static_cast<float>(i), notes[i], last ? ring * 1.5f : ring, last ? 1.0f : 0.8f);
    }
    return b.Build(peak);
}

// Both tones glide upwards, the second between doubled frequencies but in 0.05 seconds instead of
// 0.09, so it adds brightness only to the start. The 0.1 second clip leaves a little room after
// the longest layer.
AudioClip Pick(int rate) {
    return ClipBuilder(rate, 0.1f)
        .Add(Tone{.seconds = 0.09f, .startHz = 420, .endHz = 720, .attack = 0.004f, .decay = 0.035f})
        .Add(Tone{.seconds = 0.05f,
                  .startHz = 840,
                  .endHz = 1440,
                  .wave = Wave::Triangle,
                  .gain = 0.25f,
                  .decay = 0.02f})
        .Add(Noise{
            .seconds = 0.02f, .startCutoffHz = 6000, .endCutoffHz = 3000, .gain = 0.15f, .decay = 0.006f})
        .Build(0.55f);
}

// A soft thud of the stack landing, with a small wooden knock on top.
AudioClip Drop(int rate, float pitch) {
    // Pitch scales the frequencies of both tones and the opening cutoff of the noise, while the
    // closing cutoff stays at 600 Hz. At 1.1 the thud falls from 209 to 104.5 Hz instead of 190 to
    // 95. Lengths do not change, so all variants fit the same clip.
    return ClipBuilder(rate, 0.18f)
        .Add(Tone{
            .seconds = 0.16f, .startHz = 190 * pitch, .endHz = 95 * pitch, .attack = 0.002f, .decay = 0.05f})
        .Add(Noise{.seconds = 0.06f,
                   .startCutoffHz = 2500 * pitch,
                   .endCutoffHz = 600,
                   .gain = 0.5f,
                   .decay = 0.015f})
        .Add(Tone{.seconds = 0.05f,
                  .startHz = 620 * pitch,
                  .endHz = 520 * pitch,
                  .wave = Wave::Triangle,
                  .gain = 0.2f,
                  .attack = 0.001f,
                  .decay = 0.012f})
        .Build(0.7f);
}

// A light tick of one block turning over; the three clips climb, so an unfold sounds like a run.
AudioClip Flip(int rate, int step) {
    // The factors are about two and four semitones, giving roughly 560, 628 and 706 Hz for steps
    // 0, 1 and 2. Any other step also takes the highest pitch.
    const float hz = 560.0f * (step == 0 ? 1.0f : step == 1 ? 1.122f : 1.26f);
    // The main tone starts 6 percent sharp, about a semitone, and settles on hz. The layer at 2.7
    // times hz is not a whole multiple, so it reads as a click rather than as a second note.
    return ClipBuilder(rate, 0.08f)
        .Add(Tone{.seconds = 0.07f,
                  .startHz = hz * 1.06f,
                  .endHz = hz,
                  .wave = Wave::Triangle,
                  .attack = 0.002f,
                  .decay = 0.022f})
        .Add(Tone{.seconds = 0.04f,
                  .startHz = hz * 2.7f,
                  .endHz = hz * 2.7f,
                  .gain = 0.25f,
                  .attack = 0.001f,
                  .decay = 0.01f})
        .Add(Noise{
            .seconds = 0.015f, .startCutoffHz = 5000, .endCutoffHz = 2000, .gain = 0.2f, .decay = 0.004f})
        .Build(0.4f);
}

// The noise is nearly as prominent as the low tone, and its falling cutoff dulls the hit as it
// fades.
AudioClip BoxHit(int rate) {
    return ClipBuilder(rate, 0.13f)
        .Add(Tone{.seconds = 0.12f,
                  .startHz = 160,
                  .endHz = 120,
                  .wave = Wave::Triangle,
                  .attack = 0.001f,
                  .decay = 0.03f})
        .Add(Noise{.seconds = 0.08f, .startCutoffHz = 1800, .endCutoffHz = 700, .gain = 0.8f, .decay = 0.02f})
        .Build(0.6f);
}

// Splintering wood: a dull crack, then a few smaller knocks of the pieces.
AudioClip BoxBreak(int rate) {
    // The longest layer ends at 0.35 seconds and the last knock at 0.19 + 0.05 = 0.24, so
    // everything fits in 0.4. A later knock may need a longer clip.
    ClipBuilder b(rate, 0.4f);
    b.Add(Noise{.seconds = 0.35f, .startCutoffHz = 3500, .endCutoffHz = 400, .gain = 1.0f, .decay = 0.09f});
    b.Add(Tone{.seconds = 0.2f, .startHz = 140, .endHz = 70, .gain = 0.8f, .attack = 0.002f, .decay = 0.06f});
    // The gaps between knocks are slightly uneven, 0.06 and then 0.07 seconds, so they don't sound
    // like a steady beat.
    for (float at : {0.06f, 0.12f, 0.19f})
        b.Add(Noise{.at = at,
                    .seconds = 0.05f,
                    .startCutoffHz = 2500,
                    .endCutoffHz = 1200,
                    .gain = 0.45f,
                    .decay = 0.012f});
    return b.Build(0.75f);
}

// Three layers start together: a tone sinking from 110 to 38 Hz, a long noise that darkens as its
// cutoff falls to 150 Hz, and a 0.05 second burst with a fixed high cutoff that marks the onset.
AudioClip BombBlast(int rate) {
    return ClipBuilder(rate, 0.75f)
        .Add(Tone{.seconds = 0.7f, .startHz = 110, .endHz = 38, .attack = 0.004f, .decay = 0.22f})
        .Add(Noise{.seconds = 0.7f,
                   .startCutoffHz = 2500,
                   .endCutoffHz = 150,
                   .gain = 0.9f,
                   .attack = 0.002f,
                   .decay = 0.18f})
        .Add(
            Noise{.seconds = 0.05f, .startCutoffHz = 8000, .endCutoffHz = 8000, .gain = 0.4f, .decay = 0.01f})
        .Build(0.85f);
}

// Air swept upwards, with three quick notes as the new stacks arrive.
AudioClip Reshuffle(int rate) {
    ClipBuilder b(rate, 0.45f);
    // The slow 0.12 second attack makes the noise swell instead of strike, and it is over before
    // the first note enters at 0.15.
    b.Add(Noise{.seconds = 0.35f,
                .startCutoffHz = 400,
                .endCutoffHz = 5000,
                .gain = 0.6f,
                .attack = 0.12f,
                .decay = 0.1f});
    const float notes[] = {G5, C6, E6};
    // The notes start at 0.15, 0.20 and 0.25 seconds, and the last ends at 0.37, inside the 0.45
    // second clip.
    for (int i = 0; i < 3; ++i)
        b.Add(Tone{.at = 0.15f + 0.05f * static_cast<float>(i),
                   .seconds = 0.12f,
                   .startHz = notes[i],
                   .endHz = notes[i],
                   .wave = Wave::Triangle,
                   .gain = 0.3f,
                   .decay = 0.04f});
    return b.Build(0.55f);
}

AudioClip Win(int rate) {
    ClipBuilder b(rate, 1.4f);
    const float notes[] = {C5, E5, G5};
    // Each bell lasts 0.4 seconds but the next starts after 0.11, so they overlap. The closing
    // chord at 0.33 falls on the next step of the same rhythm; changing the spacing means moving
    // the chord too.
    for (int i = 0; i < 3; ++i) Bell(b, 0.11f * static_cast<float>(i), notes[i], 0.4f, 0.8f);
    // The three bells of the chord start together, with C6 loudest and longest so that it stays
    // the note heard on top of the others. It ends at 1.33 seconds, within the 1.4 of the clip.
    Bell(b, 0.33f, C6, 1.0f, 1.0f);
    Bell(b, 0.33f, E6, 0.9f, 0.35f);
    Bell(b, 0.33f, G6, 0.8f, 0.25f);
    return b.Build(0.75f);
}

// Three falling notes, the last sagging a little: sorry, not alarming.
AudioClip Lose(int rate) {
    ClipBuilder b(rate, 1.2f);
    // Notes start 0.22 seconds apart and the first two last 0.3, so each is still sounding when
    // the next begins.
    b.Add(Tone{.seconds = 0.3f,
               .startHz = G4,
               .endHz = G4,
               .wave = Wave::Triangle,
               .attack = 0.01f,
               .decay = 0.15f});
    b.Add(Tone{.at = 0.22f,
               .seconds = 0.3f,
               .startHz = E4,
               .endHz = E4,
               .wave = Wave::Triangle,
               .attack = 0.01f,
               .decay = 0.15f});
    // The end frequency is 4 percent lower, 261.63 down to about 251.2 Hz, roughly 0.7 of a
    // semitone. The note ends at 1.14 seconds, just inside the clip.
    b.Add(Tone{.at = 0.44f,
               .seconds = 0.7f,
               .startHz = C4,
               .endHz = C4 * 0.96f,
               .wave = Wave::Triangle,
               .attack = 0.01f,
               .decay = 0.3f});
    return b.Build(0.6f);
}

// The noise lasts only 8 milliseconds, so its attack is cut to 0.3 milliseconds to leave time for
// the click itself.
AudioClip Button(int rate) {
    return ClipBuilder(rate, 0.05f)
        .Add(Tone{.seconds = 0.04f, .startHz = 1400, .endHz = 1100, .attack = 0.001f, .decay = 0.012f})
        .Add(Noise{.seconds = 0.008f,
                   .startCutoffHz = 6000,
                   .endCutoffHz = 6000,
                   .gain = 0.2f,
                   .attack = 0.0003f,
                   .decay = 0.002f})
        .Build(0.4f);
}

// The second bell is a fifth above the first and enters while it still rings. It ends at 0.03 +
// 0.14 = 0.17 seconds, inside the 0.18 second clip.
AudioClip GoalTick(int rate) {
    ClipBuilder b(rate, 0.18f);
    Bell(b, 0.0f, G6, 0.14f, 1.0f);
    Bell(b, 0.03f, D7, 0.14f, 0.5f);
    return b.Build(0.45f);
}

}  // namespace

// SoundManager calls this each time it is enabled, so repeated calls must leave existing entries
// alone. The names are the keys by which the configured clips are played; renaming one here
// without the configuration breaks that link.
void RegisterGameSounds(Engine::AudioLibrary& library) {
    // A sound already in the library is kept with what it rendered: a second game scene reuses it.
    auto clip = [&library](const std::string& name, Engine::AudioLibrary::ClipRecipe recipe) {
        if (!library.Has(name)) library.AddClip(name, std::move(recipe));
    };
    clip("stack_pick", Pick);
    clip("stack_drop_1", [](int rate) { return Drop(rate, 1.0f); });
    clip("stack_drop_2", [](int rate) { return Drop(rate, 1.1f); });
    // The recipe runs after this loop has finished, so step is captured by value. The names count
    // from one: step 0 becomes block_flip_1.
    for (int step = 0; step < 3; ++step)
        clip("block_flip_" + std::to_string(step + 1), [step](int rate) { return Flip(rate, step); });
    // Bigger merges ring more notes.
    clip("merge_1", [](int rate) { return Chime(rate, {C6, E6}, 0.05f, 0.25f, 0.6f); });
    clip("merge_2", [](int rate) { return Chime(rate, {C6, E6, G6}, 0.05f, 0.3f, 0.68f); });
    // With four notes the run lasts 0.15 + 0.525 = 0.675 seconds, against 0.425 for merge_1.
    clip("merge_3", [](int rate) { return Chime(rate, {C6, E6, G6, C7}, 0.05f, 0.35f, 0.75f); });
    clip("box_hit", BoxHit);
    clip("box_break", BoxBreak);
    clip("bomb_blast", BombBlast);
    clip("reshuffle", Reshuffle);
    clip("level_win", Win);
    clip("level_lose", Lose);
    clip("button_tap", Button);
    clip("combo_2", [](int rate) { return Chime(rate, {E6, G6, B6}, 0.06f, 0.3f, 0.65f); });
    // The gap shrinks to 0.05 here, so the extra note adds only 0.03 seconds to the climb compared
    // with combo_2.
    clip("combo_3", [](int rate) { return Chime(rate, {E6, G6, B6, E7}, 0.05f, 0.35f, 0.72f); });
    clip("goal_collect", GoalTick);
    // The music is a stream because MusicLoop computes samples on demand and never ends. Each call
    // of the factory makes a separate loop starting at position zero.
    if (!library.Has("music_loop"))
        library.AddStream("music_loop", [](int rate) { return std::make_unique<MusicLoop>(rate); });
}

}  // namespace Stackfold
