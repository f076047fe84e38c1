// The real game, started offscreen as its own process on damaged or hostile files: it never dies on
// a file. Each case checks the exit code, what the player (stderr) and the captured log are told,
// and that the player's progress is still there afterwards.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "tests/common/TempFolder.h"
#include "utility/Base64.h"
#include "utility/PlayerProgressHelper.h"

namespace {

using Utility::Base64;

// Each case runs the real executable once on files it has set up: prepare writes progress or
// damages assets, RunGame starts the game there as a child process and collects its exit code and
// stderr, and check then looks at what is left on disk. Files is the state these steps share,
// holding the data and assets paths handed to the child. The order is fixed, because the checks
// read what the game wrote or left alone while it ran.
struct Game {
    int exitCode = -1;
    std::string errors;  // what it wrote to stderr
};

const std::string LevelThree = R"({"Level":{"Value":3},"Coins":{"Value":120}})";

// Members initialise in declaration order, so root must stay ahead of data, which is built from
// its path. assets points at the shipped folder until DamageAsset redirects it to a copy.
struct Files {
    TempFolder root;
    std::filesystem::path data = root.path() / "data";
    std::filesystem::path assets = Engine::Application::AssetsPath();

    std::filesystem::path Progress() const { return data / "vornpp"; }
    // A player at level 3 with a copy of the shipped assets in which one file is replaced.
    void DamageAsset(const std::string& file, const std::string& text) {
        assets = root.path() / "assets";
        std::filesystem::copy(Engine::Application::AssetsPath(), assets,
                              std::filesystem::copy_options::recursive);
        // The text replaces the whole file, so in the BadConfiguration case Gameplay.json holds
        // MergeCount and nothing else.
        std::ofstream(assets / file) << text;
        WriteProgress(LevelThree);
    }
    // A player at level 3 with a copy of the shipped assets that lacks one file or folder.
    void RemoveAsset(const std::string& relative) {
        // Borrowed for the copy and the progress it makes; unused.json is just an extra file
        // there. The removal below then works on the copy, not on the shipped assets.
        DamageAsset("unused.json", "{}");
        std::filesystem::remove_all(assets / relative);
    }
    void WriteProgress(const std::string& json) const { root.Write("data/vornpp", Base64::Encode(json)); }
    // Level, or -1 when the progress file holds no readable progress.
    int SavedLevel() const {
        std::string problem;
        const auto record = Utility::PlayerProgressHelper::Decode<Utility::PlayerProgress>(
            TempFolder::Read(Progress()), problem);
        return record ? record->Level.Value() : -1;
    }
    std::string CapturedLog() const { return TempFolder::Read(data / "GUICONFIG_LOG"); }
};

// Runs the game of this build for a few offscreen frames.
Game RunGame(const Files& files, bool fullDisk) {
    const std::filesystem::path game = std::filesystem::path(STACKFOLD_TOOLS_DIR) / "stackfold";
    // A pipe, not a file: on the full disk no file takes a byte.
    int errors[2];
    if (pipe(errors) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(errors[1], 2);
        close(errors[0]);
        close(errors[1]);
        // Environment, resource limits and ignored signals survive execl, so what is set from here
        // on reaches the game.
        setenv("STACKFOLD_ASSETS", files.assets.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (fullDisk) {  // every write fails as on a full disk, for root too
            // A write past the size limit raises SIGXFSZ, which ends a process by default; when it
            // is ignored, the write returns an error instead.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit none{0, 0};
            setrlimit(RLIMIT_FSIZE, &none);
        }
        execl(game.c_str(), game.c_str(), "--headless", "--frames", "20", "--data-dir", files.data.c_str(),
              static_cast<char*>(nullptr));
        // Reached only when execl fails; _exit leaves without running the test program's exit
        // handlers in the child.
        _exit(127);
    }
    // The parent's copy of the write end must go, or the read below would never see the end of the
    // output. Reading comes before waitpid, since a child blocked on a full pipe would never exit.
    close(errors[1]);
    Game result;
    char buffer[4096];
    for (ssize_t n; (n = read(errors[0], buffer, sizeof buffer)) > 0;)
        result.errors.append(buffer, static_cast<std::size_t>(n));
    close(errors[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A crash shows as 128 plus its signal, e.g. 134 for SIGABRT (6), so it can't pass for the 0
    // or 1 that the cases expect.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

struct BadFilesCase {
    std::string name;
    std::function<void(Files&)> prepare;
    int exitCode;
    std::string message;  // a part of stderr; "" for none
    std::function<void(const Files&)> check;
    bool fullDisk = false;
    bool permissionsBind = false;  // the case needs a user that file permissions stop (not root)
};

// The original is the raw file text, so cases that go through WriteProgress pass it encoded. Level
// 0 tells a fresh, readable progress from the -1 of an unreadable one.
void ExpectKeptAside(const Files& files, const std::string& original) {
    EXPECT_EQ(TempFolder::Read(files.data / "vornpp.bad-1"), original);
    EXPECT_EQ(files.SavedLevel(), 0);  // the reset progress
    EXPECT_NE(files.CapturedLog().find("could not be read"), std::string::npos) << "not in the captured log";
}

// NegativeLevel and HighestLevel mark the edges of the accepted range: -1 is refused and set
// aside, 2147483647 is kept. NotBase64 and ByteOrderMark write the file directly, since
// WriteProgress would encode their text.
std::vector<BadFilesCase> Cases() {
    return {
        {"ReadOnlyDataFolder",
         [](Files& f) {
             f.WriteProgress(LevelThree);
             // Without write permission the old progress can still be read, but no file can be
             // created, renamed or deleted in the folder.
             std::filesystem::permissions(
                 f.data, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
         },
         0, "could not be saved",
         [](const Files& f) {
             // Write permission comes back first, as nothing in the folder could be deleted
             // without it.
             std::filesystem::permissions(f.data, std::filesystem::perms::owner_all);
             EXPECT_EQ(f.SavedLevel(), 3);
         },
         false, true},
        {"FullDisk", [](Files& f) { f.WriteProgress(LevelThree); }, 0, "could not be saved",
         [](const Files& f) { EXPECT_EQ(f.SavedLevel(), 3); }, true},
        {"FolderInPlaceOfTheProgressFile",
         [](Files& f) { std::filesystem::create_directories(f.Progress() / "keep"); }, 1,
         "the progress file is not a plain file",
         [](const Files& f) {
             EXPECT_TRUE(std::filesystem::is_directory(f.Progress() / "keep"));
             EXPECT_NE(f.CapturedLog().find("is not a plain file"), std::string::npos)
                 << "not in the captured log";
         }},
        {"FileInPlaceOfTheDataFolder", [](Files& f) { f.root.Write("data", "mine"); }, 1, "the data folder",
         [](const Files& f) { EXPECT_EQ(TempFolder::Read(f.data), "mine"); }},
        {"NegativeLevel", [](Files& f) { f.WriteProgress(R"({"Level":{"Value":-1}})"); }, 0,
         "expected an integer from 0 to 2147483647, found -1",
         [](const Files& f) { ExpectKeptAside(f, Base64::Encode(R"({"Level":{"Value":-1}})")); }},
        {"HighestLevel", [](Files& f) { f.WriteProgress(R"({"Level":{"Value":2147483647}})"); }, 0, "",
         [](const Files& f) { EXPECT_EQ(f.SavedLevel(), 2147483647); }},
        {"DeepNesting", [](Files& f) { f.WriteProgress(std::string(100000, '[')); }, 0, "nested too deep",
         [](const Files& f) { ExpectKeptAside(f, Base64::Encode(std::string(100000, '['))); }},
        {"NotBase64", [](Files& f) { f.root.Write("data/vornpp", "eyJMZXZlbCI6eyJWYWx1ZSI"); }, 0,
         "it is not Base64 text", [](const Files& f) { ExpectKeptAside(f, "eyJMZXZlbCI6eyJWYWx1ZSI"); }},
        {"ByteOrderMark",
         [](Files& f) { f.root.Write("data/vornpp", "\xEF\xBB\xBF" + Base64::Encode(LevelThree)); }, 0, "",
         [](const Files& f) {
             EXPECT_EQ(f.SavedLevel(), 3);
             EXPECT_FALSE(std::filesystem::exists(f.data / "vornpp.bad-1"));
         }},
        {"BadConfiguration",
         [](Files& f) { f.DamageAsset("_Configuration/Gameplay.json", R"({"MergeCount": 0})"); }, 1,
         "Gameplay.json: field 'MergeCount': expected a positive integer, found 0",
         [](const Files& f) {
             EXPECT_EQ(f.SavedLevel(), 3);
             EXPECT_NE(f.CapturedLog().find("MergeCount"), std::string::npos) << "not in the captured log";
         }},
        {"NoLevelFolder", [](Files& f) { f.RemoveAsset("Levels"); }, 1,
         "Levels.json: no level left to play: every level file named in AllLevelSO and DevLevelSO is missing",
         [](const Files& f) { EXPECT_EQ(f.SavedLevel(), 3); }},
        {"BadLevelFile",
         [](Files& f) { f.DamageAsset("Levels/Level_2.json", R"({"NumberOfMoves": 1e400})"); }, 0,
         "the game goes on without level \"Level_2\"", [](const Files& f) { EXPECT_EQ(f.SavedLevel(), 3); }},
    };
}

// GoogleTest finds this through the argument's type and prints the name for a failing case instead
// of the struct's raw bytes.
void PrintTo(const BadFilesCase& c, std::ostream* out) {
    *out << c.name;
}

class BadFiles : public ::testing::TestWithParam<BadFilesCase> {};

TEST_P(BadFiles, TheGameNeverDiesOnAFileAndKeepsTheProgress) {
    const BadFilesCase& c = GetParam();
    if (c.permissionsBind && geteuid() == 0) GTEST_SKIP() << "file permissions do not stop root";
    Files files;
    std::filesystem::create_directories(files.data.parent_path());
    // A folder made here would stand where that case writes its file.
    if (c.name != "FileInPlaceOfTheDataFolder") std::filesystem::create_directories(files.data);
    c.prepare(files);
    const Game game = RunGame(files, c.fullDisk);
    EXPECT_EQ(game.exitCode, c.exitCode) << game.errors;
    if (!c.message.empty()) {
        EXPECT_NE(game.errors.find(c.message), std::string::npos) << game.errors;
    }
    // By default the undefined behaviour sanitizer reports and carries on, so the exit code alone
    // would not show it.
    EXPECT_EQ(game.errors.find("runtime error"), std::string::npos) << game.errors;  // the sanitizers
    c.check(files);
}

INSTANTIATE_TEST_SUITE_P(Game, BadFiles, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<BadFilesCase>& info) { return info.param.name; });

}  // namespace
