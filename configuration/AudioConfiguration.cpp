// Sound clip arrays of the audio configuration.
#include "configuration/AudioConfiguration.h"

#include "configuration/JsonField.h"

namespace Stackfold {

// Hands out pointers into the asset's own clip arrays, valid only while the asset lives, and fills
// those arrays from numbered JSON fields.
const std::vector<std::string>* AudioConfiguration::GetSoundArray(int soundIndex) const {
    if (soundIndex < 0 || soundIndex >= SoundArrayCount) return nullptr;
    return &clipsArrays[static_cast<std::size_t>(soundIndex)];
}

void AudioConfiguration::ReadJson(const JsonField& object, const std::filesystem::path&) {
    // Index 3, for example, reads "_clipsArray_3" into clipsArrays[3].
    for (int i = 0; i < SoundArrayCount; ++i)
        object.Read("_clipsArray_" + std::to_string(i), clipsArrays[static_cast<std::size_t>(i)]);
}

}  // namespace Stackfold
