// The sound clip arrays, by index 0 ... 19 ("_clipsArray_0" ... "_clipsArray_19" in the file).
// Clips are names that the game's audio resolves.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "configuration/Configuration.h"

namespace Stackfold {

class AudioConfiguration : public Configuration {
public:
    static constexpr std::string_view StaticTypeName = "AudioConfiguration";
    static constexpr int SoundArrayCount = 20;

    std::array<std::vector<std::string>, SoundArrayCount> clipsArrays;

    // The clips of that array, or nothing for an index outside 0 ... 19.
    const std::vector<std::string>* GetSoundArray(int soundIndex) const;

    std::string_view TypeName() const override { return StaticTypeName; }
    void ReadJson(const JsonField& object, const std::filesystem::path& assetsRoot) override;
};

}  // namespace Stackfold
