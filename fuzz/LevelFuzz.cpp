// A level file's text: the loader accepts it or throws ConfigurationError; every cell of a level it
// accepts can be built by the board (a digit past the level's colours draws a random one).
#include "configuration/ConfigurationError.h"
#include "configuration/LevelSO.h"
#include "fuzz/FuzzInput.h"
#include "game/board/LayoutCell.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Stackfold::Fuzz::QuietLog();
    std::optional<Stackfold::LevelSO> level;
    try {
        level = Stackfold::LevelSO::FromJsonText(Stackfold::Fuzz::Text(data, size), "fuzz.json");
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
    return 0;
}
