// Log capture: the log file's exact format, appending in place, restoring at start, the one
// manager that survives scene loads with its overlay button, the panel's sort orders and the
// shared text.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/Share.h"
#include "tests/vorn/config_gui/ConsoleFixture.h"
#include "vorn/config_gui/log/LogSection.h"
#include "vorn/config_gui/log/LogShareText.h"
#include "vorn/config_gui/log/SortType.h"

using namespace VornExtensions::ConfigGUI::Testing;
using namespace VornExtensions::ConfigGUI;
using Engine::LogType;

namespace {

// 2024-01-02 10:04:05 UTC, and its file time.
const std::chrono::system_clock::time_point Morning = std::chrono::sys_days{std::chrono::year{2024} / 1 / 2} +
                                                      std::chrono::hours(10) + std::chrono::minutes(4) +
                                                      std::chrono::seconds(5);

// Tests here take their dates from the clock member instead of the system time, so the exact bytes
// of the log file can be compared. A test moves time forward by adding to clock.
class LogCaptureTest : public ConsoleTest {
protected:
    // Now is replaced only after Create returns, so a date taken during Create does not come from
    // clock; tests that compare exact dates log their messages after this call. The lambda reads
    // clock through the fixture at each call, so a later change to clock shows in the next entry,
    // and the manager must not call Now once the fixture is gone.
    GUIConfigSceneManager* StartManager() {
        GUIConfigSceneManager* manager = GUIConfigSceneManager::Create();
        manager->Now = [this] { return clock; };
        return manager;
    }
    std::string LogFile() const { return ReadFile(Data("GUICONFIG_LOG")); }

    // Stands still unless a test advances it, so messages logged in a row carry the same date.
    std::chrono::system_clock::time_point clock = Morning;
};

// The inner braces build the date from a raw file time count. Small counts such as 5 or 20 are
// enough here, because only their order matters.
Log Entry(LogType type, std::int64_t time, std::string text = "") {
    return Log{{time}, type, std::move(text), ""};
}

// OrderLogIndices returns indices into logs and leaves the entries where they are, so each index
// is mapped back to its entry here.
std::vector<LogType> TypesOf(const std::vector<Log>& logs, int sortType) {
    std::vector<LogType> types;
    for (std::size_t index : OrderLogIndices(logs, sortType)) types.push_back(logs[index].LogType);
    return types;
}

}  // namespace

TEST_F(LogCaptureTest, FreshInstallStartsWithAnEmptyLogFile) {
    StartManager();
    // No message has been logged yet, so the start alone must have written this.
    EXPECT_EQ(LogFile(), R"({"Logs":[]})");
}

TEST_F(LogCaptureTest, ThreeMessagesAreStoredInCaptureOrderWithTheirTypes) {
    GUIConfigSceneManager* manager = StartManager();
    manager->HandleLog("Level 3 started", "", LogType::Log);
    // File time counts steps of 100 ns, so one second adds 10,000,000: the first entry has
    // 133486634450000000 and the next two share 133486634460000000.
    clock += std::chrono::seconds(1);
    manager->HandleLog("say \"hi\"\nbye", "", LogType::Warning);
    manager->HandleLog("std::out_of_range: vector", "Grid::At (stackfold)\nMove (stackfold)\n",
                       LogType::Exception);

    // The pieces join into one line without spaces between the fields. Inside the raw strings \"
    // and \n are two characters each, the JSON escapes, while the messages logged above hold a
    // real quote and a real line feed. The type is stored as its number: Warning 2, Log 3,
    // Exception 4.
    EXPECT_EQ(
        LogFile(),
        R"({"Logs":[)"
        R"({"Date":{"value":133486634450000000},"LogType":3,"LogString":"Level 3 started","StackTrace":""},)"
        R"({"Date":{"value":133486634460000000},"LogType":2,"LogString":"say \"hi\"\nbye","StackTrace":""},)"
        R"({"Date":{"value":133486634460000000},"LogType":4,"LogString":"std::out_of_range: vector",)"
        R"("StackTrace":"Grid::At (stackfold)\nMove (stackfold)\n"}]})");
}

TEST_F(LogCaptureTest, EngineLogMessagesAreCapturedAndTheFileStaysWhole) {
    GUIConfigSceneManager* manager = StartManager();
    for (int i = 0; i < 40; ++i) Engine::Debug::Log("message " + std::to_string(i));
    // The byte 0xff cannot occur in UTF-8. In the file it has to appear as U+FFFD, the three bytes
    // ef bf bd looked for below.
    Engine::Debug::LogError("bad \xff byte");

    ASSERT_EQ(manager->LOG().size(), 41u);
    EXPECT_EQ(manager->LOG()[0].LogString, "message 0");
    EXPECT_EQ(manager->LOG()[40].LogType, LogType::Error);
    EXPECT_EQ(LogFile(), manager->Save().ToJson()) << "appending in place gives the same file as a rewrite";
    EXPECT_NE(LogFile().find("bad \xef\xbf\xbd byte"), std::string::npos)
        << "invalid UTF-8 is replaced, not fatal";

    // Appending in place relies on the file being there. After the removal the next message has to
    // bring back the whole log, all 42 entries, and not a file with just the last one.
    std::filesystem::remove(Data("GUICONFIG_LOG"));
    Engine::Debug::Log("after the file was deleted");
    EXPECT_EQ(LogFile(), manager->Save().ToJson());
    EXPECT_TRUE(nlohmann::json::accept(LogFile()));
}

TEST_F(LogCaptureTest, StartRestoresTheEarlierLogAndKeepsAppendingToIt) {
    // The date 7 is far from anything the clock gives, so finding it again below shows that
    // restored entries keep their own date.
    WriteFile(Data("GUICONFIG_LOG"),
              R"({"Logs":[{"Date":{"value":7},"LogType":2,"LogString":"old","StackTrace":"t"}]})");
    GUIConfigSceneManager* manager = StartManager();
    manager->HandleLog("new", "", LogType::Log);
    ASSERT_EQ(manager->LOG().size(), 2u);
    EXPECT_EQ(manager->LOG()[0].LogString, "old");
    // The new entry goes behind a comma, before the closing brackets, and the restored entry keeps
    // its exact text.
    EXPECT_EQ(LogFile(),
              R"({"Logs":[{"Date":{"value":7},"LogType":2,"LogString":"old","StackTrace":"t"},)"
              R"({"Date":{"value":133486634450000000},"LogType":3,"LogString":"new","StackTrace":""}]})");
}

TEST_F(LogCaptureTest, EmptyFileBecomesAnEmptyLog) {
    WriteFile(Data("GUICONFIG_LOG"), "");
    GUIConfigSceneManager* manager = StartManager();
    // Empty text is not valid JSON, yet it counts as a log without entries: no warning is
    // captured, unlike for the broken file in the next test.
    EXPECT_TRUE(manager->LOG().empty());
    EXPECT_EQ(LogFile(), R"({"Logs":[]})");
}

TEST_F(LogCaptureTest, UnreadableFileIsKeptAsideAndTheLogStartsAfresh) {
    // The text stops in the middle of a key, as a write that was cut short would leave it.
    WriteFile(Data("GUICONFIG_LOG"), R"({"Logs":[{"Date":{"value":1},"LogTy)");
    GUIConfigSceneManager* manager = StartManager();
    EXPECT_EQ(ReadFile(Data("GUICONFIG_LOG.unreadable")), R"({"Logs":[{"Date":{"value":1},"LogTy)");
    ASSERT_EQ(manager->LOG().size(), 1u) << "the warning about it is the first captured entry";
    EXPECT_EQ(manager->LOG()[0].LogType, LogType::Warning);
    EXPECT_NE(manager->LOG()[0].LogString.find("could not be read"), std::string::npos);
}

TEST_F(LogCaptureTest, SecondManagerRemovesItselfAndTheOverlayFollowsTheActiveScene) {
    // Each load of this scene creates another manager, which is how the duplicate comes about
    // while the first one lives on.
    world.RegisterScene("Level", [] { GUIConfigSceneManager::Create(); });
    world.RegisterScene(GUIConfigSceneManager::SettingsScene, [] {});
    world.LoadScene("Main");
    GUIConfigSceneManager* first = StartManager();
    ASSERT_TRUE(first->overlayButton->activeSelf());

    world.LoadScene("Level");
    // The managers are counted after a step, so a removal that takes effect with the frame is done
    // by then.
    world.Step();
    EXPECT_EQ(world.FindObjectsOfType<GUIConfigSceneManager>().size(), 1u);
    EXPECT_EQ(GUIConfigSceneManager::Current(), first);
    Engine::Debug::Log("once");
    // The one entry is the message just logged, so neither the scene loads nor the removal of the
    // second manager logged anything.
    EXPECT_EQ(first->LOG().size(), 1u) << "the removed manager captured nothing";

    // The scene is checked after a step here, while the overlay button is checked straight after
    // LoadScene further down: it has to follow the active scene within that call.
    first->GoToSettings();
    world.Step();
    EXPECT_EQ(world.GetActiveScene().name, GUIConfigSceneManager::SettingsScene);
    EXPECT_FALSE(first->overlayButton->activeSelf());
    world.LoadScene("Main");
    EXPECT_TRUE(first->overlayButton->activeSelf());
}

TEST_F(LogCaptureTest, OverlayGearOpensTheConsole) {
    world.RegisterScene(GUIConfigSceneManager::SettingsScene, [] {});
    world.LoadScene("Main");
    GUIConfigSceneManager* manager = StartManager();
    auto buttons = manager->overlayButton->GetComponentsInChildren<Engine::UI::Button>();
    // Exactly one button lies below the overlay, so buttons[0] must be the gear.
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_GE(buttons[0]->rectTransform()->rect().width, 130.0f) << "a comfortable touch target";
    buttons[0]->onClick.Invoke();
    world.Step();
    EXPECT_EQ(world.GetActiveScene().name, GUIConfigSceneManager::SettingsScene);
}

TEST(LogOrder, SortsStablyByTimeOrType) {
    // Entries b and c share a time, and a and d share a type. These ties show whether a sort keeps
    // capture order among equals.
    const std::vector<Log> logs = {Entry(LogType::Log, 10, "a"), Entry(LogType::Warning, 20, "b"),
                                   Entry(LogType::Exception, 20, "c"), Entry(LogType::Log, 5, "d")};
    struct Case {
        int sort;
        std::string order;
    };
    // Sort 0 goes by rising time: d 5, a 10, then b and c at 20. Sort 1 goes by falling time and
    // gives bcad, not the plain reverse cbad, because b was captured before c. Sort 2 goes by
    // rising type number: b 2, a and d 3, c 4; a stays before d although d is earlier in time.
    // Sort 3 starts from the highest type. Values outside 0 to 3 give no indices at all.
    const Case cases[] = {{0, "dabc"}, {1, "bcad"}, {2, "badc"}, {3, "cadb"}, {4, ""}, {-1, ""}};
    for (const Case& c : cases) {
        std::string order;
        for (std::size_t index : OrderLogIndices(logs, c.sort)) order += logs[index].LogString;
        EXPECT_EQ(order, c.order) << "sort " << c.sort;
    }
    const std::vector<Log> three = {Entry(LogType::Log, 1), Entry(LogType::Warning, 2),
                                    Entry(LogType::Exception, 3)};
    // Log has the middle number, 3 between 2 and 4, so it stays in the middle in both directions
    // and only the ends change places.
    EXPECT_EQ(TypesOf(three, 2), (std::vector{LogType::Warning, LogType::Log, LogType::Exception}));
    EXPECT_EQ(TypesOf(three, 3), (std::vector{LogType::Exception, LogType::Log, LogType::Warning}));
}

TEST_F(LogCaptureTest, LogPanelListsTheEntriesInTheChosenOrder) {
    GUIConfigSceneManager* manager = StartManager();
    manager->HandleLog("first", "", LogType::Log);
    manager->HandleLog("second", "", LogType::Warning);
    manager->HandleLog("third", "trace", LogType::Exception);
    GUIConfig* console = BuildGUIConfiguratorSettingsScene(GUIConfigSetup{
        [] { return GUIConfigSO{}; }, [] { return std::vector<ConfigurationAsset>{}; }, &ProbeMarks()});

    // The rows are asked for again at each call, because after a sort the same row object may show
    // another entry.
    auto rows = [&] {
        std::vector<std::string> shown;
        for (const auto& [position, row] : console->logPanel->List()->ShownRows())
            shown.push_back(row->GetComponent<LogSection>()->title->text);
        return shown;
    };
    console->OpenConsole();
    EXPECT_TRUE(console->console->activeSelf());
    world.Step();
    EXPECT_EQ(rows(), (std::vector<std::string>{"Log", "Warning", "Exception"}));

    console->sortDropdown->SetValue(static_cast<int>(SortType::ByTypeDesc));
    // No step lies between SetValue and this check, so the new order has to reach the rows within
    // the call itself.
    EXPECT_EQ(rows(), (std::vector<std::string>{"Exception", "Log", "Warning"}));
    auto* exception = console->logPanel->List()->ShownRows().front().second->GetComponent<LogSection>();
    EXPECT_EQ(exception->stackTrace->text, "trace");
    EXPECT_EQ(exception->title->color, exception->exception);

    console->CloseConsole();
    EXPECT_FALSE(console->console->activeSelf());
}

TEST_F(LogCaptureTest, SharedTextListsEveryEntryInCaptureOrderInLocalTime) {
    const char* zone = std::getenv("TZ");
    // The zone is copied because the pointer from getenv may become invalid once setenv changes
    // the variable.
    const std::string previousZone = zone ? zone : "";
    // POSIX counts the offset westwards, so EST5 means UTC minus five hours and 10:04:05 becomes
    // 05:04:05. The variable belongs to the whole process. Only EXPECT checks may stand between
    // here and the restoring below, since a failed ASSERT would return early and leave this zone
    // to later tests.
    setenv("TZ", "EST5", 1);  // five hours behind UTC, no summer time

    GUIConfigSceneManager* manager = StartManager();
    manager->HandleLog("saved", "", LogType::Log);
    manager->HandleLog("slow frame", "", LogType::Warning);
    manager->HandleLog("boom", "at A\nat B", LogType::Exception);
    manager->HandleLog("assert", "", LogType::Assert);
    GUIConfig* console = BuildGUIConfiguratorSettingsScene(GUIConfigSetup{
        [] { return GUIConfigSO{}; }, [] { return std::vector<ConfigurationAsset>{}; }, &ProbeMarks()});
    console->sortDropdown->SetValue(static_cast<int>(SortType::Descending));
    console->ShareLog();

    // The spacing is part of the format and differs by type: a space follows the colon for Log and
    // Assert, none for Warning and Exception. A trace starts on a new line after one space, and
    // its own line breaks are kept. Each entry begins with a line feed, so the text does too.
    EXPECT_EQ(Engine::Share::LastSharedText(),
              "\n[Log (2024-01-02 05:04:05)]: saved"
              "\n[Warning (2024-01-02 05:04:05)]:slow frame"
              "\n[Exception (2024-01-02 05:04:05)]:boom\n at A\nat B"
              "\n[Assert (2024-01-02 05:04:05)]: assert");

    // A variable that was not set has to be removed again, because an empty TZ does not mean the
    // same as none.
    if (zone)
        setenv("TZ", previousZone.c_str(), 1);
    else
        unsetenv("TZ");
}

namespace {

// Date and message both carry the number, so a test can tell which entries survived: entry 7 has
// the date 1007 and the text "message 7".
std::string EntryJson(int i) {
    return R"({"Date":{"value":)" + std::to_string(1000 + i) + R"(},"LogType":3,"LogString":"message )" +
           std::to_string(i) + R"(","StackTrace":""})";
}

// The comma goes before each entry but the first, so a count of 0 still gives a valid empty log.
std::string LogOf(int first, int count) {
    std::string text = R"({"Logs":[)";
    for (int i = first; i < first + count; ++i) text += (i > first ? "," : "") + EntryJson(i);
    return text + "]}";
}

}  // namespace

TEST_F(LogCaptureTest, AStartLeavesAReadableLogFileUntouched) {
    WriteFile(Data("GUICONFIG_LOG"), LogOf(0, 3));
    // A day in the past is far enough that a rewrite at start would show as a new time, however
    // coarse the file system's times are.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(Data("GUICONFIG_LOG"), old);
    GUIConfigSceneManager* manager = StartManager();
    EXPECT_EQ(manager->LOG().size(), 3u);
    EXPECT_EQ(std::filesystem::last_write_time(Data("GUICONFIG_LOG")), old) << "not rewritten at start";
    manager->HandleLog("next", "", LogType::Log);
    EXPECT_EQ(LogFile(), manager->Save().ToJson());
}

// The log keeps the newest entries within its bounds and drops the oldest in one step, whether it
// grows past them while running or a start finds a file beyond them.
struct BoundCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    int entriesInFile;
    // With 0 the manager has to trim the log at start, without a message to set it off.
    int messagesAfterStart;
};

class LogBounds : public LogCaptureTest, public testing::WithParamInterface<BoundCase> {};

TEST_P(LogBounds, OldestEntriesAreDroppedAndTheFileStaysAWholeLog) {
    const int inFile = GetParam().entriesInFile;
    // Numbering from 0 makes an entry's number its position in the file, which the last check
    // relies on.
    WriteFile(Data("GUICONFIG_LOG"), LogOf(0, inFile));
    GUIConfigSceneManager* manager = StartManager();
    for (int i = 0; i < GetParam().messagesAfterStart; ++i) manager->HandleLog("late", "", LogType::Log);

    const auto& logs = manager->LOG();
    ASSERT_FALSE(logs.empty());
    EXPECT_LE(logs.size(), LogSave::MaxEntries);
    EXPECT_LT(logs.size(), static_cast<size_t>(inFile + GetParam().messagesAfterStart))
        << "something was dropped";
    EXPECT_LE(std::filesystem::file_size(Data("GUICONFIG_LOG")), LogSave::MaxBytes);
    EXPECT_EQ(LogFile(), manager->Save().ToJson());
    if (GetParam().messagesAfterStart > 0) {
        EXPECT_EQ(logs.back().LogString, "late");
    } else {
        EXPECT_EQ(logs.back().LogString, "message " + std::to_string(inFile - 1)) << "the newest entry stays";
        // If n entries remain, the first must be number inFile - n. With 20000 in the file and,
        // say, 15000 left, that is entry 5000 with the date 6000. A gap in the run would leave an
        // older entry in front.
        EXPECT_EQ(logs.front().Date.value, 1000 + inFile - static_cast<int>(logs.size()))
            << "a contiguous run of the newest entries";
    }
}

// The first case starts exactly at the entry bound and passes it by one message. The last one
// holds entries of about 80 bytes each, some 1.6 MB in all.
INSTANTIATE_TEST_SUITE_P(
    LogCapture, LogBounds,
    testing::Values(BoundCase{"GrowsPastTheEntryBound", static_cast<int>(LogSave::MaxEntries), 1},
                    BoundCase{"StartFindsTooManyEntries", static_cast<int>(LogSave::MaxEntries) + 10, 0},
                    BoundCase{"StartFindsTooManyBytes", 20000, 0}),
    [](const testing::TestParamInfo<BoundCase>& info) { return info.param.name; });

// A log file written elsewhere may hold entries without a date, or dates no clock can show.
TEST_F(LogCaptureTest, EntriesWithoutADateOrWithFarDatesAreKeptAndShown) {
    WriteFile(Data("GUICONFIG_LOG"),
              R"({"Logs":[{"LogString":"no date"},)"
              R"({"Date":{"value":9223372036854775807},"LogString":"far future"},)"
              R"({"Date":{"value":-9223372036854775807},"LogString":"far past"},)"
              R"({"Date":{"value":133486634450000000},"LogType":99,"LogString":"odd type"}]})");
    setenv("TZ", "UTC0", 1);
    GUIConfigSceneManager* manager = StartManager();
    ASSERT_EQ(manager->LOG().size(), 4u);
    // A missing date reads as 0, and file time counts from the start of 1601 in UTC. The zone set
    // above keeps the local text at midnight.
    EXPECT_EQ(manager->LOG()[0].Date.ToLocalText(), "1601-01-01 00:00:00");
    EXPECT_EQ(manager->LOG()[1].Date.ToLocalText(), "?");
    EXPECT_EQ(manager->LOG()[2].Date.ToLocalText(), "?");
    // These counts lie beyond what the clock can hold, so ToTime stops at the nearest limit
    // instead of overflowing, and the text becomes a question mark.
    EXPECT_EQ(manager->LOG()[1].Date.ToTime(), std::chrono::system_clock::time_point::max());
    EXPECT_EQ(manager->LOG()[2].Date.ToTime(), std::chrono::system_clock::time_point::min());
    // The number 99 names no type, so the entry is restored as a plain Log and keeps its message
    // and date.
    EXPECT_EQ(manager->LOG()[3].LogType, LogType::Log);
    EXPECT_EQ(manager->LOG()[3].Date.ToLocalText(), "2024-01-02 10:04:05");
    unsetenv("TZ");
}
