// stackfold-levels: tools for level designers.
//   stackfold-levels check [FILES|DIR]   every problem of the level files (a folder of them, or a
//       whole assets folder with its configuration; none given: the shipped assets), then every
//       warning (a slip in a file that still loads). Exit code 0 when all are usable (warnings or
//       not), 1 when a problem was found, 2 for bad arguments or missing paths.
//   stackfold-levels generate --out FILE [--seed N] [--mechanics a,b,...] [--rule MODE]
//       [--merge-count N] [--target RATE] [--progress P] [--seeds N] [--moves N]
//       drafts a level for those mechanics (holes, stacks, arrows, boxes, boxgoal, anygoal) and
//       rule, tunes its moves until the planner bot wins about RATE of the seeds (from 1), and
//       writes it to FILE, which must not exist yet (--moves N: those moves, untuned).
//   stackfold-levels show LEVEL --png FILE [--progress P] [--width W] [--height H]
//       the board of LEVEL (a progress number, 0 the tutorial, or a level file shown at progress P)
//       drawn as the game draws it, offscreen, into a PNG.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/ToolArguments.h"
#include "apps/ToolCache.h"
#include "apps/stackfold-levels/LevelCheck.h"
#include "apps/stackfold-levels/LevelGenerator.h"
#include "apps/stackfold-levels/LevelThumbnail.h"
#include "configuration/ConfigurationError.h"
#include "configuration/vocabulary/EnumText.h"
#include "engine/log/Debug.h"

namespace {

using namespace Stackfold::Tools;

constexpr const char* UsageText =
    "usage: stackfold-levels check [FILES|DIR]\n"
    "       stackfold-levels generate --out FILE [--seed N] [--mechanics a,b,...] [--rule MODE]\n"
    "                                 [--merge-count N] [--target RATE] [--progress P] [--seeds N]\n"
    "                                 [--moves N]\n"
    "       stackfold-levels show LEVEL --png FILE [--progress P] [--width W] [--height H]\n";

int Usage(const std::string& problem) {
    std::fprintf(stderr, "stackfold-levels: %s\n%s", problem.c_str(), UsageText);
    return 2;
}

int Check(const std::vector<std::string>& args) {
    std::vector<std::filesystem::path> paths(args.begin(), args.end());
    const CheckReport report = CheckPaths(paths);
    for (const std::string& problem : report.problems) std::printf("%s\n", problem.c_str());
    for (const std::string& warning : report.warnings) std::printf("%s\n", warning.c_str());
    for (const std::string& path : report.unusable)
        std::fprintf(stderr, "stackfold-levels: %s\n", path.c_str());
    std::printf("checked %d files: %zu problems", report.filesChecked, report.problems.size());
    if (!report.warnings.empty()) std::printf(", %zu warnings", report.warnings.size());
    std::printf("\n");
    if (!report.unusable.empty()) return 2;
    return report.problems.empty() ? 0 : 1;
}

int Show(const std::vector<std::string>& args) {
    if (args.empty()) return Usage("show needs a LEVEL (a progress number or a level file)");
    ThumbnailRequest request;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (i + 1 >= args.size()) return Usage(option + " needs a value");
        const std::string& value = args[++i];
        if (option == "--png")
            request.png = value;
        else if (option == "--progress") {
            if (!ReadWholeNumber(value, 0, request.progressLevel))
                return Usage("--progress: expected a level number, found " + value);
        } else if (option == "--width") {
            if (!ReadWholeNumber(value, 64, request.width))
                return Usage("--width: expected at least 64 pixels, found " + value);
        } else if (option == "--height") {
            if (!ReadWholeNumber(value, 64, request.height))
                return Usage("--height: expected at least 64 pixels, found " + value);
        } else
            return Usage("unknown option " + option);
    }
    if (request.png.empty()) return Usage("show needs --png FILE");
    int number = 0;
    if (ReadWholeNumber(args[0], 0, number))
        request.progressLevel = number;
    else if (std::filesystem::is_regular_file(args[0]))
        request.levelFile = args[0];
    else
        return Usage(args[0] + ": neither a level number nor a level file");

    std::string error;
    try {
        if (WriteThumbnail(request, error) != 0) {
            std::fprintf(stderr, "stackfold-levels: %s\n", error.c_str());
            return 1;
        }
    } catch (const Stackfold::ConfigurationError& e) {
        std::fprintf(stderr, "stackfold-levels: %s\n", e.what());
        return 1;
    }
    std::printf("wrote %s\n", request.png.c_str());
    return 0;
}

int Generate(const std::vector<std::string>& args, const char* self) {
    GenerateRequest request;
    request.simulator = std::filesystem::path(self).parent_path() / "stackfold-sim";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (i + 1 >= args.size()) return Usage(option + " needs a value");
        const std::string& value = args[++i];
        int number = 0;
        if (option == "--out") {
            request.out = value;
        } else if (option == "--seed") {
            if (!ReadWholeNumber(value, 1, number))
                return Usage("--seed: expected a seed of at least 1, found " + value);
            request.seed = static_cast<std::uint32_t>(number);
        } else if (option == "--mechanics") {
            std::stringstream list(value);
            for (std::string mechanic; std::getline(list, mechanic, ',');) {
                if (!KnownMechanics().count(mechanic))
                    return Usage("--mechanics: unknown mechanic " + mechanic +
                                 " (known: holes, stacks, arrows, boxes, boxgoal, anygoal)");
                request.mechanics.insert(mechanic);
            }
        } else if (option == "--rule") {
            request.rule = Stackfold::Parse<Stackfold::UnfoldMode>(value);
            if (!request.rule) return Usage("--rule: expected an UnfoldMode name, found " + value);
        } else if (option == "--merge-count") {
            if (!ReadWholeNumber(value, 2, number))
                return Usage("--merge-count: expected 2 or more, found " + value);
            request.mergeCount = number;
        } else if (option == "--target") {
            char* end = nullptr;
            request.targetWinRate = std::strtod(value.c_str(), &end);
            if (value.empty() || *end || request.targetWinRate <= 0 || request.targetWinRate >= 1)
                return Usage("--target: expected a win rate between 0 and 1, found " + value);
        } else if (option == "--progress") {
            if (!ReadWholeNumber(value, 1, request.progress))
                return Usage("--progress: expected a level number of at least 1, found " + value);
        } else if (option == "--seeds") {
            if (!ReadWholeNumber(value, 1, request.tuningSeeds))
                return Usage("--seeds: expected at least 1 tuning seed, found " + value);
        } else if (option == "--moves") {
            if (!ReadWholeNumber(value, 1, number))
                return Usage("--moves: expected a positive count, found " + value);
            request.moves = number;
        } else {
            return Usage("unknown option " + option);
        }
    }
    if (request.out.empty()) return Usage("generate needs --out FILE");
    // Level files are the source of truth: a generated draft never replaces one.
    if (std::filesystem::exists(request.out))
        return Usage(request.out.string() + " exists already; name a new file");
    std::string error;
    const auto result = Stackfold::Tools::Generate(request, error);
    if (!result) {
        std::fprintf(stderr, "stackfold-levels: %s\n", error.c_str());
        return 1;
    }
    std::ofstream(request.out) << LevelText(result->level);
    if (request.moves)
        std::printf("wrote %s: %d moves as asked, untuned; %d drafts drawn, %.1f s\n", request.out.c_str(),
                    result->moves, result->draftsDrawn, result->seconds);
    else
        std::printf("wrote %s: %d moves, planner wins %.0f %% of %d tuning seeds; %d drafts drawn, %.1f s\n",
                    request.out.c_str(), result->moves, result->winRate * 100, request.tuningSeeds,
                    result->draftsDrawn, result->seconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Engine::Debug::SetMainThread();
    Stackfold::Tools::UseGameCache();
    if (argc < 2) return Usage("no command");
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "check") return Check(args);
    if (command == "show") return Show(args);
    if (command == "generate") return Generate(args, argv[0]);
    return Usage("unknown command " + command);
}
