// The player's saved progress: level, coins, booster counts, settings, the last quit time and the
// best stars of each level won. The game flow owns one for the whole run; PlayerProgressHelper
// keeps it in the progress file.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "engine/reactive/ReactiveProperty.h"
#include "utility/DateTime.h"

namespace Utility {

// A progress text that is JSON but does not hold a progress record (a key with a value of the
// wrong type, or not an object at all).
class ProgressFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PlayerProgress {
public:
    // The counters are observable: the interface shows level and coins, the boosters their counts.
    Engine::ReactiveProperty<int> Level{0};
    Engine::ReactiveProperty<int> Coins{0};
    Engine::ReactiveProperty<int> HammerBoostersCount{3};
    Engine::ReactiveProperty<int> ReshuffleBoostersCount{3};
    bool musicOn = true;
    bool sfxOn = true;
    bool hapticOn = true;
    // Minutes from midnight of 1 January of year 1 to the local time of the last pause or quit.
    double appQuitTime = 0.0;
    // Derived from appQuitTime by FillData.
    DateTime appQuitDateTime;
    // Accessibility and hint settings: the colour-blind block palette, reduced motion, the idle hint.
    bool colorBlindOn = false;
    bool reducedMotionOn = false;
    bool hintsOn = true;
    // The best stars (1 to 3) of each level won, by level number; 0 for a level not won yet.
    std::vector<int> LevelStars;
    // How many star chests have been opened: one is due for every StarsPerChest stars.
    int ChestsOpened = 0;

    PlayerProgress() { FillData(); }

    void FillData() { appQuitDateTime = DateTime::FromMinutes(appQuitTime); }

    // The best stars of a level, 0 when it was never won.
    int StarsOf(int level) const;
    // Keeps `stars` for the level when it beats the best so far; true when it did.
    bool RecordStars(int level, int stars);
    // The stars of every level together.
    int TotalStars() const;

    // The file's JSON object, keys in the stored order, each counter as {"Value": n};
    // "appQuitDateTime" is the text of appQuitTime. The keys after it ("LevelStars" as
    // {"Value": [..]}, "ChestsOpened" as {"Value": n}, "colorBlindOn", "reducedMotionOn" and
    // "hintsOn" as true or false) are written only once they hold something,
    // so the file of a player who has not won a level stays byte for byte what older builds wrote.
    nlohmann::ordered_json ToJson() const;
    // Takes the known keys of a JSON object over the current values: any key order, unknown keys
    // ignored, missing keys left as they are; appQuitDateTime is recomputed from appQuitTime.
    // Throws ProgressFormatError, changing nothing, when the JSON is not an object or a known key
    // holds a value of the wrong type.
    void ReadJson(const nlohmann::json& json);
};

}  // namespace Utility
