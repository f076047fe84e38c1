// The difficulty report over every shipped level: each (level, policy) pair is one bot process,
// run J at a time; the results become a Markdown table (win rate per policy, moves left, merges per
// move, how hard) and an SVG chart of win rate by level with the hard levels marked.
#pragma once

#include <filesystem>
#include <string>

namespace Stackfold::Tools {

struct ReportOptions {
    int seeds = 40;
    int jobs = 2;
    std::filesystem::path outputFolder = "docs/levels";
    // This program, started again for each bot run.
    std::string executable;
};

// 0 when both files are written, 1 when a bot run failed.
int WriteLevelReport(const ReportOptions& options);

}  // namespace Stackfold::Tools
