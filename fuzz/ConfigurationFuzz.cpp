// A configuration asset's file: the first byte picks one of the five assets, the rest is its text.
// The loader accepts it or throws ConfigurationError, nothing else; level lists it accepts have a
// level for every progress number, as the level lifecycle asks.
#include <memory>

#include "configuration/AssetsConfiguration.h"
#include "configuration/AssetsPath.h"
#include "configuration/AudioConfiguration.h"
#include "configuration/EditorConfiguration.h"
#include "configuration/GameplayConfiguration.h"
#include "configuration/JsonField.h"
#include "configuration/LevelsConfiguration.h"
#include "fuzz/FuzzInput.h"

namespace {
// The modulo lets any byte choose an asset: 7 gives 2, LevelsConfiguration. Remainder 4 lands in
// default, so every path returns. Changing the modulus or the case order changes which asset a
// stored input exercises.
std::unique_ptr<Stackfold::Configuration> MakeAsset(std::uint8_t pick) {
    switch (pick % 5) {
        case 0:
            return std::make_unique<Stackfold::GameplayConfiguration>();
        case 1:
            return std::make_unique<Stackfold::AssetsConfiguration>();
        case 2:
            return std::make_unique<Stackfold::LevelsConfiguration>();
        case 3:
            return std::make_unique<Stackfold::AudioConfiguration>();
        default:
            return std::make_unique<Stackfold::EditorConfiguration>();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Stackfold::Fuzz::QuietLog();
    if (size == 0) return 0;
    const std::unique_ptr<Stackfold::Configuration> asset = MakeAsset(data[0]);
    const std::string text = Stackfold::Fuzz::Text(data + 1, size - 1);
    try {
        const nlohmann::json json = Stackfold::ParseJsonText(text, "fuzz.json");
        asset->ReadJson(Stackfold::JsonField(json, "fuzz.json"), Stackfold::AssetsPath());
    } catch (const Stackfold::ConfigurationError&) {
        return 0;
    }
    if (const auto* levels = dynamic_cast<const Stackfold::LevelsConfiguration*>(asset.get()))
        for (const int progress : {0, 1, 7, 1000, 2147483647})
            for (const bool skipTutorials : {false, true})
                STACKFOLD_FUZZ_EXPECT(levels->GetRepeatingLevel(progress, skipTutorials) != nullptr);
    return 0;
}
