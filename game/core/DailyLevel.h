// The daily level: one level per calendar date, made on the device from the date alone, so every
// player gets the same board on the same day without a network. A small deterministic generator
// (its own random numbers seeded by the day, never the game's) writes a level file's JSON, which
// is read through the same checks as a shipped level. Its streak counts the days it was won; a
// missed day takes one off the streak instead of ending it.
#pragma once

#include <cstdint>
#include <string>

#include "configuration/LevelSO.h"
#include "utility/PlayerProgress.h"

namespace Stackfold::DailyLevel {

// Days from 1 January of year 1 to the date of the device's local time.
int Today();
// The level JSON of that day, and the level read from it (throws if the generator ever wrote a
// level the loader refuses).
std::string JsonFor(int day);
LevelSO For(int day);
// The streak as it stands on `today`: the kept streak less one for every day missed since the
// last daily win (never below 0).
int StreakOn(const Utility::PlayerProgress& progress, int today);
// Counts a daily win on `today`: false (nothing changes) when today's was already won.
bool RecordWin(Utility::PlayerProgress& progress, int today);
bool WonOn(const Utility::PlayerProgress& progress, int today);

}  // namespace Stackfold::DailyLevel
