// The difficulty report over every shipped level: each (level, policy) pair is one bot process,
// run J at a time; the results become a Markdown table (win rate per policy with a 95 % interval,
// attempts per win, moves left, merges per move, how hard), an SVG chart of win rate by level with
// the hard levels marked, and the same figures as JSON for other tools. Levels are named as
// players see them ("Level 1" is the tutorial).
#pragma once

#include <filesystem>
#include <string>
#include <utility>

namespace Stackfold::Tools {

struct ReportOptions {
    // Measured away from the seeds the tuner fits the moves on (which start at 1).
    int seeds = 200;
    int firstSeed = 1001;
    int jobs = 2;
    std::filesystem::path outputFolder = "docs/levels";
    // This program, started again for each bot run.
    std::string executable;
};

// The 95 % (Wilson) interval of a win rate from wins out of seeds, as [low, high].
std::pair<double, double> WinRateInterval(int wins, int seeds);

// 0 when the files are written, 1 when a bot run failed.
int WriteLevelReport(const ReportOptions& options);

}  // namespace Stackfold::Tools
