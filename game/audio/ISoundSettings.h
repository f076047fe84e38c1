// The player's sound settings as the sound manager reads them: sound effects and music on or off.
// The game flow implements it from the saved progress; the settings may change at any moment.
#pragma once

namespace Stackfold {

class ISoundSettings {
public:
    virtual ~ISoundSettings() = default;

    virtual bool SoundEffectsOn() const = 0;
    virtual bool MusicOn() const = 0;
};

}  // namespace Stackfold
