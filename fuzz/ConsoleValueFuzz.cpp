// A console value file: every record type reads it or refuses it; a record read writes back to a
// text that reads to the same record; a marked variable's value passes or fails the loader's
// checks with ConfigurationError.
#include <any>

#include "configuration/ConfigurationError.h"
#include "configuration/GameplayConfiguration.h"
#include "fuzz/FuzzInput.h"
#include "game/installers/ConfigurationMarks.h"
#include "vorn/config_gui/GUISerializableRegistry.h"
#include "vorn/config_gui/SaveExists.h"
#include "vorn/config_gui/ValueRecords.h"

namespace {

using namespace VornExtensions::ConfigGUI;

template <class Record>
void RoundTrip(const std::string& text) {
    const std::optional<Record> record = RecordFromJson<Record>(text);
    if (!record) return;
    const std::optional<Record> again = RecordFromJson<Record>(RecordToJson(*record));
    STACKFOLD_FUZZ_EXPECT(again.has_value());
    STACKFOLD_FUZZ_EXPECT(RecordToJson(*again) == RecordToJson(*record));
}

// The value the record holds, offered to every marked variable of its type.
template <class Record>
void CheckMarked(const std::string& text) {
    const std::optional<Record> record = RecordFromJson<Record>(text);
    if (!record) return;
    static const Stackfold::GameplayConfiguration gameplay;
    for (const MarkedField& field : Stackfold::ConfigurationMarks::Registry().FieldsOf(gameplay)) {
        if (!field.Check || field.Type != FieldType::Of<decltype(record->value)>()) continue;
        try {
            field.Check(gameplay, std::any(record->value), "fuzz");
        } catch (const Stackfold::ConfigurationError&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Stackfold::Fuzz::QuietLog();
    const std::string text = Stackfold::Fuzz::Text(data, size);
    RoundTrip<BoolSerialize>(text);
    RoundTrip<IntSerialize>(text);
    RoundTrip<FloatSerialize>(text);
    RoundTrip<StringSerialize>(text);
    RoundTrip<Vector2Serialize>(text);
    RoundTrip<Vector2IntSerialize>(text);
    RoundTrip<Vector3Serialize>(text);
    RoundTrip<Vector3IntSerialize>(text);
    CheckMarked<BoolSerialize>(text);
    CheckMarked<IntSerialize>(text);
    CheckMarked<FloatSerialize>(text);
    if (const auto flag = SaveExists::FromJson(text))
        STACKFOLD_FUZZ_EXPECT(SaveExists::FromJson(flag->ToJson()));
    return 0;
}
