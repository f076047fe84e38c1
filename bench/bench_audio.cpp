// What sound costs: registering the game's sounds (all that start-up pays), synthesising every clip
// (paid lazily, one clip at its first play), opening the SDL output, and mixing one second of the
// music with eight effects under way (paid on the audio thread).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "game/audio/GameSounds.h"

namespace {

constexpr int Rate = Engine::Audio::SampleRate;

void BM_RegisterGameSounds(benchmark::State& state) {
    for (auto _ : state) {
        Engine::AudioLibrary library;
        Stackfold::RegisterGameSounds(library);
        benchmark::DoNotOptimize(library);
    }
}
BENCHMARK(BM_RegisterGameSounds)->Unit(benchmark::kMicrosecond);

void BM_SynthesiseEveryClip(benchmark::State& state) {
    for (auto _ : state) {
        Engine::AudioLibrary library;
        Stackfold::RegisterGameSounds(library);
        for (const std::string& name : library.Names()) benchmark::DoNotOptimize(library.Clip(name, Rate));
    }
}
BENCHMARK(BM_SynthesiseEveryClip)->Unit(benchmark::kMillisecond);

// The desktop's start-up cost: SDL picks the driver (here: none works, so the failing path) or the
// dummy driver as a headless run uses.
void BM_OpenSdlOutput(benchmark::State& state) {
    for (auto _ : state) {
        Engine::SdlAudioBackend backend(state.range(0) == 0 ? "" : "dummy");
        benchmark::DoNotOptimize(backend.Open(Rate, 2, [](float*, int) {}));
        // Closing waits for the device's thread; the game pays it at exit, not at start-up.
        state.PauseTiming();
        backend.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSdlOutput)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MixOneSecondOfMusicAndEightEffects(benchmark::State& state) {
    Engine::AudioLibrary library;
    Stackfold::RegisterGameSounds(library);
    std::vector<float> out(1024 * 2);
    for (auto _ : state) {
        Engine::AudioMixer mixer(Rate, 2);
        mixer.Play(library.Open("music_loop", Rate), {.bus = Engine::AudioBus::Music});
        for (const char* clip : {"merge_3", "combo_3", "box_break", "level_win", "block_flip_1",
                                 "block_flip_2", "goal_collect", "stack_drop_1"})
            mixer.Play(library.Open(clip, Rate), {.key = clip});
        for (int frames = 0; frames < Rate; frames += 1024) mixer.Mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixOneSecondOfMusicAndEightEffects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
