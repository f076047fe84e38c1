// Runs the bot over all shipped levels in parallel processes and writes the table and the chart.
#include "apps/stackfold-sim/LevelReport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "apps/stackfold-sim/BotPolicy.h"
#include "apps/stackfold-sim/BotRun.h"
#include "configuration/Configuration.h"
#include "configuration/GameplayConfiguration.h"
#include "configuration/LevelIdeas.h"
#include "configuration/LevelsConfiguration.h"
#include "configuration/vocabulary/EnumText.h"

// Starts one child process of this same program for each pair of level and policy, reads back the
// JSON lines the children print, and turns them into a Markdown table and an SVG chart.
// WriteLevelReport drives the order: list the jobs, let RunJobs start and reap them, fold each
// output file into its LevelResult through ReadJobOutput, then write both files. The scratch files
// are the only channel for results, so a job's output is complete only once its process has been
// reaped. The writers look policies up with at(), which throws on a missing key, so every level
// needs an entry for each value in kPolicies before they run.
extern char** environ;

namespace Stackfold::Tools {

namespace {

constexpr BotPolicy Policies[] = {BotPolicy::Random, BotPolicy::Greedy, BotPolicy::Lookahead,
                                   BotPolicy::Planner};
// The careful player with as many boosters as the level asks for.
constexpr BotPolicy BoosterPolicy = BotPolicy::Planner;

struct PolicyResult {
    int seeds = 0;
    int wins = 0;
    double movesLeftOnWins = 0;
    double boostersOnWins = 0;
    double merges = 0;
    double moves = 0;
    // Copied from the child's summary line, not computed from the sums here.
    double movesPerSecond = 0;
    double WinRate() const { return seeds > 0 ? static_cast<double>(wins) / seeds : 0; }
};

struct LevelResult {
    int level = 0;
    std::string name;
    int moves = 0;
    std::map<BotPolicy, PolicyResult> policies;
    PolicyResult withBoosters;
    // No booster is unlocked at this level.
    bool boostersLocked = false;
    double Best() const {
        double best = 0;
        for (const auto& [policy, result] : policies)
            if (policy != BotPolicy::Random) best = std::max(best, result.WinRate());
        return best;
    }
    double Greedy() const { return policies.at(BotPolicy::Greedy).WinRate(); }
};

std::string Fixed(double value, int decimals = 1);
std::string Percent(double share);

// How hard a level plays, read from the better bot (a careful player) and greedy (a hasty one). A
// wall is won in fewer than half the tries: the player needs about three of them.
std::string Difficulty(const LevelResult& level) {
    if (level.Best() < 0.45) return "wall";
    if (level.Best() < 0.7) return "hard";
    if (level.Greedy() < 0.8) return "medium";
    return "easy";
}

// The name players see: progress number 0 (the tutorial) is "Level 1".
std::string Shown(int progress) {
    return "Level " + std::to_string(progress + 1);
}

// The policy that wins most (a careful player): greedy, lookahead or the planner.
const PolicyResult& BestPolicy(const LevelResult& level) {
    const PolicyResult* best = &level.policies.at(BotPolicy::Greedy);
    for (BotPolicy policy : {BotPolicy::Lookahead, BotPolicy::Planner})
        if (level.policies.at(policy).WinRate() > best->WinRate()) best = &level.policies.at(policy);
    return *best;
}

// Tries a player of the best policy's skill needs per win, on average (1 / win rate).
std::string AttemptsPerWin(const PolicyResult& result) {
    if (result.wins == 0) return "never won";
    return Fixed(static_cast<double>(result.seeds) / result.wins, 1);
}

bool IsHard(const LevelResult& level) {
    const std::string difficulty = Difficulty(level);
    return difficulty == "hard" || difficulty == "wall";
}

struct Job {
    int level = 0;
    BotPolicy policy = BotPolicy::Greedy;
    BoosterSupply supply = BoosterSupply::None;
    std::filesystem::path output;
    pid_t pid = 0;
};

pid_t Spawn(const ReportOptions& options, Job& job) {
    const std::string level = std::to_string(job.level);
    const std::string seeds = std::to_string(options.seeds);
    const std::string firstSeed = std::to_string(options.firstSeed);
    const std::string policy(BotPolicyName(job.policy));
    std::vector<std::string> args = {options.executable, "bot",     level,      "--seeds", seeds,
                                     "--first-seed",     firstSeed, "--policy", policy};
    if (job.supply != BoosterSupply::None) {
        args.push_back("--boosters");
        args.emplace_back(BoosterSupplyName(job.supply));
    }
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, job.output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, options.executable.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// Runs every job, at most options.jobs at once; false when one failed.
bool RunJobs(const ReportOptions& options, std::vector<Job>& jobs) {
    std::size_t next = 0;
    int running = 0;
    bool ok = true;
    // Fills the free places, then blocks until one child ends. With three jobs and a limit of two,
    // two start at once and the third starts when either of them is reaped; the loop goes on after
    // the last start until nothing is running.
    while (next < jobs.size() || running > 0) {
        while (running < options.jobs && next < jobs.size()) {
            jobs[next].pid = Spawn(options, jobs[next]);
            if (jobs[next].pid < 0) {
                std::fprintf(stderr, "stackfold-sim report: cannot start %s\n", options.executable.c_str());
                return false;
            }
            ++running;
            ++next;
        }
        int status = 0;
        // Takes whichever child ends first, not the oldest, so a slow level doesn't hold up the
        // rest.
        const pid_t done = wait(&status);
        if (done < 0) break;
        --running;
        // A child killed by a signal counts as failed too, as it has no exit code to look at. The
        // remaining jobs still run, so one pass names every run that failed.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            for (const Job& job : jobs)
                if (job.pid == done)
                    std::fprintf(stderr, "stackfold-sim report: the bot failed on level %d (%s)\n", job.level,
                                 std::string(BotPolicyName(job.policy)).c_str());
            ok = false;
        }
    }
    return ok;
}

PolicyResult ReadJobOutput(const Job& job, LevelResult& level) {
    PolicyResult result;
    std::ifstream in(job.output);
    std::string line;
    while (std::getline(in, line)) {
        const auto json = nlohmann::json::parse(line);
        if (json.contains("summary")) {
            result.movesPerSecond = json["movesPerSecond"].get<double>();
            continue;
        }
        level.name = json["name"].get<std::string>();
        ++result.seeds;
        const bool won = json["won"].get<bool>();
        result.wins += won ? 1 : 0;
        if (won) result.movesLeftOnWins += json["movesLeft"].get<double>();
        if (won) result.boostersOnWins += json["boostersUsed"].get<double>();
        result.merges += json["merges"].get<double>();
        result.moves += json["movesUsed"].get<double>();
    }
    if (result.wins > 0) result.movesLeftOnWins /= result.wins;
    if (result.wins > 0) result.boostersOnWins /= result.wins;
    return result;
}

// Adding a half before the cast rounds a share to the nearest whole percent: 2 / 3 becomes 66.67 +
// 0.5 and prints as 67 %. Difficulty compares the unrounded rates, so a printed 80 % can still lie
// just under the 0.8 limit.
std::string Percent(double share) {
    return std::to_string(static_cast<int>(share * 100.0 + 0.5)) + " %";
}

std::string Fixed(double value, int decimals) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(decimals);
    out << value;
    return out.str();
}

std::string LevelList(const std::vector<const LevelResult*>& levels) {
    std::string text;
    for (const LevelResult* level : levels)
        text += (text.empty() ? "" : ", ") + std::to_string(level->level + 1);
    return text.empty() ? "none" : text;
}

// What the boosters change: how many a won seed needs where they are unlocked, and where they lift
// the planner's win rate by a fifth of the seeds or more.
void WriteBoosterCurve(const std::vector<LevelResult>& levels, std::ostream& out) {
    double needed = 0;
    int unlocked = 0;
    const LevelResult* most = nullptr;
    std::vector<const LevelResult*> lifted;
    for (const LevelResult& level : levels) {
        if (level.boostersLocked) continue;
        ++unlocked;
        needed += level.withBoosters.boostersOnWins;
        if (!most || level.withBoosters.boostersOnWins > most->withBoosters.boostersOnWins) most = &level;
        if (level.withBoosters.WinRate() - level.policies.at(BoosterPolicy).WinRate() >= 0.2)
            lifted.push_back(&level);
    }
    if (unlocked == 0) return;
    out << "- Boosters needed per won seed, mean over the " << unlocked
        << " levels with a booster unlocked: " << Fixed(needed / unlocked, 2) << "; most: level "
        << most->level + 1 << " (" << Fixed(most->withBoosters.boostersOnWins, 1) << ").\n"
        << "- Levels whose win rate boosters lift by 20 points or more: " << LevelList(lifted) << ".\n";
}

// The shape of the curve in numbers, and the rules it keeps: every wall followed by a breather
// (an easy or medium level), no level won by the best policy in under a quarter of the seeds, the
// first ten won by greedy in four of five.
void WriteCurve(const std::vector<LevelResult>& levels, std::ostream& out) {
    std::map<std::string, int> counts;
    std::vector<const LevelResult*> hard, walls, noBreather, belowQuarter, earlyMisses;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelResult& level = levels[i];
        const std::string difficulty = Difficulty(level);
        ++counts[difficulty];
        if (IsHard(level)) hard.push_back(&level);
        if (difficulty == "wall") {
            walls.push_back(&level);
            if (i + 1 < levels.size() && IsHard(levels[i + 1])) noBreather.push_back(&level);
        }
        if (level.Best() < 0.25) belowQuarter.push_back(&level);
        if (level.level >= 1 && level.level <= 10 && level.Greedy() < 0.8) earlyMisses.push_back(&level);
    }
    out << "\n## Curve\n\n"
        << "- " << counts["easy"] << " easy, " << counts["medium"] << " medium, " << counts["hard"]
        << " hard, " << counts["wall"] << " walls over " << levels.size() << " levels.\n"
        << "- Hard levels and walls: " << LevelList(hard) << ".\n"
        << "- Walls: " << LevelList(walls)
        << "; a wall followed by a hard level or a wall: " << LevelList(noBreather) << ".\n"
        << "- Won by the best policy in under a quarter of the seeds: " << LevelList(belowQuarter) << ".\n"
        << "- Levels 2 to 11 won by greedy in under 80 % of the seeds: " << LevelList(earlyMisses) << ".\n";
    WriteBoosterCurve(levels, out);
}

std::string BoostersNeeded(const LevelResult& level) {
    if (level.boostersLocked) return "locked";
    return level.withBoosters.wins > 0 ? Fixed(level.withBoosters.boostersOnWins) : "-";
}

std::string IntervalText(const PolicyResult& result) {
    const auto [low, high] = WinRateInterval(result.wins, result.seeds);
    return std::to_string(static_cast<int>(low * 100.0 + 0.5)) + "-" +
           std::to_string(static_cast<int>(high * 100.0 + 0.5)) + " %";
}

double MeanSpeed(const std::vector<LevelResult>& levels, BotPolicy policy) {
    double speed = 0;
    for (const LevelResult& level : levels) speed += level.policies.at(policy).movesPerSecond;
    return levels.empty() ? 0 : speed / static_cast<double>(levels.size());
}

void WriteTable(const std::vector<LevelResult>& levels, const ReportOptions& options, std::ostream& out) {
    const int lastSeed = options.firstSeed + options.seeds - 1;
    out << "# Level difficulty\n\n"
        << "Made by `./run report` (stackfold-sim report --seeds " << options.seeds << " --first-seed "
        << options.firstSeed << "): every level played by the bot through the real game, seeds "
        << options.firstSeed << " to " << lastSeed
        << " for each policy. The tuner (`levels.py tune`) fits the moves on seeds from 1, so these seeds "
           "measure levels nobody fitted to them. Levels are named as players see them: Level 1 is the "
           "tutorial (progress number 0), Level n is progress number n-1 and the file Level_<n-1>.\n\n"
        << "Difficulty, from the best of greedy, lookahead and the planner (\"best\"): **wall** when it wins "
           "under 45 "
           "%, **hard** under 70 %, **medium** when greedy wins under 80 %, else easy. \"95 % interval\" "
           "is the Wilson interval of the best policy's win rate over these seeds; \"tries per win\" is "
           "how many attempts a player of that skill needs per win on average (1 / win rate). Moves left "
           "are the mean over the best policy's wins; merges per move are the best policy's.\n\n"
        << "Boosters: \"with boosters\" is the planner's win rate when it may use the unlocked boosters "
           "(`--boosters unlimited`: as many as it asks for, so that the count is what the level needs, "
           "not what a purse allows). It reaches for them only when its drop would lose (the board full "
           "after it, or the goals out of reach in the last moves): a reshuffle first, then up to three "
           "bombs. \"boosters needed\" is the mean number it used in the seeds it won; \"locked\" where "
           "no booster is unlocked yet.\n\n"
        << "| Level | File | Moves | random | greedy | lookahead | planner | best 95 % interval | tries per "
           "win "
           "| with boosters | boosters needed | moves left | merges/move | difficulty |\n"
        << "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|\n";
    for (const LevelResult& level : levels) {
        const PolicyResult& best = BestPolicy(level);
        out << "| " << Shown(level.level) << " | " << level.name << " | " << level.moves;
        for (BotPolicy policy : Policies) out << " | " << Percent(level.policies.at(policy).WinRate());
        out << " | " << IntervalText(best) << " | " << AttemptsPerWin(best);
        out << " | " << Percent(level.withBoosters.WinRate()) << " | " << BoostersNeeded(level);
        out << " | " << (best.wins > 0 ? Fixed(best.movesLeftOnWins) : "-") << " | "
            << Fixed(best.moves > 0 ? best.merges / best.moves : 0, 2) << " | " << Difficulty(level)
            << " |\n";
    }
    WriteCurve(levels, out);
    out << "\nBot speed in moves per second per process (mean over levels, on the machine that made this "
           "report, all runs at once): greedy "
        << Fixed(MeanSpeed(levels, BotPolicy::Greedy), 0) << ", lookahead "
        << Fixed(MeanSpeed(levels, BotPolicy::Lookahead), 0) << ", planner "
        << Fixed(MeanSpeed(levels, BotPolicy::Planner), 0) << ".\n";
}

nlohmann::ordered_json PolicyJson(const PolicyResult& result) {
    nlohmann::ordered_json json;
    const auto [low, high] = WinRateInterval(result.wins, result.seeds);
    json["seeds"] = result.seeds;
    json["wins"] = result.wins;
    json["winRate"] = result.WinRate();
    json["interval95"] = {low, high};
    json["movesLeftOnWins"] = result.movesLeftOnWins;
    json["movesPerSecond"] = result.movesPerSecond;
    return json;
}

// The report's figures for other tools: one object per level, in the order players meet them.
void WriteJson(const std::vector<LevelResult>& levels, const ReportOptions& options, std::ostream& out) {
    nlohmann::ordered_json report;
    report["firstSeed"] = options.firstSeed;
    report["seeds"] = options.seeds;
    report["bands"] = {
        {"wall", "best < 0.45"}, {"hard", "best < 0.70"}, {"medium", "greedy < 0.80"}, {"easy", "otherwise"}};
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const LevelResult& level : levels) {
        nlohmann::ordered_json entry;
        entry["shown"] = Shown(level.level);
        entry["progress"] = level.level;
        entry["file"] = level.name;
        entry["moves"] = level.moves;
        for (BotPolicy policy : Policies)
            entry[std::string(BotPolicyName(policy))] = PolicyJson(level.policies.at(policy));
        entry["withBoosters"] = PolicyJson(level.withBoosters);
        if (!level.boostersLocked)
            entry["withBoosters"]["boostersOnWins"] = level.withBoosters.boostersOnWins;
        const PolicyResult& best = BestPolicy(level);
        entry["best"] = level.Best();
        const auto [low, high] = WinRateInterval(best.wins, best.seeds);
        entry["bestInterval95"] = {low, high};
        entry["triesPerWin"] =
            best.wins > 0 ? nlohmann::ordered_json(static_cast<double>(best.seeds) / best.wins) : nullptr;
        entry["difficulty"] = Difficulty(level);
        list.push_back(entry);
    }
    report["levels"] = list;
    out << report.dump(1) << "\n";
}

void WriteChart(const std::vector<LevelResult>& levels, std::ostream& out) {
    const int bar = 14, left = 50, top = 30, height = 240;
    const int width = left + bar * static_cast<int>(levels.size()) + 20;
    const auto y = [&](double share) { return top + static_cast<int>((1.0 - share) * height); };
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\""
        << top + height + 60 << "\" font-family=\"sans-serif\" font-size=\"10\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << left
        << "\" y=\"18\" font-size=\"13\">Win rate by level (bar: best policy, whisker: its 95 % interval; "
           "line: greedy; dots: random; orange ticks: the planner with boosters). Red bars: hard levels "
           "and walls.</text>\n";
    for (int p = 0; p <= 100; p += 25) {
        out << "<line x1=\"" << left << "\" x2=\"" << width - 20 << "\" y1=\"" << y(p / 100.0) << "\" y2=\""
            << y(p / 100.0) << "\" stroke=\"#ddd\"/>\n"
            << "<text x=\"" << left - 6 << "\" y=\"" << y(p / 100.0) + 3 << "\" text-anchor=\"end\">" << p
            << " %</text>\n";
    }
    std::string greedyLine;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelResult& level = levels[i];
        const int x = left + bar * static_cast<int>(i);
        const std::string colour = Difficulty(level) == "wall" ? "#b71c1c"
                                   : IsHard(level)             ? "#e57373"
                                                               : "#64b5f6";
        const PolicyResult& best = BestPolicy(level);
        const auto [low, high] = WinRateInterval(best.wins, best.seeds);
        out << "<rect x=\"" << x + 1 << "\" y=\"" << y(level.Best()) << "\" width=\"" << bar - 2
            << "\" height=\"" << top + height - y(level.Best()) << "\" fill=\"" << colour << "\"><title>"
            << Shown(level.level) << " (" << level.name << "): " << Difficulty(level) << ", best "
            << Percent(level.Best()) << " (" << IntervalText(best) << "), greedy " << Percent(level.Greedy())
            << ", with boosters " << Percent(level.withBoosters.WinRate()) << "</title></rect>\n";
        out << "<line x1=\"" << x + bar / 2 << "\" x2=\"" << x + bar / 2 << "\" y1=\"" << y(low) << "\" y2=\""
            << y(high) << "\" stroke=\"#333\"/>\n";
        if (!level.boostersLocked)
            out << "<line x1=\"" << x + 1 << "\" x2=\"" << x + bar - 1 << "\" y1=\""
                << y(level.withBoosters.WinRate()) << "\" y2=\"" << y(level.withBoosters.WinRate())
                << "\" stroke=\"#ef6c00\" stroke-width=\"2\"/>\n";
        out << "<circle cx=\"" << x + bar / 2 << "\" cy=\""
            << y(level.policies.at(BotPolicy::Random).WinRate()) << "\" r=\"2\" fill=\"#555\"/>\n";
        greedyLine += std::to_string(x + bar / 2) + "," + std::to_string(y(level.Greedy())) + " ";
        if ((level.level + 1) % 5 == 0 || level.level == 0)
            out << "<text x=\"" << x + bar / 2 << "\" y=\"" << top + height + 14
                << "\" text-anchor=\"middle\">" << level.level + 1 << "</text>\n";
    }
    out << "<polyline points=\"" << greedyLine
        << "\" fill=\"none\" stroke=\"#1b5e20\" stroke-width=\"1.5\"/>\n"
        << "<text x=\"" << left << "\" y=\"" << top + height + 34
        << "\">level, as players see it (Level 1 is the tutorial)</text>\n</svg>\n";
}

// What the levels are made of: how many play by each unfold rule, and how many use each mechanic.
void WriteContent(const LevelsConfiguration& configuration, const GameplayConfiguration& game, int count,
                  std::ostream& out) {
    std::map<std::string, int> rules, mechanics;
    for (int progress = 0; progress < count; ++progress) {
        const LevelSO& level = *configuration.GetRepeatingLevel(progress, false);
        ++rules[std::string(ToString(level.UnfoldMode.value_or(game.UnfoldMode)))];
        bool hole = false, stack = false, box = false, boxedStack = false, strongBox = false;
        for (const auto& row : level.LevelGrid.Rows())
            for (const auto& slot : row.Cells) {
                const std::string cell = slot ? slot->Value : std::string();
                if (cell.empty()) hole = true;
                const bool blocks =
                    cell.find_first_of("123456789", cell.rfind('b') == 0 ? 2 : 0) != std::string::npos;
                if (!cell.empty() && cell[0] == 'b') {
                    box = true;
                    boxedStack |= blocks;
                    strongBox |= cell.size() > 1 && cell[1] >= '4';
                } else {
                    stack |= blocks;
                }
            }
        mechanics["holes (a shape beyond the rectangle)"] += hole;
        mechanics["pre-placed stacks"] += stack;
        mechanics["boxes"] += box;
        mechanics["boxes holding stacks"] += boxedStack;
        mechanics["boxes of power 4 to 9"] += strongBox;
        for (const std::string& idea : LevelIdeas::Of(level, game))
            if (idea.rfind("UnfoldMode.", 0) != 0) ++mechanics[idea];
        ++mechanics["stack sizes " + std::to_string(level.minMaxStackCount.x) + ".." +
                    std::to_string(level.minMaxStackCount.y)];
        ++mechanics[std::to_string(level.availableColors.size()) + " colours"];
    }
    out << "\n## Content\n\nLevels per unfold rule: ";
    bool first = true;
    for (const auto& [rule, levels] : rules) {
        out << (first ? "" : ", ") << rule << " " << levels;
        first = false;
    }
    out << ".\n\n| Mechanic | Levels |\n|---|---:|\n";
    for (const auto& [mechanic, levels] : mechanics) out << "| " << mechanic << " | " << levels << " |\n";
}

}  // namespace

std::pair<double, double> WinRateInterval(int wins, int seeds) {
    if (seeds <= 0) return {0.0, 1.0};
    const double z = 1.959964, n = seeds, p = static_cast<double>(wins) / n;
    const double denominator = 1 + z * z / n;
    const double centre = (p + z * z / (2 * n)) / denominator;
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / denominator;
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

int WriteLevelReport(const ReportOptions& options) {
    const auto configuration = Configuration::Load<LevelsConfiguration>();
    if (!configuration) {
        std::fprintf(stderr, "stackfold-sim report: no levels configuration under %s\n",
                     AssetsPath().c_str());
        return 1;
    }
    const int count =
        static_cast<int>(configuration->AllTutorialLevels.size() + configuration->AllLevelSO.size());
    // The level (progress number) from which a booster is usable.
    int firstUnlock = 0;
    if (const auto gameplay = Configuration::Load<GameplayConfiguration>();
        gameplay && !gameplay->Boosters.empty())
        firstUnlock =
            std::min_element(gameplay->Boosters.begin(), gameplay->Boosters.end(),
                             [](const BoosterParams& a, const BoosterParams& b) { return a.Level < b.Level; })
                ->Level;
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("stackfold-report-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch);

    std::vector<Job> jobs;
    for (int level = 0; level < count; ++level) {
        const std::string prefix = std::to_string(level) + "-";
        for (BotPolicy policy : Policies)
            jobs.push_back({level, policy, BoosterSupply::None,
                            scratch / (prefix + std::string(BotPolicyName(policy)) + ".jsonl")});
        jobs.push_back({level, BoosterPolicy, BoosterSupply::Unlimited,
                        scratch / (prefix + std::string(BotPolicyName(BoosterPolicy)) + "-boosters.jsonl")});
    }
    const bool ok = RunJobs(options, jobs);

    std::vector<LevelResult> levels(static_cast<std::size_t>(count));
    for (int level = 0; level < count; ++level) {
        levels[static_cast<std::size_t>(level)].level = level;
        levels[static_cast<std::size_t>(level)].moves =
            configuration->GetRepeatingLevel(level, false)->NumberOfMoves;
        levels[static_cast<std::size_t>(level)].boostersLocked = level < firstUnlock;
    }
    for (const Job& job : jobs) {
        LevelResult& level = levels[static_cast<std::size_t>(job.level)];
        (job.supply == BoosterSupply::None ? level.policies[job.policy] : level.withBoosters) =
            ReadJobOutput(job, level);
    }
    std::filesystem::remove_all(scratch);
    if (!ok) return 1;

    std::filesystem::create_directories(options.outputFolder);
    std::ofstream table(options.outputFolder / "report.md");
    WriteTable(levels, options, table);
    if (const auto game = Configuration::Load<GameplayConfiguration>())
        WriteContent(*configuration, *game, count, table);
    std::ofstream chart(options.outputFolder / "win-rate.svg");
    WriteChart(levels, chart);
    std::ofstream json(options.outputFolder / "report.json");
    WriteJson(levels, options, json);
    std::printf("wrote %s, %s and %s\n", (options.outputFolder / "report.md").c_str(),
                (options.outputFolder / "win-rate.svg").c_str(),
                (options.outputFolder / "report.json").c_str());
    return 0;
}

}  // namespace Stackfold::Tools
