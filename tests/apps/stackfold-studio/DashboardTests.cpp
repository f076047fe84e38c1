// The bot's win rates the Levels page sets beside the players', read from the level report.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "apps/stackfold-studio/Dashboard.h"

using namespace Studio;

namespace {

struct ReportCase {
    const char* name;
    const char* text;
    std::map<std::int64_t, double> rates;
};

class BotWinRates : public ::testing::TestWithParam<ReportCase> {};

TEST_P(BotWinRates, AreReadByTheLevelsProgressNumber) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("stackfold-report-" + std::to_string(getpid()) + ".json");
    std::ofstream(file) << GetParam().text;
    EXPECT_EQ(LoadBotWinRates(file), GetParam().rates);
    std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, BotWinRates,
    ::testing::Values(
        // As ./run report writes it: "shown" is the number players see, "progress" the one play data carries.
        ReportCase{"TheLevelReport",
                   R"({"levels":[{"shown":1,"progress":0,"best":0.9},{"shown":2,"progress":1,"best":0.35}]})",
                   {{0, 0.9}, {1, 0.35}}},
        ReportCase{"AListOfLevels", R"([{"level":4,"winRate":40}])", {{4, 0.4}}},
        ReportCase{"NotJson", "{levels", {}},
        ReportCase{
            "EntriesWithoutANumber", R"({"levels":[{"progress":"one","best":0.5},{"best":0.5}]})", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
