// stackfold-sim: plays the game headless for tests, bots and level designers.
//   stackfold-sim scenario FILE.json   prints one JSON object; bad input exits with code 2
//   stackfold-sim bot LEVEL [--seeds N] [--first-seed S] [--policy random|greedy|lookahead|planner]
//                           [--progress P] [--boosters none|stock|unlimited]
//       LEVEL is a progress number (0 is the tutorial) or a level file (played at progress P,
//       default 1); plays seeds S to S+N-1 (S is 1 unless given) and prints one JSON line per seed
//       and a summary line. With --boosters, greedy and
//       lookahead use the unlocked boosters when a drop would lose, paid from a stock (the
//       boosters a new player owns and the coins of the levels won before) or an unlimited supply
//   stackfold-sim report [--seeds N] [--first-seed S] [--jobs J] [--out DIR]
//       plays every shipped level with every policy in parallel on seeds S to S+N-1 (default 200
//       seeds from 1001, away from the seeds the tuner plays) and writes DIR/report.md,
//       DIR/win-rate.svg and DIR/report.json (default DIR: docs/levels)
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/ToolArguments.h"
#include "apps/ToolCache.h"
#include "apps/stackfold-sim/BotRun.h"
#include "apps/stackfold-sim/LevelReport.h"
#include "engine/log/Debug.h"
#include "game/sim/ScenarioRunner.h"

namespace {

using namespace Stackfold::Tools;

constexpr const char* UsageText =
    "usage: stackfold-sim scenario FILE.json\n"
    "       stackfold-sim bot LEVEL [--seeds N] [--first-seed S] [--policy random|greedy|lookahead|planner]\n"
    "                             [--progress P] [--boosters none|stock|unlimited]\n"
    "       stackfold-sim report [--seeds N] [--first-seed S] [--jobs J] [--out DIR]\n";

int Usage(const std::string& problem) {
    if (!problem.empty()) std::fprintf(stderr, "stackfold-sim: %s\n", problem.c_str());
    std::fprintf(stderr, "%s", UsageText);
    return 2;
}

int RunScenario(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "stackfold-sim: cannot read %s\n", file.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        // The result is printed only once the whole scenario has run, so a failed one puts no
        // partial JSON on standard output.
        std::printf("%s\n", Stackfold::ScenarioRunner::RunText(text.str()).dump(2).c_str());
        return 0;
    } catch (const Stackfold::ScenarioError& e) {
        std::fprintf(stderr, "stackfold-sim: %s: %s\n", file.c_str(), e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stackfold-sim: %s: the game failed: %s\n", file.c_str(), e.what());
        return 1;
    }
}

int RunBot(const std::vector<std::string>& args) {
    if (args.empty()) return Usage("bot needs a LEVEL (a progress number or a level file)");
    BotLevel level;
    int seeds = 20;
    int firstSeed = 1;
    int progress = 1;
    BotPolicy policy = BotPolicy::Greedy;
    BoosterSupply supply = BoosterSupply::None;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (i + 1 >= args.size()) return Usage(option + " needs a value");
        const std::string& value = args[++i];
        if (option == "--seeds") {
            if (!ReadWholeNumber(value, 1, seeds))
                return Usage("--seeds: expected a count of at least 1, found " + value);
        } else if (option == "--first-seed") {
            if (!ReadWholeNumber(value, 1, firstSeed))
                return Usage("--first-seed: expected a seed of at least 1, found " + value);
        } else if (option == "--progress") {
            if (!ReadWholeNumber(value, 0, progress))
                return Usage("--progress: expected a level number, found " + value);
        } else if (option == "--policy") {
            const auto parsed = ParseBotPolicy(value);
            if (!parsed)
                return Usage("--policy: expected random, greedy, lookahead or planner, found " + value);
            policy = *parsed;
        } else if (option == "--boosters") {
            const auto parsed = ParseBoosterSupply(value);
            if (!parsed) return Usage("--boosters: expected none, stock or unlimited, found " + value);
            supply = *parsed;
        } else {
            return Usage("unknown option " + option);
        }
    }
    if (supply != BoosterSupply::None && policy == BotPolicy::Random)
        return Usage("--boosters: only the greedy, lookahead and planner policies use boosters");
    if (!ReadWholeNumber(args[0], 0, level.progressLevel)) {
        level.file = args[0];
        level.progressLevel = progress;
    }

    int wins = 0;
    long moves = 0;
    std::uint64_t frames = 0;
    double playSeconds = 0;
    const auto start = std::chrono::steady_clock::now();
    try {
        for (long long seed = firstSeed; seed < static_cast<long long>(firstSeed) + seeds; ++seed) {
            const BotRunResult result = PlayOneSeed(level, policy, static_cast<std::uint32_t>(seed), supply);
            std::printf("%s\n", result.json.dump().c_str());
            std::fflush(stdout);
            wins += result.json["won"].get<bool>() ? 1 : 0;
            moves += result.moves;
            frames += result.frames;
            playSeconds += result.playSeconds;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stackfold-sim: %s: %s\n", args[0].c_str(), e.what());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    nlohmann::ordered_json summary;
    summary["summary"] = true;
    summary["policy"] = BotPolicyName(policy);
    summary["boosters"] = BoosterSupplyName(supply);
    summary["seeds"] = seeds;
    summary["firstSeed"] = firstSeed;
    summary["wins"] = wins;
    summary["moves"] = moves;
    summary["frames"] = frames;
    summary["seconds"] = seconds;
    // Moves per second of play (the scene's set-up per seed left out), and with it.
    summary["movesPerSecond"] = playSeconds > 0 ? static_cast<double>(moves) / playSeconds : 0.0;
    summary["movesPerSecondWithSetUp"] = seconds > 0 ? static_cast<double>(moves) / seconds : 0.0;
    std::printf("%s\n", summary.dump().c_str());
    return 0;
}

int RunReport(const std::vector<std::string>& args, const char* self) {
    ReportOptions options;
    options.executable = self;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (i + 1 >= args.size()) return Usage(option + " needs a value");
        const std::string& value = args[++i];
        if (option == "--seeds") {
            if (!ReadWholeNumber(value, 1, options.seeds))
                return Usage("--seeds: expected a count of at least 1, found " + value);
        } else if (option == "--first-seed") {
            if (!ReadWholeNumber(value, 1, options.firstSeed))
                return Usage("--first-seed: expected a seed of at least 1, found " + value);
        } else if (option == "--jobs") {
            if (!ReadWholeNumber(value, 1, options.jobs))
                return Usage("--jobs: expected a count of at least 1, found " + value);
        } else if (option == "--out") {
            options.outputFolder = value;
        } else {
            return Usage("unknown option " + option);
        }
    }
    return WriteLevelReport(options);
}

}  // namespace

int main(int argc, char** argv) {
    Engine::Debug::SetMainThread();
    Stackfold::Tools::UseGameCache();
    if (argc < 2) return Usage("");
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "scenario")
        return args.size() == 1 ? RunScenario(args[0]) : Usage("scenario needs one FILE");
    if (command == "bot") return RunBot(args);
    if (command == "report") return RunReport(args, argv[0]);
    return Usage("unknown command " + command);
}
