// The game's executable as a player or tester starts it: which scenes a player's build offers (no
// way into the developer console without --developer), and a SIGTERM or SIGINT that ends the game
// at once, saving first when a level is in play.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/TempFolder.h"
#include "utility/Base64.h"
#include "utility/PlayerProgressHelper.h"

namespace {

struct Started {
    pid_t pid = -1;
    int out = -1;  // the game's stdout
};

// Starts the game of this build offscreen with the arguments and a data folder of its own.
Started StartGame(const std::vector<std::string>& args, const std::filesystem::path& data) {
    const std::string game = std::string(STACKFOLD_TOOLS_DIR) + "/stackfold";
    std::vector<std::string> all = {game, "--headless", "--data-dir", data.string()};
    all.insert(all.end(), args.begin(), args.end());
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::vector<char*> argv;
        for (std::string& arg : all) argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(game.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    return {child, out[0]};
}

// Reads the game's stdout until a line holding `part` (true) or its end (false).
bool ReadUntil(int out, const std::string& part, std::string& seen) {
    char buffer[512];
    while (seen.find(part) == std::string::npos) {
        const ssize_t n = read(out, buffer, sizeof buffer);
        if (n <= 0) return false;
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

// The exit code, or 128 + the signal that ended it.
int Wait(const Started& game) {
    std::string rest;
    ReadUntil(game.out, "\x01", rest);  // to the end of its output
    close(game.out);
    int status = 0;
    waitpid(game.pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(GameProcess, APlayersBuildOffersNoWayIntoTheConsoleWithoutTheDeveloperSwitch) {
    TempFolder data;
    const auto scenes = [&](const std::vector<std::string>& args) {
        Started game = StartGame(args, data.path());
        std::string listed;
        ReadUntil(game.out, "\x01", listed);
        EXPECT_EQ(Wait(game), 0);
        return listed;
    };
    const std::string console = "GUIConfiguratorSettingsScene";
    EXPECT_NE(scenes({"--developer", "--list-scenes"}).find(console), std::string::npos);
#ifdef STACKFOLD_DEVELOPER_BUILD
    GTEST_SKIP() << "a developer build always has the console";
#else
    const std::string player = scenes({"--list-scenes"});
    EXPECT_NE(player.find("Main"), std::string::npos);
    EXPECT_EQ(player.find(console), std::string::npos) << player;
    Started opened = StartGame({"--scene", console, "--frames", "2"}, data.path());
    EXPECT_EQ(Wait(opened), 2) << "no scene of that name in a player's build";
#endif
}

// The game at rest waits for events without a frame in sight: the signal still ends it at once,
// through the way out that saves (the quit time goes into the progress file).
TEST(GameProcess, ASignalEndsTheGameAndTheLevelInPlayIsSavedFirst) {
    for (const int signal : {SIGTERM, SIGINT}) {
        TempFolder data;
        Started game = StartGame({"--report-start"}, data.path());
        std::string seen;
        ASSERT_TRUE(ReadUntil(game.out, "mark interactive", seen)) << seen;
        kill(game.pid, signal);
        EXPECT_EQ(Wait(game), 0) << "signal " << signal;
        std::string problem;
        const auto progress = Utility::PlayerProgressHelper::Decode<Utility::PlayerProgress>(
            TempFolder::Read(Utility::PlayerProgressHelper::SaveFilePath(data.path())), problem);
        ASSERT_TRUE(progress) << problem;
        EXPECT_GT(progress->appQuitTime, 0) << "the way out saved the progress";
    }
}

}  // namespace
