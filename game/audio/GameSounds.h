// The game's sounds, synthesised rather than loaded: one recipe per clip name the audio
// configuration uses, and the music loop. Registering costs nothing; each clip is rendered the first
// time it plays.
#pragma once

namespace Engine {
class AudioLibrary;
}

namespace Stackfold {

void RegisterGameSounds(Engine::AudioLibrary& library);

}  // namespace Stackfold
