// The daily level's generator and streak.
#include "game/core/DailyLevel.h"

#include <algorithm>
#include <array>
#include <limits>
#include <nlohmann/json.hpp>

#include "utility/DateTime.h"

namespace Stackfold::DailyLevel {

namespace {

// SplitMix64: a few lines, the same numbers on every platform.
class DayRandom {
public:
    explicit DayRandom(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x243F6A8885A308D3ull) {}
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // From low to high, both included.
    int Range(int low, int high) {
        // high must not be below low, since the divisor is the count of possible values. Range(3,
        // 4) takes the remainder by 2 and adds 0 or 1 to 3.
        return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
    }

private:
    std::uint64_t state;
};

}  // namespace

int Today() {
    // Whole-number division drops the time of day, so the value steps up by one at midnight.
    return static_cast<int>(Utility::DateTime::Now().Ticks() / Utility::DateTime::TicksPerDay);
}

std::string JsonFor(int day) {
    DayRandom random(static_cast<std::uint64_t>(day));
    std::array<const char*, 5> colors{"Blue", "Green", "Red", "Yellow", "Purple"};
    // Fisher-Yates shuffle from the back: each slot is swapped with itself or an earlier one. The
    // first colorCount entries then serve as the day's colours.
    for (std::size_t i = colors.size() - 1; i > 0; --i)
        std::swap(colors[i], colors[static_cast<std::size_t>(random.Next() % (i + 1))]);
    // All draws come from one sequence, so adding, removing or moving one changes what is drawn
    // after it, and with it the board of a given day.
    const int colorCount = random.Range(3, 4);
    const int width = random.Range(5, 6);
    const int height = random.Range(5, 6);
    const int moves = random.Range(20, 26);

    nlohmann::ordered_json level;
    level["minMaxStackCount"] = {2, 4};
    level["availableColors"] = nlohmann::json::array();
    for (int i = 0; i < colorCount; ++i)
        level["availableColors"].push_back(colors[static_cast<std::size_t>(i)]);
    level["NumberOfMoves"] = moves;
    nlohmann::json rows = nlohmann::json::array();
    for (int y = 0; y < height; ++y) {
        nlohmann::json row = nlohmann::json::array();
        for (int x = 0; x < width; ++x) {
            // A few stacks of two blocks start on the board; the rest is free.
            const bool stack = random.Range(0, 9) == 0;
            row.push_back(stack ? std::to_string(random.Range(1, colorCount)) +
                                      std::to_string(random.Range(1, colorCount))
                                : std::string("0"));
        }
        rows.push_back(row);
    }
    level["LevelGrid"] = rows;
    level["Goals"] = nlohmann::json::array();
    level["Goals"].push_back({{"ColorIndex", 0}, {"ColorCount", random.Range(18, 26)}});
    level["Goals"].push_back({{"ColorIndex", 1}, {"ColorCount", random.Range(14, 22)}});
    return level.dump(2);
}

LevelSO For(int day) {
    LevelSO level = LevelSO::FromJsonText(JsonFor(day), "Daily");
    level.name = "Daily";
    return level;
}

bool WonOn(const Utility::PlayerProgress& progress, int today) {
    return progress.DailyLastWonDay == today && progress.DailyStreak > 0;
}

int StreakOn(const Utility::PlayerProgress& progress, int today) {
    // A clock that stands on or before the last won day counts no missed days, so the kept streak
    // is returned as it is.
    if (progress.DailyStreak == 0 || today <= progress.DailyLastWonDay) return progress.DailyStreak;
    // Last won on day 100 and today is 103: days 101 and 102 were missed, so a streak of 5 stands
    // at 3.
    const long long missed = static_cast<long long>(today) - progress.DailyLastWonDay - 1;
    return static_cast<int>(std::max<long long>(progress.DailyStreak - missed, 0));
}

bool RecordWin(Utility::PlayerProgress& progress, int today) {
    if (WonOn(progress, today)) return false;
    // The streak is worked out before DailyLastWonDay is overwritten, because the missed days are
    // counted from that field. A streak of 5 with two missed days falls to 3 and this win makes it
    // 4.
    const int streak = StreakOn(progress, today);
    progress.DailyStreak = streak == std::numeric_limits<int>::max() ? streak : streak + 1;
    progress.DailyLastWonDay = today;
    return true;
}

}  // namespace Stackfold::DailyLevel
