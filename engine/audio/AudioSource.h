// What a mixer voice plays: anything that renders mono samples on demand, a finished clip or a
// generator such as a music loop. Sources are made on the game's thread and then handed to the
// mixer, which renders them on the device's thread.
#pragma once

namespace Engine {

class AudioSource {
public:
    virtual ~AudioSource() = default;
    // Writes the next `frames` mono samples (overwriting `out`); returns false once the source has
    // nothing more to play (what it wrote is still used, the rest of `out` is zeros).
    virtual bool Render(float* out, int frames) = 0;
};

}  // namespace Engine
