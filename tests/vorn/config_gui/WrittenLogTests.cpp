// The written-form reader of the log file: what LogSave writes it reads to the same entries as the
// JSON parser, with each entry's end; every other spelling of a log it leaves to that parser, so
// LogSave::Parse reads it as before.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>

#include "tests/common/TempFolder.h"
#include "vorn/config_gui/log/LogSave.h"
#include "vorn/config_gui/log/WrittenLog.h"

using namespace VornExtensions::ConfigGUI;
using Engine::LogType;

namespace {

std::string Written(std::vector<Log> logs) {
    LogSave save("unused");
    save.Logs = std::move(logs);
    return save.ToJson();
}

std::string AllControlCharacters() {
    std::string text;
    for (int c = 0; c < 0x20; ++c) text += static_cast<char>(c);
    return text + "\x7f";
}

struct WrittenCase {
    const char* name;
    std::vector<Log> logs;
};

class WrittenForm : public testing::TestWithParam<WrittenCase> {};

TEST_P(WrittenForm, ReadsAsTheJsonParserDoesWithEachEntrysEnd) {
    const std::string text = Written(GetParam().logs);
    const std::optional<WrittenLog> written = ReadWrittenLog(text);
    ASSERT_TRUE(written) << text;
    const std::optional<std::vector<Log>> parsed = LogSave::ParseAnyJson(text);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(written->logs == *parsed);
    ASSERT_EQ(written->ends.size(), written->logs.size());
    for (std::size_t i = 0; i < written->ends.size(); ++i) {
        EXPECT_EQ(text[written->ends[i] - 1], '}');
        EXPECT_EQ(text[written->ends[i]], i + 1 < written->ends.size() ? ',' : ']');
    }
}

INSTANTIATE_TEST_SUITE_P(
    LogFile, WrittenForm,
    testing::Values(
        WrittenCase{"Empty", {}},
        WrittenCase{"Plain",
                    {{{133486634450000000}, LogType::Log, "Level 3 started", ""},
                     {{7}, LogType::Exception, "boom", "Grid::At (stackfold)\nMove (stackfold)\n"}}},
        WrittenCase{"QuotesBackslashesAndEveryControlCharacter",
                    {{{1}, LogType::Warning, "say \"hi\" \\ back/slash", AllControlCharacters()}}},
        WrittenCase{"Utf8OfEveryLength",
                    {{{2}, LogType::Error, "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2", ""}}},
        WrittenCase{"BrokenUtf8IsWrittenAsReplacements",
                    {{{3}, LogType::Log, "bad \xff\xc3 byte", "\xed\xa0\x80"}}},
        WrittenCase{"ExtremeDatesAndAnUnknownType",
                    {{{std::numeric_limits<std::int64_t>::min()}, LogType::Assert, "", ""},
                     {{std::numeric_limits<std::int64_t>::max()}, static_cast<LogType>(9), "", ""},
                     {{-5}, LogType::Log, "", ""},
                     {{0}, LogType::Log, "", ""}}}),
    [](const testing::TestParamInfo<WrittenCase>& info) { return info.param.name; });

struct OtherCase {
    const char* name;
    std::string text;
};

class OtherSpelling : public testing::TestWithParam<OtherCase> {};

// Not the serializer's output: the reader declines, and Parse gives the JSON parser's answer.
TEST_P(OtherSpelling, IsLeftToTheJsonParser) {
    const std::string& text = GetParam().text;
    EXPECT_FALSE(ReadWrittenLog(text)) << text;
    const std::optional<std::vector<Log>> parsed = LogSave::Parse(text);
    const std::optional<std::vector<Log>> reference = LogSave::ParseAnyJson(text);
    ASSERT_EQ(parsed.has_value(), reference.has_value());
    if (parsed) {
        EXPECT_TRUE(*parsed == *reference);
    }
}

const std::string Head = R"({"Logs":[{"Date":{"value":1},"LogType":3,"LogString":)";

INSTANTIATE_TEST_SUITE_P(
    LogFile, OtherSpelling,
    testing::Values(
        OtherCase{"Spaces",
                  R"({"Logs": [{"Date":{"value":1},"LogType":3,"LogString":"a","StackTrace":""}]})"},
        OtherCase{"MembersInAnotherOrder", R"({"Logs":[{"LogType":3,"Date":{"value":1},"LogString":"a"}]})"},
        OtherCase{"AMemberMissing", R"({"Logs":[{"Date":{"value":1},"LogType":3,"LogString":"a"}]})"},
        OtherCase{"AnotherTopMember", R"({"Logs":[],"Version":2})"}, OtherCase{"NoLogsAtAll", R"({})"},
        OtherCase{"ANewLineAtTheEnd", "{\"Logs\":[]}\n"},
        OtherCase{"EscapedSlash", Head + R"("a\/b","StackTrace":""}]})"},
        OtherCase{"EscapedLetter", Head + R"("\u0041","StackTrace":""}]})"},
        OtherCase{"UpperCaseHex", Head + R"("\u001F","StackTrace":""}]})"},
        OtherCase{"LongFormOfANewLine", Head + R"("\u000a","StackTrace":""}]})"},
        OtherCase{"EscapedSurrogatePair", Head + R"("\ud83c\udfb2","StackTrace":""}]})"},
        OtherCase{"RawControlCharacter", Head + "\"a\tb\",\"StackTrace\":\"\"}]}"},
        OtherCase{"OverlongUtf8", Head + "\"\xc0\x80\",\"StackTrace\":\"\"}]}"},
        OtherCase{"Utf8Surrogate", Head + "\"\xed\xa0\x80\",\"StackTrace\":\"\"}]}"},
        OtherCase{"LeadingZero",
                  R"({"Logs":[{"Date":{"value":07},"LogType":3,"LogString":"","StackTrace":""}]})"},
        OtherCase{"NegativeZero",
                  R"({"Logs":[{"Date":{"value":-0},"LogType":3,"LogString":"","StackTrace":""}]})"},
        OtherCase{
            "BeyondSixtyFourBits",
            R"({"Logs":[{"Date":{"value":9223372036854775808},"LogType":3,"LogString":"","StackTrace":""}]})"},
        OtherCase{"Exponent",
                  R"({"Logs":[{"Date":{"value":1e3},"LogType":3,"LogString":"","StackTrace":""}]})"},
        OtherCase{"CutShort", Head + R"("a","StackTr)"},
        OtherCase{"TrailingComma",
                  R"({"Logs":[{"Date":{"value":1},"LogType":3,"LogString":"","StackTrace":""},]})"}),
    [](const testing::TestParamInfo<OtherCase>& info) { return info.param.name; });

// A start that finds a file beyond the bounds keeps the same newest entries, and writes the same
// file, whether it reads the written form or a spelling only the JSON parser reads. With short
// entries the entry bound decides what is kept; with long ones, or long newest ones in a file read
// whole, the byte bound.
TEST(LogFileBeyondTheBounds, KeepsTheSameEntriesWhateverTheSpelling) {
    struct Case {
        int entries;
        int longFrom;  // the entries from here on carry `padding` in their text
        std::size_t padding;
    };
    const int many = static_cast<int>(LogSave::MaxEntries) + 10;
    for (const Case c : {Case{many, many, 0}, Case{20000, 0, 300}, Case{many, 4000, 500}}) {
        auto text = [&](int i) {
            return "message " + std::to_string(i) + std::string(i >= c.longFrom ? c.padding : 0, 'x');
        };
        std::vector<std::vector<Log>> kept;
        std::vector<std::string> files;
        for (const char* separator : {",", ", "}) {
            TempFolder folder;
            {
                std::ofstream out(folder.path() / LogSave::fileName, std::ios::binary);
                out << R"({"Logs":[)";
                for (int i = 0; i < c.entries; ++i)
                    out << (i > 0 ? separator : "") << R"({"Date":{"value":)" << 1000 + i
                        << R"(},"LogType":3,"LogString":")" << text(i) << R"(","StackTrace":""})";
                out << "]}";
            }
            LogSave save(folder.path());
            EXPECT_EQ(save.Restore(), "");
            save.SaveIfNeeded();
            kept.push_back(save.Logs);
            std::ifstream in(folder.path() / LogSave::fileName, std::ios::binary);
            files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            EXPECT_EQ(files.back(), save.ToJson()) << "the file holds the entries kept";
        }
        ASSERT_FALSE(kept[0].empty());
        EXPECT_LE(kept[0].size(), LogSave::KeptEntries);
        EXPECT_LE(files[0].size(), LogSave::KeptBytes + 11);
        EXPECT_EQ(kept[0].back().LogString, text(c.entries - 1)) << "the newest stays";
        EXPECT_TRUE(kept[0] == kept[1])
            << c.entries << " entries, kept " << kept[0].size() << " and " << kept[1].size();
        EXPECT_EQ(files[0], files[1]);
    }
}

}  // namespace
