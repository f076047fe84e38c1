// A level file's text: the loader accepts it or throws ConfigurationError; a level it accepts is
// built into the real game's board and dock (as the level lifecycle builds it), within the bounds
// the loader promises: every cell can be built (a digit past the level's colours draws a random
// one) and no stack, on the board or in the dock, is taller than LevelSO::MaxStackBlocks.
#include "configuration/ConfigurationError.h"
#include "configuration/JsonField.h"
#include "configuration/LevelSO.h"
#include "fuzz/FuzzInput.h"
#include "game/board/LayoutCell.h"
#include "game/sim/ScenarioRunner.h"

namespace {

void ExpectWithinBounds(const nlohmann::ordered_json& stacks) {
    for (const auto& stack : stacks)
        if (stack.is_array()) STACKFOLD_FUZZ_EXPECT(stack.size() <= Stackfold::LevelSO::MaxStackBlocks);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Stackfold::Fuzz::QuietLog();
    const std::string text = Stackfold::Fuzz::Text(data, size);
    std::optional<Stackfold::LevelSO> level;
    try {
        level = Stackfold::LevelSO::FromJsonText(text, "fuzz.json");
    } catch (const Stackfold::ConfigurationError&) {
        return 0;
    }
    const glm::ivec2 size2 = level->LevelGrid.GridSize();
    for (int x = 0; x < size2.x; ++x)
        for (int y = 0; y < size2.y; ++y) {
            const std::string& cell = level->LevelGrid(x, y);
            if (cell.empty()) continue;  // a hole
            for (int digit : Stackfold::LayoutCell::Parse(cell).ColorDigits)
                STACKFOLD_FUZZ_EXPECT(digit >= 1);
        }

    // The board and the first dock, built by the game from the accepted file.
    const nlohmann::json scenario = {{"level", Stackfold::ParseJsonText(text, "fuzz.json")},
                                     {"progress", {{"Level", 1u}}},
                                     {"seed", 1u},
                                     {"actions", nlohmann::json::array()}};
    const nlohmann::ordered_json played = Stackfold::ScenarioRunner::Run(scenario);
    STACKFOLD_FUZZ_EXPECT(played["board"].size() == static_cast<std::size_t>(size2.x * size2.y));
    nlohmann::ordered_json stacks = nlohmann::ordered_json::array();
    for (const auto& node : played["board"]) stacks.push_back(node["stack"]);
    for (const auto& slot : played["dock"])
        if (slot.is_object()) stacks.push_back(slot["stack"]);
    ExpectWithinBounds(stacks);
    return 0;
}
