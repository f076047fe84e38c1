// The desktop analytics back end: every report is one JSON line in its file, and a long session
// does not grow in memory with them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/analytics/PublisherSdk.h"
#include "engine/core/World.h"
#include "tests/common/TempFolder.h"

namespace {

TEST(LocalPublisherSdk, WritesEveryReportToItsFileAndKeepsNoneInMemory) {
    Engine::World world;
    TempFolder folder;
    Engine::LocalPublisherSdk sdk(folder.path() / "analytics.jsonl", 0.0f);
    for (int level = 0; level < 500; ++level) {
        sdk.LevelStarted(level);
        sdk.LevelFailed("NoMoreMoves", std::nullopt);
    }
    EXPECT_TRUE(sdk.Reports().empty());
    std::ifstream file(folder.path() / "analytics.jsonl");
    int lines = 0;
    std::string first;
    for (std::string line; std::getline(file, line); ++lines)
        if (lines == 0) first = line;
    EXPECT_EQ(lines, 1000);
    EXPECT_EQ(first, R"({"event":"LevelStarted","id":"evt-1","level":0})");
}

}  // namespace
