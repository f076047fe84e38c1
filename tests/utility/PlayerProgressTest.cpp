// The progress file: its exact bytes, reading it back in any key order, the damaged files that must
// not stop the game, atomic saving, and the Base64 and date texts underneath.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>
#include <thread>

#include "engine/log/Debug.h"
#include "tests/common/TempFolder.h"
#include "utility/Base64.h"
#include "utility/DateTime.h"
#include "utility/Encryptor.h"
#include "utility/PlayerProgressHelper.h"

using Utility::Base64;
using Utility::DateTime;
using Utility::Encryptor;
using Utility::PlayerProgress;
using Utility::PlayerProgressHelper;

namespace {

const std::string NewPlayerJson =
    R"({"Level":{"Value":0},"Coins":{"Value":0},"HammerBoostersCount":{"Value":3},"ReshuffleBoostersCount":{"Value":3},)"
    R"("musicOn":true,"sfxOn":true,"hapticOn":true,"appQuitTime":0.0,"appQuitDateTime":"0001-01-01T00:00:00"})";
// Encoded by an independent tool.
const std::string NewPlayerFile =
    "eyJMZXZlbCI6eyJWYWx1ZSI6MH0sIkNvaW5zIjp7IlZhbHVlIjowfSwiSGFtbWVyQm9vc3RlcnNDb3VudCI6eyJWYWx1ZSI6M30sIlJl"
    "c2h1ZmZsZUJv"
    "b3N0ZXJzQ291bnQiOnsiVmFsdWUiOjN9LCJtdXNpY09uIjp0cnVlLCJzZnhPbiI6dHJ1ZSwiaGFwdGljT24iOnRydWUsImFwcFF1aXRU"
    "aW1lIjowLjAs"
    "ImFwcFF1aXREYXRlVGltZSI6IjAwMDEtMDEtMDFUMDA6MDA6MDAifQ==";

// After a win from a fresh start, one bomb spent, music off, quit at 2025-06-01 08:30:30.
const std::string ChangedJson =
    R"({"Level":{"Value":1},"Coins":{"Value":50},"HammerBoostersCount":{"Value":2},"ReshuffleBoostersCount":{"Value":3},)"
    R"("musicOn":false,"sfxOn":true,"hapticOn":true,"appQuitTime":1064739390.5,"appQuitDateTime":"2025-06-01T08:30:30"})";

// A file that does not decode comes back as its raw text inside a marker, so a failed comparison
// shows what was on disk and the empty optional is never dereferenced.
std::string SavedJson(const std::filesystem::path& folder) {
    const std::string text = TempFolder::Read(PlayerProgressHelper::SaveFilePath(folder));
    const auto decoded = Base64::Decode(text);
    return decoded ? *decoded : "<not Base64: " + text + ">";
}

// This is more than a read: with a missing, empty or unreadable file it also writes a new player's
// file, and an unreadable one is first kept as a backup. Tests that must see the file as it stands
// go through TempFolder::Read or Coins instead.
std::unique_ptr<PlayerProgress> Read(const TempFolder& folder) {
    return PlayerProgressHelper::ReadPlayerProgress<PlayerProgress>(folder.path());
}

// A new player starts with 3 of each booster and everything else at zero or on. The three switches
// share one expectation, so its failure does not tell which of them was off.
void ExpectNewPlayer(const PlayerProgress& p) {
    EXPECT_EQ(p.Level.Value(), 0);
    EXPECT_EQ(p.Coins.Value(), 0);
    EXPECT_EQ(p.HammerBoostersCount.Value(), 3);
    EXPECT_EQ(p.ReshuffleBoostersCount.Value(), 3);
    EXPECT_TRUE(p.musicOn && p.sfxOn && p.hapticOn);
    EXPECT_EQ(p.appQuitTime, 0.0);
    EXPECT_EQ(p.appQuitDateTime.ToIsoString(), "0001-01-01T00:00:00");
}

// A new player's record changed as ChangedJson says.
std::unique_ptr<PlayerProgress> ReadChanged(const TempFolder& folder) {
    // In an empty folder this Read already puts NewPlayerFile on disk. The changes below live only
    // in memory until the test saves them.
    auto progress = Read(folder);
    progress->Level.SetValue(1);
    progress->Coins.SetValue(50);
    progress->HammerBoostersCount.SetValue(2);
    progress->musicOn = false;
    // Only the minutes are set. The date text in ChangedJson, 2025-06-01T08:30:30, has to be
    // derived from them on saving; the half minute becomes the 30 seconds.
    progress->appQuitTime = 1064739390.5;
    return progress;
}

// Collects the error entries of the engine log while alive.
class ErrorLog {
public:
    // The callback captures this, so the object must stay where it was built for as long as it is
    // subscribed.
    ErrorLog()
        : subscription(Engine::Debug::LogMessageReceived().Subscribe(
              [this](const std::string& text, const std::string&, Engine::LogType type) {
                  // Entries of other types are dropped, so an empty list says nothing about
                  // warnings.
                  if (type == Engine::LogType::Error) errors.push_back(text);
              })) {
        // The errors are provoked on purpose and would only clutter the test output.
        Engine::Debug::SetStderrEnabled(false);
    }
    // Switches the output on instead of back to an earlier state, so keep only one ErrorLog alive
    // at a time.
    ~ErrorLog() { Engine::Debug::SetStderrEnabled(true); }
    // Declared before the subscription, because members are built in order of declaration and
    // destroyed in reverse: the list exists before the callback can run and outlives the
    // subscription.
    std::vector<std::string> errors;

private:
    Engine::LogSubscription subscription;
};

TEST(ProgressFile, AFirstStartCreatesTheNewPlayersFileAtOnce) {
    TempFolder folder;
    const auto progress = Read(folder);
    ExpectNewPlayer(*progress);
    // The name is spelled out here, not taken from SaveFilePath, so a change of the file name on
    // disk fails the test. The content is compared with text encoded elsewhere, which catches an
    // error that Encode and Decode might share.
    EXPECT_EQ(TempFolder::Read(folder.path() / "vornpp"), NewPlayerFile);
}

TEST(ProgressFile, ASavedChangeIsWrittenByteForByte) {
    TempFolder folder;
    auto progress = ReadChanged(folder);
    PlayerProgressHelper::SavePlayerProgress(progress.get(), folder.path());
    EXPECT_EQ(SavedJson(folder.path()), ChangedJson);
    // SavedJson alone would miss a stray line break, since Decode skips those, so the raw text is
    // compared too.
    EXPECT_EQ(TempFolder::Read(folder.path() / "vornpp"), Base64::Encode(ChangedJson));

    const auto again = Read(folder);
    EXPECT_EQ(again->Level.Value(), 1);
    EXPECT_EQ(again->Coins.Value(), 50);
    EXPECT_EQ(again->HammerBoostersCount.Value(), 2);
    EXPECT_FALSE(again->musicOn);
    EXPECT_EQ(again->appQuitTime, 1064739390.5);
    EXPECT_EQ(again->appQuitDateTime.ToIsoString(), "2025-06-01T08:30:30");
}

// Stars won are kept after every other key, in the counters' {"Value": ..} shape; the keys before
// them are written exactly as before.
TEST(ProgressFile, BestStarsAndOpenedChestsAreKeptAfterTheOtherKeys) {
    TempFolder folder;
    auto progress = ReadChanged(folder);
    // The first argument is the level's index and the second its stars; the result tells whether
    // the record improved. Recording index 3 after index 0 fills the gap with zeros, giving
    // [2,0,0,3].
    EXPECT_TRUE(progress->RecordStars(0, 2));
    EXPECT_TRUE(progress->RecordStars(3, 3));
    EXPECT_FALSE(progress->RecordStars(0, 1));  // a worse replay keeps the best
    // An equal result is no improvement either.
    EXPECT_FALSE(progress->RecordStars(3, 3));
    progress->ChestsOpened = 1;
    progress->reducedMotionOn = true;
    progress->hintsOn = false;
    PlayerProgressHelper::SavePlayerProgress(progress.get(), folder.path());
    // Cuts the closing brace off ChangedJson and appends the later keys with a brace of their own.
    // colorBlindOn was not touched and must not appear in the file, while the four changed values
    // must.
    const std::string withStars =
        ChangedJson.substr(0, ChangedJson.size() - 1) +
        R"(,"LevelStars":{"Value":[2,0,0,3]},"ChestsOpened":{"Value":1},"reducedMotionOn":true,"hintsOn":false})";
    EXPECT_EQ(SavedJson(folder.path()), withStars);

    const auto again = Read(folder);
    EXPECT_EQ(again->LevelStars, (std::vector<int>{2, 0, 0, 3}));
    EXPECT_EQ(again->TotalStars(), 5);
    EXPECT_EQ(again->StarsOf(3), 3);
    // An index past the end of the list counts as no stars instead of failing.
    EXPECT_EQ(again->StarsOf(9), 0);
    EXPECT_EQ(again->ChestsOpened, 1);
    EXPECT_TRUE(again->reducedMotionOn);
    EXPECT_FALSE(again->colorBlindOn);
    EXPECT_FALSE(again->hintsOn);
    EXPECT_EQ(again->Coins.Value(), 50);
}

TEST(ProgressFile, AFileWithoutStarsLoadsWithNoneAndKeepsTheRest) {
    TempFolder folder;
    // ChangedJson has none of the later keys, so this file shows that their absence is not taken
    // for damage.
    folder.Write("vornpp", Base64::Encode(ChangedJson));
    const auto progress = Read(folder);
    EXPECT_TRUE(progress->LevelStars.empty());
    EXPECT_EQ(progress->ChestsOpened, 0);
    EXPECT_EQ(progress->Level.Value(), 1);
    EXPECT_EQ(progress->Coins.Value(), 50);
    EXPECT_FALSE(progress->musicOn);
}

// Another decoder must read the file: standard Base64, one line, compact UTF-8 JSON in key order.
TEST(ProgressFile, AnIndependentDecoderReadsTheSavedFile) {
    TempFolder folder;
    auto progress = ReadChanged(folder);
    PlayerProgressHelper::SavePlayerProgress(progress.get(), folder.path());

    // The text passes through C++, the shell and Python. A plain \n is a real line break between
    // Python statements, while the doubled backslashes shrink to one in the shell's double quotes,
    // so that Python sees its own \n escape. validate=True makes Python reject foreign characters
    // instead of skipping them, and 2>&1 brings its error text into the output.
    const std::string command =
        "python3 -c \"import base64, json, sys\n"
        "raw = open(sys.argv[1], 'rb').read()\n"
        "assert b'\\\\n' not in raw and b'\\\\r' not in raw, 'line break in file'\n"
        "text = base64.b64decode(raw, validate=True).decode('utf-8')\n"
        "sys.stdout.write(text + '\\\\n' + json.dumps(json.loads(text), separators=(',', ':')))\" '" +
        (folder.path() / "vornpp").string() + "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 512> buffer;
    // Reads until the end of the output before closing, so the child can't be stuck on a full pipe
    // or lose its last lines.
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        output.append(buffer.data(), n);
    // Also fails where python3 cannot be started, because the shell then exits with a status other
    // than zero.
    ASSERT_EQ(::pclose(pipe), 0) << output;
    // The decoded text, then the same JSON written again by the other tool: identical.
    EXPECT_EQ(output, ChangedJson + "\n" + ChangedJson);
}

TEST(ProgressFile, ReadingAcceptsAnyKeyOrderIgnoresUnknownKeysAndKeepsMissingOnes) {
    struct Case {
        std::string json;
        int level, coins, hammers, reshuffles;
        bool music, sfx;
        double quitTime;
    };
    // The first case has its keys out of order, an unknown key at the top and another inside
    // Coins. In the third, a counter object without a Value keeps its default of 3, and a whole
    // number is accepted for the quit time.
    const std::vector<Case> cases = {
        {R"({"sfxOn":false,"Extra":[1,2],"Coins":{"Value":12,"Other":2},"Level":{"Value":4}})", 4, 12, 3, 3,
         true, false, 0},
        {R"({"Level":{"Value":2}})", 2, 0, 3, 3, true, true, 0},
        {R"({"appQuitTime":1440,"ReshuffleBoostersCount":{"Value":0},"HammerBoostersCount":{}})", 0, 0, 3, 0,
         true, true, 1440},
        {R"({})", 0, 0, 3, 3, true, true, 0},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.Write("vornpp", Base64::Encode(c.json));
        const auto p = Read(folder);
        EXPECT_EQ(p->Level.Value(), c.level) << c.json;
        EXPECT_EQ(p->Coins.Value(), c.coins) << c.json;
        EXPECT_EQ(p->HammerBoostersCount.Value(), c.hammers) << c.json;
        EXPECT_EQ(p->ReshuffleBoostersCount.Value(), c.reshuffles) << c.json;
        EXPECT_EQ(p->musicOn, c.music) << c.json;
        EXPECT_EQ(p->sfxOn, c.sfx) << c.json;
        EXPECT_EQ(p->appQuitTime, c.quitTime) << c.json;
        // None of the cases carries a date text, so the date has to come from the minutes: 1440
        // gives the second day of year one.
        EXPECT_EQ(p->appQuitDateTime, DateTime::FromMinutes(c.quitTime)) << c.json;
        // A readable file is left as it is.
        EXPECT_EQ(TempFolder::Read(folder.path() / "vornpp"), Base64::Encode(c.json));
    }
}

TEST(ProgressFile, AMissingOrEmptyFileStartsANewPlayerAndIsReplaced) {
    // Empty text, bare white space and a lone byte order mark all count as no progress at all:
    // nothing is worth a backup and no error is logged, unlike the damaged files of the next test.
    for (const std::string content : {"", " \n", "\xEF\xBB\xBF"}) {
        TempFolder folder;
        folder.Write("vornpp", content);
        ErrorLog log;
        // The owner returned by Read lives until the end of this statement, so the reference stays
        // valid during the checks.
        ExpectNewPlayer(*Read(folder));
        EXPECT_EQ(TempFolder::Read(folder.path() / "vornpp"), NewPlayerFile) << content;
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "vornpp.bad-1")) << content;
        EXPECT_TRUE(log.errors.empty()) << content;
    }
}

// A file that holds no progress is kept beside the new one, never lost: not Base64 (a file cut
// short, text from elsewhere), or Base64 of something that is not a progress record.
TEST(ProgressFile, AnUnreadableFileIsKeptAsABackupAndANewPlayerStarts) {
    // These go to disk as they are and fail as Base64. The last one is cut after 57 characters,
    // which leaves a single character behind fourteen whole groups of four.
    std::vector<std::string> files = {"this is not base64!", "e30", "====", "\xff\xfe garbage",
                                      NewPlayerFile.substr(0, 57)};
    // These are valid Base64 once encoded below, so they get past decoding and fail as JSON or as
    // a record. One bad key rejects the whole record: Level 7 beside a numeric sfxOn still gives a
    // new player at level 0. Numbers are not bent to fit: 2.5 is not cut to 2, 3000000000 exceeds
    // a 32-bit int, and a star count must lie in 0 to 3.
    const std::vector<std::string> unreadable = {
        R"({"Level":{"Value":)",          // not JSON
        "null",                           // JSON null
        "[1, 2]",                         // not an object
        "17",                             // not an object
        R"({"Level":{"Value":"five"}})",  // wrong types, one key at a time
        R"({"Coins":7})",
        R"({"HammerBoostersCount":{"Value":2.5}})",
        R"({"Level":{"Value":3000000000}})",
        R"({"musicOn":"yes"})",
        R"({"hapticOn":null})",
        R"({"appQuitTime":"0.0"})",
        R"({"Level":{"Value":7},"sfxOn":0})",
        R"({"Level":{"Value":-1}})",  // no level to show; would leave the board blank at every start
        R"({"Coins":{"Value":-50}})",
        std::string(100000, '['),  // describing it would recurse once per bracket
        std::string(70, '[') + std::string(70, ']'),
        R"({"appQuitTime":1e400})",
        R"({"LevelStars":[1,2]})",  // stars outside their {"Value": ..} object
        R"({"LevelStars":{"Value":[1,4]}})",
        R"({"LevelStars":{"Value":[1,-1]}})",
        R"({"LevelStars":{"Value":[1.5]}})",
        R"({"LevelStars":{"Value":3}})",
        R"({"ChestsOpened":{"Value":-2}})",
        R"({"colorBlindOn":1})",
    };
    for (const std::string& json : unreadable) files.push_back(Base64::Encode(json));
    for (const std::string& content : files) {
        // Only the start of the file's text, for the failure messages; the entry with 100000
        // brackets would flood them.
        const std::string json = content.substr(0, 60);
        TempFolder folder;
        folder.Write("vornpp", content);
        ErrorLog log;
        ExpectNewPlayer(*Read(folder));
        EXPECT_EQ(TempFolder::Read(folder.path() / "vornpp"), NewPlayerFile) << json;
        EXPECT_EQ(TempFolder::Read(folder.path() / "vornpp.bad-1"), content) << json;
        // Stops here on a wrong count, because the next check reads the first entry, which must
        // tell the player's file was kept by naming the backup.
        ASSERT_EQ(log.errors.size(), 1u) << json;
        EXPECT_NE(log.errors[0].find((folder.path() / "vornpp.bad-1").string()), std::string::npos)
            << log.errors[0];
    }
}

TEST(ProgressFile, BackupsAreNumberedAndNeverOverwritten) {
    TempFolder folder;
    ErrorLog log;
    folder.Write("vornpp.bad-1", "older backup");
    // Each round damages the file again, since the Read before it replaced it with a new player's.
    // Number 1 is taken, so the backups must become 2 and 3.
    for (const char* json : {"null", R"({"Coins":"lots"})"}) {
        folder.Write("vornpp", Base64::Encode(json));
        // Called for its effect on the folder; the record itself is not needed.
        Read(folder);
    }
    EXPECT_EQ(TempFolder::Read(folder.path() / "vornpp.bad-1"), "older backup");
    EXPECT_EQ(TempFolder::Read(folder.path() / "vornpp.bad-2"), Base64::Encode("null"));
    EXPECT_EQ(TempFolder::Read(folder.path() / "vornpp.bad-3"), Base64::Encode(R"({"Coins":"lots"})"));
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST(ProgressFile, SavingNothingLeavesTheFileAlone) {
    TempFolder folder;
    folder.Write("vornpp", "untouched");
    // The type must be named, as it cannot be deduced from nullptr.
    PlayerProgressHelper::SavePlayerProgress<PlayerProgress>(nullptr, folder.path());
    EXPECT_EQ(TempFolder::Read(folder.path() / "vornpp"), "untouched");
}

TEST(ProgressFile, ALeadingByteOrderMarkIsAccepted) {
    TempFolder folder;
    // The mark in front and the line break behind are both tolerated around otherwise good
    // content.
    folder.Write("vornpp", "\xEF\xBB\xBF" + Base64::Encode(ChangedJson) + "\n");
    ErrorLog log;
    EXPECT_EQ(Read(folder)->Coins.Value(), 50);
    EXPECT_TRUE(log.errors.empty());
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "vornpp.bad-1"));
}

// While alive, no file of this process may grow beyond `bytes`: a full disk, whoever runs the test.
class FileSizeLimit {
public:
    // Applies to every regular file the process writes, a redirected test output included, so keep
    // its scope short.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous);
        // Must come before the limit is lowered. By default this signal ends the process when a
        // write passes the limit; ignored, the write fails with an error that the saving code can
        // handle.
        previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous;
        // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
        // limit again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back first, while the signal is still ignored, so no write in between can
        // end the process.
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousSignal);
    }

private:
    rlimit previous{};
    void (*previousSignal)(int) = nullptr;
};

// Sorted because a directory is listed in no fixed order. Hidden names are listed too, so a
// leftover temporary file cannot go unnoticed.
std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ProgressFile, AFailedSaveLeavesThePreviousFileWholeAndNothingBeside) {
    TempFolder folder;
    // Puts the new player's file on disk, which is the previous file that must survive.
    const auto progress = Read(folder);
    progress->Coins.SetValue(999);
    {
        // With a limit of 0 bytes no file can take any content, so the save has to fail.
        FileSizeLimit full(0);
        EXPECT_THROW(PlayerProgressHelper::SavePlayerProgress(progress.get(), folder.path()),
                     std::runtime_error);
    }
    EXPECT_EQ(TempFolder::Read(folder.path() / "vornpp"), NewPlayerFile);
    EXPECT_EQ(FileNames(folder.path()), std::vector<std::string>{"vornpp"});

    // The same record saves normally once there is room, so the failed attempt must leave nothing
    // behind that blocks the next one.
    PlayerProgressHelper::SavePlayerProgress(progress.get(), folder.path());
    EXPECT_EQ(Read(folder)->Coins.Value(), 999);
    EXPECT_EQ(FileNames(folder.path()), std::vector<std::string>{"vornpp"});
}

TEST(ProgressFile, ANewPlayerThatCannotBeSavedStillPlays) {
    TempFolder folder;
    ErrorLog log;
    {
        FileSizeLimit full(0);
        // Saving directly throws on a full disk, but a start must go on: Read returns the new
        // player and only logs the error.
        ExpectNewPlayer(*Read(folder));
    }
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("could not be saved"), std::string::npos) << log.errors[0];
}

TEST(ProgressFile, SomethingElseInThePlaceOfTheFileStopsTheStartAndIsLeftAlone) {
    TempFolder folder;
    // The folder is given a child so that it is not empty and could not be removed or replaced by
    // a simple file operation unnoticed.
    std::filesystem::create_directories(folder.path() / "vornpp" / "inside");
    EXPECT_THROW(Read(folder), Utility::ProgressFileError);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "vornpp" / "inside"));
}

// Saves Coins = first, first + 1, ... into the folder until killed or `count` saves are done;
// exits 0 only when every save succeeded.
pid_t StartSaving(const std::filesystem::path& folder, int first, int count) {
    const pid_t child = fork();
    // The parent returns with the child's id and owes it a waitpid. The child goes on below and
    // never returns to the test.
    if (child != 0) return child;
    PlayerProgress progress;
    int status = 0;
    for (int i = 0; i < count; ++i) {
        progress.Coins.SetValue(first + i);
        // An exception must not leave this function in the child, or it would travel up into the
        // test runner and a second process would carry on with the tests.
        try {
            PlayerProgressHelper::SavePlayerProgress(&progress, folder);
        } catch (...) {
            // Stays set: a later save that succeeds does not clear an earlier failure.
            status = 1;
        }
    }
    // Unlike exit, this neither flushes output buffers copied from the parent nor runs its exit
    // handlers, so nothing is printed or cleaned up twice.
    _exit(status);
}

// Decodes the file directly, because Read would back up and replace a broken file and so hide the
// damage. A file without valid progress gives -1, which no real record can hold since negative
// coins are rejected.
int Coins(const std::filesystem::path& folder) {
    std::string problem;
    const auto record = PlayerProgressHelper::Decode<PlayerProgress>(
        TempFolder::Read(PlayerProgressHelper::SaveFilePath(folder)), problem);
    return record ? record->Coins.Value() : -1;
}

// A save killed at any moment leaves the old progress or the new one, never a broken file.
TEST(ProgressFile, AKillDuringSavingLeavesTheOldOrTheNewProgress) {
    TempFolder folder;
    int last = 0;
    PlayerProgress start;
    // The first child may be killed before its first save, so valid progress with 0 coins has to
    // be there already.
    PlayerProgressHelper::SavePlayerProgress(&start, folder.path());
    // The fixed seed repeats the same delays in every run, though the exact moment of a kill still
    // depends on scheduling.
    std::mt19937 random(13);
    for (int round = 0; round < 40; ++round) {
        // Numbers go on from the last one seen, so the count can only rise. After a round that
        // ended at 37 the child writes 38, 39 and so on; killed before its first save, it leaves
        // 37. The huge count keeps it saving until the kill, which comes within 20 milliseconds.
        const pid_t child = StartSaving(folder.path(), last + 1, 1000000);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        kill(child, SIGKILL);
        // Waits until the child is really gone, so that it cannot write while the file is read.
        waitpid(child, nullptr, 0);
        const int coins = Coins(folder.path());
        ASSERT_GE(coins, last) << "round " << round << ": the file holds no progress, or an older one";
        last = coins;
    }
    // At least one save must have landed in the 40 rounds, or the test would have shown nothing.
    EXPECT_GT(last, 0);
    // Has to run before the folder is listed: the last child may have left a temporary file, and
    // this Read is what clears it away.
    EXPECT_EQ(Read(folder)->Coins.Value(), last);
    EXPECT_EQ(FileNames(folder.path()), std::vector<std::string>{"vornpp"})
        << "the killed saves' leftovers go";
}

TEST(ProgressFile, TwoProcessesSavingIntoOneFolderDoNotBreakEachOther) {
    TempFolder folder;
    // The two ranges, 1000 to 1299 and 5000 to 5299, do not overlap, so the final number tells
    // which process saved last.
    const pid_t first = StartSaving(folder.path(), 1000, 300);
    const pid_t second = StartSaving(folder.path(), 5000, 300);
    // Starts at -1 so that a failed waitpid cannot pass for a clean exit.
    int firstStatus = -1, secondStatus = -1;
    waitpid(first, &firstStatus, 0);
    waitpid(second, &secondStatus, 0);
    EXPECT_EQ(firstStatus, 0) << "a save of the first writer failed";
    EXPECT_EQ(secondStatus, 0) << "a save of the second writer failed";
    const int coins = Coins(folder.path());
    // Whichever process finished last wins, and its last save is its start plus 299. Any other
    // number would mean a lost or mixed save.
    EXPECT_TRUE(coins == 1299 || coins == 5299) << coins;
    EXPECT_EQ(FileNames(folder.path()), std::vector<std::string>{"vornpp"});
}

TEST(ProgressFile, SavingCreatesAMissingDataFolder) {
    TempFolder folder;
    // Two levels are missing, so creating only the last folder would not be enough.
    const auto nested = folder.path() / "not" / "yet";
    const PlayerProgress progress;
    PlayerProgressHelper::SavePlayerProgress(&progress, nested);
    EXPECT_EQ(TempFolder::Read(nested / "vornpp"), NewPlayerFile);
}

struct Base64Case {
    // A string can hold any bytes, zero included.
    std::string bytes;
    std::string text;
};

TEST(Base64Text, EncodesAndDecodesTheStandardVectors) {
    // One, two and three bytes at the end cover both lengths of padding and none. The length is
    // given where a zero byte comes first, as the literal would otherwise end there. The last case
    // yields + and /, the signs by which the standard alphabet differs from the URL one: the bits
    // of fb ff split into 62, 63 and 60, hence +/8 and one padding sign.
    const std::vector<Base64Case> cases = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\xff\xfe", 3), "AP/+"},
        {"\xfb\xff", "+/8="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.text);
        EXPECT_EQ(Base64::Decode(c.text), c.bytes) << c.text;
    }
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy"), "foobar");  // line breaks between groups are skipped
}

TEST(Base64Text, RejectsTextThatIsNotBase64) {
    // Covers missing padding, a lone character whose 6 bits cannot fill a byte, data after
    // padding, and signs outside the standard alphabet, the URL variant's minus among them.
    for (const char* text : {"Zm9", "Zm9vY", "Zg=", "Z===", "Zg==Zg==", "Zm9v!", "Zm-v", "Zg=a", "=Zg="})
        EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
}

TEST(Base64Text, TheEncryptorGivesEmptyTextForEmptyOrInvalidInput) {
    EXPECT_EQ(Encryptor::EncryptBase64(""), "");
    EXPECT_EQ(Encryptor::DecryptBase64(""), "");
    // Invalid text and empty text give the same result here; a caller that must tell them apart
    // needs Base64::Decode and its optional.
    EXPECT_EQ(Encryptor::DecryptBase64("not base64"), "");
    EXPECT_EQ(Encryptor::DecryptBase64(Encryptor::EncryptBase64("Grüße, 世界")), "Grüße, 世界");
}

TEST(Base64Text, BytesThatAreNotUtf8DecodeToReplacementCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
    // A cut-off sequence is replaced once for its valid beginning, but a byte that can't continue
    // or start a sequence is replaced by itself. So e2 82 before x gives one mark, while the
    // surrogate ed a0 80 gives three, as a0 may not follow ed. The first literal is split because
    // b would otherwise be read as another hex digit of the escape.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\xff"
         "b",
         "a" + fffd + "b"},
        {"\xc3", fffd},  // cut-off sequence
        {"\xe2\x82"
         "x",
         fffd + "x"},                                     // one replacement for the valid prefix
        {"\xc0\xaf", fffd + fffd},                        // overlong form
        {"\xed\xa0\x80", fffd + fffd + fffd},             // surrogate
        {"\xf4\x90\x80\x80", fffd + fffd + fffd + fffd},  // above U+10FFFF
        {"\xe2\x82\xac\xf0\x9f\x98\x80", "\xe2\x82\xac\xf0\x9f\x98\x80"},  // valid three and four byte forms
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(Encryptor::DecryptBase64(Base64::Encode(bytes)), text);
}

TEST(QuitDateTime, MinutesFromYearOneReadAsIsoText) {
    // 1/1024 of a minute is 0.05859375 seconds, or 585937.5 ticks, which is cut to 585937.
    // Negative and NaN input falls back to the first moment, and too large a value stops at the
    // last tick of year 9999.
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0001-01-01T00:00:00"},
        {1440, "0001-01-02T00:00:00"},
        {0.5, "0001-01-01T00:00:30"},
        {1.0 / 1024, "0001-01-01T00:00:00.0585937"},  // fraction cut to whole 100 ns ticks
        {1064080799, "2024-02-29T23:59:00"},
        {-5, "0001-01-01T00:00:00"},
        {std::numeric_limits<double>::quiet_NaN(), "0001-01-01T00:00:00"},
        {1e30, "9999-12-31T23:59:59.9999999"},
    };
    for (const auto& [minutes, text] : cases)
        EXPECT_EQ(DateTime::FromMinutes(minutes).ToIsoString(), text) << minutes;
}

TEST(QuitDateTime, NowIsAPlausibleLocalTime) {
    const DateTime now = DateTime::Now();
    EXPECT_GT(now.TotalMinutes(), 1064080799.0);  // after 2024-02-29
    // Compares the first 16 characters, down to the minute. A double of this size moves in steps
    // of about 7 microseconds, so the last digits of the fraction need not survive the way through
    // minutes.
    EXPECT_EQ(DateTime::FromMinutes(now.TotalMinutes()).ToIsoString().substr(0, 16),
              now.ToIsoString().substr(0, 16));
}

}  // namespace
