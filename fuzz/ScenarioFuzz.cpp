// A scenario for stackfold-sim: it plays, or it is refused with ScenarioError (exit code 2).
// Anything else escaping is a fault of the game or the runner.
#include "fuzz/FuzzInput.h"
#include "game/sim/ScenarioRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Stackfold::Fuzz::QuietLog();
    // A scenario plays in whole seconds of game time; long inputs only make each run slower.
    if (size > 4096) return 0;
    try {
        Stackfold::ScenarioRunner::RunText(Stackfold::Fuzz::Text(data, size));
    } catch (const Stackfold::ScenarioError&) {
    }
    return 0;
}
