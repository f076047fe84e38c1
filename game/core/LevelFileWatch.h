// The designer's loop: one level file played instead of the level list, and played afresh each
// time the file is saved. A save that cannot be played keeps the last good version on the board
// and says why. `stackfold --level FILE` makes one and asks it after every few frames.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "configuration/LevelSO.h"

namespace Stackfold {

class GameManager;
class LevelManager;

class LevelFileWatch {
public:
    // gameMergeCount: the game configuration's, for the warnings about a level without its own.
    LevelFileWatch(std::filesystem::path file, int gameMergeCount);

    // Reads the file. False when it cannot be played; Problem() then says why.
    bool Load();
    // The last version that loaded; null before the first.
    const LevelSO* Level() const { return current.get(); }
    const std::string& Problem() const { return problem; }
    const std::filesystem::path& File() const { return file; }

    enum class Change { None, Reloaded, Refused };
    // When the file was saved since the last look: reads it again and, when it loads, hands it to
    // the level lifecycle and starts it afresh. Refused leaves the level in play as it was.
    Change Poll(LevelManager& levels, GameManager& game);

private:
    // The file's write time and size, as a stamp of one saved version.
    std::string Stamp() const;

    std::filesystem::path file;
    int gameMergeCount = 0;
    std::string stamp;
    std::string problem;
    std::unique_ptr<LevelSO> current;
    // The version before, kept alive until the level built from it has been torn down.
    std::unique_ptr<LevelSO> previous;
};

}  // namespace Stackfold
