// The progress file: its exact bytes, reading it back in any key order, the damaged files that must
// not stop the game, atomic saving, and the Base64 and date texts underneath.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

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

std::string SavedJson(const std::filesystem::path& folder) {
    const std::string text = TempFolder::Read(PlayerProgressHelper::SaveFilePath(folder));
    const auto decoded = Base64::Decode(text);
    return decoded ? *decoded : "<not Base64: " + text + ">";
}

std::unique_ptr<PlayerProgress> Read(const TempFolder& folder) {
    return PlayerProgressHelper::ReadPlayerProgress<PlayerProgress>(folder.path());
}

void ExpectNewPlayer(const PlayerProgress& p) {
    EXPECT_EQ(p.Level.Value(), 0);
    EXPECT_EQ(p.Coins.Value(), 0);
    EXPECT_EQ(p.HammerBoostersCount.Value(), 3);
    EXPECT_EQ(p.ReshuffleBoostersCount.Value(), 3);
    EXPECT_TRUE(p.musicOn && p.sfxOn && p.hapticOn);
    EXPECT_EQ(p.appQuitTime, 0.0);
    EXPECT_EQ(p.appQuitDateTime.ToIsoString(), "0001-01-01T00:00:00");
}

// Collects the error entries of the engine log while alive.
class ErrorLog {
public:
    ErrorLog()
        : subscription(Engine::Debug::LogMessageReceived().Subscribe(
              [this](const std::string& text, const std::string&, Engine::LogType type) {
                  if (type == Engine::LogType::Error) errors.push_back(text);
              })) {
        Engine::Debug::SetStderrEnabled(false);
    }
    ~ErrorLog() { Engine::Debug::SetStderrEnabled(true); }
    std::vector<std::string> errors;

private:
    Engine::LogSubscription subscription;
};

TEST(ProgressFile, AFirstStartCreatesTheNewPlayersFileAtOnce) {
    TempFolder folder;
    const auto progress = Read(folder);
    ExpectNewPlayer(*progress);
    EXPECT_EQ(TempFolder::Read(folder.path() / "vornpp"), NewPlayerFile);
}

TEST(ProgressFile, ASavedChangeIsWrittenByteForByte) {
    TempFolder folder;
    auto progress = Read(folder);
    progress->Level.SetValue(1);
    progress->Coins.SetValue(50);
    progress->HammerBoostersCount.SetValue(2);
    progress->musicOn = false;
    progress->appQuitTime = 1064739390.5;
    PlayerProgressHelper::SavePlayerProgress(progress.get(), folder.path());
    EXPECT_EQ(SavedJson(folder.path()), ChangedJson);
    EXPECT_EQ(TempFolder::Read(folder.path() / "vornpp"), Base64::Encode(ChangedJson));

    const auto again = Read(folder);
    EXPECT_EQ(again->Level.Value(), 1);
    EXPECT_EQ(again->Coins.Value(), 50);
    EXPECT_EQ(again->HammerBoostersCount.Value(), 2);
    EXPECT_FALSE(again->musicOn);
    EXPECT_EQ(again->appQuitTime, 1064739390.5);
    EXPECT_EQ(again->appQuitDateTime.ToIsoString(), "2025-06-01T08:30:30");
}

// Another decoder must read the file: standard Base64, one line, compact UTF-8 JSON in key order.
TEST(ProgressFile, AnIndependentDecoderReadsTheSavedFile) {
    TempFolder folder;
    auto progress = Read(folder);
    progress->Level.SetValue(1);
    progress->Coins.SetValue(50);
    progress->HammerBoostersCount.SetValue(2);
    progress->musicOn = false;
    progress->appQuitTime = 1064739390.5;
    PlayerProgressHelper::SavePlayerProgress(progress.get(), folder.path());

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
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        output.append(buffer.data(), n);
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
        EXPECT_EQ(p->appQuitDateTime, DateTime::FromMinutes(c.quitTime)) << c.json;
        // A readable file is left as it is.
        EXPECT_EQ(TempFolder::Read(folder.path() / "vornpp"), Base64::Encode(c.json));
    }
}

TEST(ProgressFile, AMissingEmptyOrNonBase64FileStartsANewPlayerAndIsReplaced) {
    for (const std::string content : {"", "this is not base64!", "e30", "====", "\xff\xfe garbage"}) {
        TempFolder folder;
        folder.Write("vornpp", content);
        ErrorLog log;
        ExpectNewPlayer(*Read(folder));
        EXPECT_EQ(TempFolder::Read(folder.path() / "vornpp"), NewPlayerFile) << content;
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "vornpp.bad-1")) << content;
        EXPECT_TRUE(log.errors.empty()) << content;
    }
}

// A file that decodes but holds no progress is kept beside the new one, never lost.
TEST(ProgressFile, AnUnreadableDecodedFileIsKeptAsABackupAndANewPlayerStarts) {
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
    };
    for (const std::string& json : unreadable) {
        TempFolder folder;
        const std::string content = Base64::Encode(json);
        folder.Write("vornpp", content);
        ErrorLog log;
        ExpectNewPlayer(*Read(folder));
        EXPECT_EQ(TempFolder::Read(folder.path() / "vornpp"), NewPlayerFile) << json;
        EXPECT_EQ(TempFolder::Read(folder.path() / "vornpp.bad-1"), content) << json;
        ASSERT_EQ(log.errors.size(), 1u) << json;
        EXPECT_NE(log.errors[0].find((folder.path() / "vornpp.bad-1").string()), std::string::npos)
            << log.errors[0];
    }
}

TEST(ProgressFile, BackupsAreNumberedAndNeverOverwritten) {
    TempFolder folder;
    ErrorLog log;
    folder.Write("vornpp.bad-1", "older backup");
    for (const char* json : {"null", R"({"Coins":"lots"})"}) {
        folder.Write("vornpp", Base64::Encode(json));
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
    PlayerProgressHelper::SavePlayerProgress<PlayerProgress>(nullptr, folder.path());
    EXPECT_EQ(TempFolder::Read(folder.path() / "vornpp"), "untouched");
}

TEST(ProgressFile, AFailedSaveLeavesThePreviousFileWhole) {
    TempFolder folder;
    const auto progress = Read(folder);
    progress->Coins.SetValue(999);
    // The temporary file's place is taken by a folder, so the new file cannot be written.
    std::filesystem::create_directories(folder.path() / "vornpp.tmp" / "blocked");
    EXPECT_ANY_THROW(PlayerProgressHelper::SavePlayerProgress(progress.get(), folder.path()));
    EXPECT_EQ(TempFolder::Read(folder.path() / "vornpp"), NewPlayerFile);

    std::filesystem::remove_all(folder.path() / "vornpp.tmp");
    PlayerProgressHelper::SavePlayerProgress(progress.get(), folder.path());
    EXPECT_EQ(Read(folder)->Coins.Value(), 999);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "vornpp.tmp"));
}

TEST(ProgressFile, SavingCreatesAMissingDataFolder) {
    TempFolder folder;
    const auto nested = folder.path() / "not" / "yet";
    const PlayerProgress progress;
    PlayerProgressHelper::SavePlayerProgress(&progress, nested);
    EXPECT_EQ(TempFolder::Read(nested / "vornpp"), NewPlayerFile);
}

struct Base64Case {
    std::string bytes;
    std::string text;
};

TEST(Base64Text, EncodesAndDecodesTheStandardVectors) {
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
    for (const char* text : {"Zm9", "Zm9vY", "Zg=", "Z===", "Zg==Zg==", "Zm9v!", "Zm-v", "Zg=a", "=Zg="})
        EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
}

TEST(Base64Text, TheEncryptorGivesEmptyTextForEmptyOrInvalidInput) {
    EXPECT_EQ(Encryptor::EncryptBase64(""), "");
    EXPECT_EQ(Encryptor::DecryptBase64(""), "");
    EXPECT_EQ(Encryptor::DecryptBase64("not base64"), "");
    EXPECT_EQ(Encryptor::DecryptBase64(Encryptor::EncryptBase64("Grüße, 世界")), "Grüße, 世界");
}

TEST(Base64Text, BytesThatAreNotUtf8DecodeToReplacementCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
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
    EXPECT_EQ(DateTime::FromMinutes(now.TotalMinutes()).ToIsoString().substr(0, 16),
              now.ToIsoString().substr(0, 16));
}

}  // namespace
