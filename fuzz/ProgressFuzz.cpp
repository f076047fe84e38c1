// The progress file's text: whatever it holds, decoding gives a record or a reason, never a crash;
// a record that is accepted saves to a text that decodes to the same record.
#include "fuzz/FuzzInput.h"
#include "utility/PlayerProgressHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Utility::PlayerProgress;
    using Utility::PlayerProgressHelper;
    Stackfold::Fuzz::QuietLog();
    std::string problem;
    const auto record =
        PlayerProgressHelper::Decode<PlayerProgress>(Stackfold::Fuzz::Text(data, size), problem);
    if (!record) {
        STACKFOLD_FUZZ_EXPECT(!problem.empty());
        return 0;
    }
    STACKFOLD_FUZZ_EXPECT(record->Level.Value() >= 0);
    const std::string saved = Utility::Encryptor::EncryptBase64(record->ToJson().dump());
    const auto again = PlayerProgressHelper::Decode<PlayerProgress>(saved, problem);
    STACKFOLD_FUZZ_EXPECT(again != nullptr);
    STACKFOLD_FUZZ_EXPECT(again->ToJson() == record->ToJson());
    return 0;
}
