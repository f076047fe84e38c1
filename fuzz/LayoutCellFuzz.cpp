// One layout cell text: the level loader's check and the board's parser agree on what is valid.
#include "configuration/LevelSO.h"
#include "fuzz/FuzzInput.h"
#include "game/board/LayoutCell.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Stackfold::Fuzz::QuietLog();
    const std::string cell = Stackfold::Fuzz::Text(data, size);
    const bool loaderAccepts = Stackfold::LevelSO::CellProblem(cell).empty();
    bool boardBuilds = true;
    try {
        Stackfold::LayoutCell::Parse(cell);
    } catch (const Stackfold::LayoutCellError&) {
        boardBuilds = false;
    }
    STACKFOLD_FUZZ_EXPECT(!loaderAccepts || boardBuilds);
    return 0;
}
