// What the home screen's level map shows: one entry per level from the tutorial up to a few locked
// levels past the current one, with the best stars kept and the tuner's difficulty. The game flow
// publishes it under HomeLevelMap; LevelMapModule draws it and plays the level a player taps.
#pragma once

#include <climits>
#include <string>
#include <vector>

namespace Stackfold {

struct LevelMapEntry {
    enum class State { Won, Current, Locked };
    int level = 0;           // progress number: 0 is the tutorial, shown as "1"
    int stars = 0;           // best stars kept, 0 to 3
    std::string difficulty;  // "hard" and "wall" are marked; anything else is not
    State state = State::Locked;
    bool operator==(const LevelMapEntry&) const = default;
};

struct LevelMap {
    std::vector<LevelMapEntry> entries;  // level 0 first
    bool operator==(const LevelMap&) const = default;
};

// Locked levels shown past the current one, so the path visibly goes on, and won levels shown
// before it (a long way back the map starts later).
inline constexpr int LevelMapLockedAhead = 5;
inline constexpr int LevelMapWonBehind = 60;

// The map of a player at `currentLevel` (level 0 first, or LevelMapWonBehind levels back) with these best
// stars; `difficultyOf` gives a level's mark.
template <class DifficultyOf>
LevelMap MakeLevelMap(int currentLevel, const std::vector<int>& bestStars, DifficultyOf difficultyOf) {
    LevelMap map;
    const int first = currentLevel > LevelMapWonBehind ? currentLevel - LevelMapWonBehind : 0;
    const int last =
        currentLevel > INT_MAX - LevelMapLockedAhead ? INT_MAX : currentLevel + LevelMapLockedAhead;
    for (int level = first;; ++level) {
        LevelMapEntry entry;
        entry.level = level;
        entry.stars =
            level < static_cast<int>(bestStars.size()) ? bestStars[static_cast<std::size_t>(level)] : 0;
        entry.difficulty = difficultyOf(level);
        entry.state = level < currentLevel    ? LevelMapEntry::State::Won
                      : level == currentLevel ? LevelMapEntry::State::Current
                                              : LevelMapEntry::State::Locked;
        map.entries.push_back(std::move(entry));
        if (level == last) break;
    }
    return map;
}

}  // namespace Stackfold
