// The sounds a game can ask for by name: clips synthesised on first use and kept, and streams made
// afresh for every play (a music loop). The game registers its designs at start-up; nothing is
// rendered until a sound is first played, so start-up pays only for the registration.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace Engine {

class AudioLibrary {
public:
    using ClipRecipe = std::function<AudioClip(int sampleRate)>;
    using StreamRecipe = std::function<std::unique_ptr<AudioSource>(int sampleRate)>;

    // A second recipe under the same name replaces the first (and what it rendered).
    void AddClip(const std::string& name, ClipRecipe recipe);
    void AddStream(const std::string& name, StreamRecipe recipe);
    bool Has(const std::string& name) const { return entries.count(name) > 0; }
    std::vector<std::string> Names() const;

    // A new source that plays the named sound; null for a name the library does not know.
    std::unique_ptr<AudioSource> Open(const std::string& name, int sampleRate);
    // The named clip, rendered now if it was not yet; null for unknown names and for streams.
    std::shared_ptr<const AudioClip> Clip(const std::string& name, int sampleRate);

private:
    struct Entry {
        ClipRecipe clip;
        StreamRecipe stream;
        std::shared_ptr<const AudioClip> rendered;
    };
    std::map<std::string, Entry> entries;
};

}  // namespace Engine
