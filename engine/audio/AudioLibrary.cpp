// Registration and lazy rendering of named sounds.
#include "engine/audio/AudioLibrary.h"

namespace Engine {

// Keeps one entry per name, holding either a clip recipe or a stream recipe. Open calls a stream
// recipe anew for every play, while clips go through Clip, which renders on demand and caches the
// result.
void AudioLibrary::AddClip(const std::string& name, ClipRecipe recipe) {
    entries[name] = Entry{std::move(recipe), nullptr, nullptr};
}

void AudioLibrary::AddStream(const std::string& name, StreamRecipe recipe) {
    entries[name] = Entry{nullptr, std::move(recipe), nullptr};
}

std::vector<std::string> AudioLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries) names.push_back(name);
    return names;
}

std::shared_ptr<const AudioClip> AudioLibrary::Clip(const std::string& name, int sampleRate) {
    auto it = entries.find(name);
    if (it == entries.end() || !it->second.clip) return nullptr;
    Entry& entry = it->second;
    // A different sample rate forces a new render. Voices still playing the old clip keep it alive
    // through their own shared_ptr.
    if (!entry.rendered || entry.rendered->sampleRate != sampleRate)
        entry.rendered = std::make_shared<const AudioClip>(entry.clip(sampleRate));
    return entry.rendered;
}

std::unique_ptr<AudioSource> AudioLibrary::Open(const std::string& name, int sampleRate) {
    auto it = entries.find(name);
    if (it == entries.end()) return nullptr;
    if (it->second.stream) return it->second.stream(sampleRate);
    // Each play gets its own ClipSource, and so its own position, over the shared samples.
    return std::make_unique<ClipSource>(Clip(name, sampleRate));
}

}  // namespace Engine
