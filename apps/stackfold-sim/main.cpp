// stackfold-sim: plays game scenarios headless for tests, bots and level designers.
//   stackfold-sim scenario FILE.json   prints one JSON object; bad input exits with code 2
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log/Debug.h"
#include "game/sim/ScenarioRunner.h"

int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "scenario") {
        std::fprintf(stderr, "usage: stackfold-sim scenario FILE.json\n");
        return 2;
    }
    Engine::Debug::SetMainThread();
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "stackfold-sim: cannot read %s\n", argv[2]);
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        std::printf("%s\n", Stackfold::ScenarioRunner::RunText(text.str()).dump(2).c_str());
        return 0;
    } catch (const Stackfold::ScenarioError& e) {
        std::fprintf(stderr, "stackfold-sim: %s: %s\n", argv[2], e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stackfold-sim: %s: the game failed: %s\n", argv[2], e.what());
        return 1;
    }
}
