// The captured log file: it reads as entries or as "not a log"; whatever the entries hold (no date,
// dates far in the past or future, unknown types, broken UTF-8) they show, share and write back.
// A text the written-form reader takes reads the same through the JSON parser, and what is written
// back is always in the written form.
#include "fuzz/FuzzInput.h"
#include "vorn/config_gui/log/LogSave.h"
#include "vorn/config_gui/log/LogShareText.h"
#include "vorn/config_gui/log/WrittenLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace VornExtensions::ConfigGUI;
    Stackfold::Fuzz::QuietLog();
    const std::string text = Stackfold::Fuzz::Text(data, size);
    const std::optional<std::vector<Log>> logs = LogSave::Parse(text);
    if (const std::optional<WrittenLog> written = ReadWrittenLog(text)) {
        const std::optional<std::vector<Log>> parsed = LogSave::ParseAnyJson(text);
        STACKFOLD_FUZZ_EXPECT(parsed && *parsed == written->logs);
    }
    if (!logs) return 0;
    std::string file = "{\"Logs\":[";
    for (const Log& log : *logs) {
        (void)log.Date.ToTime();
        STACKFOLD_FUZZ_EXPECT(!log.Date.ToLocalText().empty());
        if (&log != &logs->front()) file += ',';
        file += log.ToJson();
    }
    file += "]}";
    (void)BuildShareText(*logs);
    const std::optional<std::vector<Log>> again = LogSave::Parse(file);
    STACKFOLD_FUZZ_EXPECT(again && again->size() == logs->size());
    const std::optional<WrittenLog> rewritten = ReadWrittenLog(file);
    STACKFOLD_FUZZ_EXPECT(rewritten && rewritten->logs == *again);
    return 0;
}
