// Drawing level drafts from a seed, checking them with the loader, the warnings and the drop
// forecast, and tuning their moves with the bot.
#include "apps/stackfold-levels/LevelGenerator.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "configuration/AssetsPath.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationError.h"
#include "configuration/GameplayConfiguration.h"
#include "configuration/JsonField.h"
#include "configuration/LevelSO.h"
#include "configuration/LevelWarnings.h"
#include "configuration/vocabulary/EnumText.h"
#include "game/board/DropForecast.h"
#include "game/board/LayoutCell.h"

namespace Stackfold::Tools {

namespace {

// A draft's availableColors is a shuffled subset of these names, so a digit in its grid points
// into that subset and not into this array.
constexpr const char* ColorNames[] = {"Blue", "Green", "Red", "Yellow", "Purple"};
// Drafts drawn before generate gives up on a request.
constexpr int MostDrafts = 60;
// How near the tuned win rate must come to the target.
constexpr double WinRateTolerance = 0.1;

// One generator sits behind every random choice of a draft, which is what makes a draft repeatable
// from its seed. The distributions and std::shuffle are not fixed by the C++ standard the way
// mt19937 is, so the draft a seed gives is tied to the standard library in use.
class Draw {
public:
    explicit Draw(std::uint32_t seed) : random(seed) {}
    // Both ends are included, and low must not exceed high: Between(5, 7) gives 5, 6 or 7.
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random); }
    std::mt19937& Engine() { return random; }

private:
    std::mt19937 random;
};

bool Has(const GenerateRequest& request, const char* mechanic) {
    return request.mechanics.count(mechanic) > 0;
}

// Free cells ("0") in random order, as (row, column).
std::vector<std::pair<int, int>> FreeCells(const std::vector<std::vector<std::string>>& grid, Draw& draw) {
    // Only a cell still holding exactly "0" counts, so holes ("") and cells already filled drop
    // out. The list is a snapshot: DrawDraft takes a new one before each mechanic, so a later
    // mechanic does not overwrite an earlier one.
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < static_cast<int>(grid.size()); ++r)
        for (int c = 0; c < static_cast<int>(grid[static_cast<std::size_t>(r)].size()); ++c)
            if (grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == "0")
                cells.emplace_back(r, c);
    std::shuffle(cells.begin(), cells.end(), draw.Engine());
    return cells;
}

// A stack as grid text, one digit per block, with low to high blocks. Digits start at 1: with 3
// colours "213" is the second, first and third entry of availableColors, which BoardOf looks up as
// digit - 1. One character per block holds only while there are at most nine colours.
std::string Blocks(Draw& draw, int colors, int low, int high) {
    std::string digits;
    const int count = draw.Between(low, high);
    for (int i = 0; i < count; ++i) digits += static_cast<char>('1' + draw.Between(0, colors - 1));
    return digits;
}

// A box's power: mostly a few hits, now and then up to nine.
int BoxPower(Draw& draw) {
    return draw.Chance(0.3) ? draw.Between(5, 9) : draw.Between(1, 4);
}

// The forecast board of a draft, as the game would build it.
ForecastBoard BoardOf(const LevelSO& level, const DropRules& rules) {
    const glm::ivec2 size = level.LevelGrid.GridSize();
    ForecastBoard board(size.x, size.y, rules);
    for (int x = 0; x < size.x; ++x)
        for (int y = 0; y < size.y; ++y) {
            const LayoutCell cell = LayoutCell::Parse(level.LevelGrid(x, y));
            // A hole has no node contents to fill in; it is switched off, so the rest of the loop
            // is skipped.
            if (cell.IsHole) {
                board.SetEnabled(x, y, false);
                continue;
            }
            ForecastNode& node = board.At(x, y);
            node.HasBox = cell.HasBox;
            node.BoxPower = cell.BoxPower;
            node.HasStack = cell.HasStack();
            node.Direction = cell.Direction;
            for (const int digit : cell.ColorDigits)
                node.Blocks.push_back(level.availableColors[static_cast<std::size_t>(digit - 1)]);
        }
    return board;
}

// Open enough to play: at least two fifths of the board free, and a plain stack dropped on most
// free nodes leaves room for the next one (no drop that a chained unfold turns into a full board).
bool BoardIsOpen(const LevelSO& level, const DropRules& rules) {
    const ForecastBoard board = BoardOf(level, rules);
    const int free = board.FreeCount();
    // Two fifths in whole numbers, without rounding: a board of 30 playable nodes needs 12 free
    // ones, since 12 * 5 = 60 is not below 30 * 2.
    if (free * 5 < board.PlayableCount() * 2) return false;
    // The probe is three blocks of the draft's first colour, unfolding to the right; the same
    // stack is tried on each free node.
    ForecastStack stack;
    for (int i = 0; i < 3; ++i) stack.Blocks.push_back(level.availableColors.front());
    stack.Direction = UnfoldDirection::Right;
    int open = 0;
    for (int x = 0; x < board.Width(); ++x)
        for (int y = 0; y < board.Height(); ++y) {
            if (!board.At(x, y).IsFree()) continue;
            // Each probe drops on its own copy, so one drop's result does not carry over into the
            // next.
            ForecastBoard after = board;
            const auto outcome = after.Drop(stack, x, y);
            // A drop counts as open only when it has an outcome and leaves at least one free node
            // behind.
            if (outcome && after.FreeCount() > 0) ++open;
        }
    // At least two thirds of the free nodes must pass: with 12 free, 8 open drops are enough (24
    // >= 24) and 7 are not.
    return open * 3 >= free * 2;
}

// The game's rules with the level's own UnfoldMode and MergeCount laid over them. The parsed mode
// is dereferenced unchecked, so the text must be a valid name: DrawDraft writes it with ToString
// and calls this only after the loader's check has passed.
DropRules GameRules(const GameplayConfiguration& game, const nlohmann::ordered_json& level) {
    DropRules rules = DropRules::From(game);
    if (level.contains("UnfoldMode")) rules.Mode = *Parse<UnfoldMode>(level["UnfoldMode"].get<std::string>());
    if (level.contains("MergeCount")) rules.MergeCount = level["MergeCount"].get<int>();
    return rules;
}

// Loaded once, on the first call, and kept for the life of the process. When the asset cannot be
// loaded or is of another type, the built-in defaults stand in, so drafting goes on.
const GameplayConfiguration& Game() {
    static const GameplayConfiguration game = [] {
        try {
            const auto asset = Configuration::Load("GameplayConfiguration", AssetsPath());
            if (const auto* gameplay = dynamic_cast<const GameplayConfiguration*>(asset.get()))
                return *gameplay;
        } catch (const ConfigurationError&) {
        }
        return GameplayConfiguration();
    }();
    return game;
}

// Wraps text for the shell that popen starts. Inside single quotes only the quote itself is
// special, so it closes the string, adds an escaped quote and opens it again: a'b becomes
// 'a'\''b'. Paths with spaces stay one argument.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The planner's win rate over the tuning seeds; 0 when the bot refuses the file (too few moves for
// its goals, say).
double WinRate(const GenerateRequest& request, const nlohmann::ordered_json& level, int moves) {
    nlohmann::ordered_json draft = level;
    // The moves are set on a copy, so the caller's draft stays the same through all the trials of
    // the search.
    draft["NumberOfMoves"] = moves;
    // The process id keeps two runs of the tool apart. Within one run each trial reuses the name,
    // which works because the trials run one after another and each removes its file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("stackfold-generate-" + std::to_string(getpid()) + ".json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the simulator opens it.
    std::ofstream(file) << LevelText(draft);
    const std::string command = Quoted(request.simulator.string()) + " bot " + Quoted(file.string()) +
                                " --progress " + std::to_string(request.progress) + " --seeds " +
                                std::to_string(request.tuningSeeds) +
                                " --first-seed 1 --policy planner 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return 0;
    std::string out;
    char buffer[4096];
    // The output is read to its end before pclose, which waits for the simulator to exit.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = pclose(pipe);
    std::filesystem::remove(file);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 0;
    // The summary is the last line of the output. The search starts at the second to last
    // character to step over the closing newline: in "a\nb\n" it starts at b, finds the newline at
    // 1 and leaves "b\n" to parse. With no earlier newline the whole output is the summary.
    const std::size_t last = out.find_last_of('\n', out.size() >= 2 ? out.size() - 2 : 0);
    const auto summary = nlohmann::json::parse(out.substr(last == std::string::npos ? 0 : last + 1));
    return summary["wins"].get<double>() / summary["seeds"].get<double>();
}

// Compact JSON as designers write it: a space after each comma and colon (no text of a level holds
// either).
std::string Spaced(const std::string& compact) {
    std::string spaced;
    for (const char c : compact) spaced += c == ',' || c == ':' ? std::string(1, c) + " " : std::string(1, c);
    return spaced;
}

}  // namespace

// The names that Has is asked for in DrawDraft. A new mechanic needs its name here, to pass the
// argument check, and a branch there, to have an effect.
const std::set<std::string>& KnownMechanics() {
    static const std::set<std::string> known = {"holes", "stacks", "arrows", "boxes", "boxgoal", "anygoal"};
    return known;
}

std::optional<nlohmann::ordered_json> DrawDraft(const GenerateRequest& request, std::uint32_t seed,
                                                int gameMergeCount) {
    // All the choices below come from this one sequence, so adding, removing or reordering a draw
    // changes what every existing seed gives from that point on.
    Draw draw(seed);
    const int width = draw.Between(5, 7);
    const int height = draw.Between(5, 7);
    std::vector<std::vector<std::string>> grid(
        static_cast<std::size_t>(height), std::vector<std::string>(static_cast<std::size_t>(width), "0"));
    if (Has(request, "holes")) {
        // Holes in mirrored pairs: a shape, not noise.
        const int pairs = draw.Between(2, 5);
        for (int i = 0; i < pairs; ++i) {
            // Only the left half is drawn and then mirrored: at width 5, c is 0 or 1 with its twin
            // at 4 or 3, and the middle column stays whole. Pairs may fall on the same cells, so
            // there can be fewer holes than 2 * pairs.
            const int r = draw.Between(0, height - 1), c = draw.Between(0, width / 2 - 1);
            grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = "";
            grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(width - 1 - c)] = "";
        }
    }

    // Colours: any of the five, in any order.
    std::vector<int> palette = {0, 1, 2, 3, 4};
    std::shuffle(palette.begin(), palette.end(), draw.Engine());
    const int colorCount = draw.Between(2, 4);
    nlohmann::ordered_json colors = nlohmann::ordered_json::array();
    for (int i = 0; i < colorCount; ++i) colors.push_back(ColorNames[palette[static_cast<std::size_t>(i)]]);

    const int fewest = draw.Between(2, 4);
    // Always above fewest: from 2 to 3 at the least, up to 4 + 3 = 7 at the most.
    const int most = std::min(7, fewest + draw.Between(1, 3));
    int boxes = 0;
    if (Has(request, "stacks"))
        for (const auto& [r, c] : FreeCells(grid, draw)) {
            // About one free cell in five gets a stack.
            if (draw.Chance(0.8)) continue;
            grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = Blocks(draw, colorCount, 1, 3);
        }
    if (Has(request, "arrows")) {
        const auto cells = FreeCells(grid, draw);
        // The cells are already shuffled, so taking the first few is a random pick without
        // repeats; the min keeps the index inside the list on a crowded board.
        const int arrows = std::min(static_cast<int>(cells.size()), draw.Between(2, 4));
        for (int i = 0; i < arrows; ++i) {
            const auto [r, c] = cells[static_cast<std::size_t>(i)];
            grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                std::string(1, "udlr"[draw.Between(0, 3)]) + Blocks(draw, colorCount, 2, 4);
        }
    }
    if (Has(request, "boxes") || Has(request, "boxgoal")) {
        const auto cells = FreeCells(grid, draw);
        boxes = std::min(static_cast<int>(cells.size()), draw.Between(2, 5));
        for (int i = 0; i < boxes; ++i) {
            const auto [r, c] = cells[static_cast<std::size_t>(i)];
            std::string box = "b" + std::to_string(BoxPower(draw));
            // With boxgoal alone the boxes are left empty; with boxes about half of them hold a
            // stack, written after the power, as in "b312" for power 3 and blocks 1 and 2.
            if (Has(request, "boxes") && draw.Chance(0.5)) box += Blocks(draw, colorCount, 1, 3);
            grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = box;
        }
    }

    nlohmann::ordered_json goals = nlohmann::ordered_json::array();
    if (Has(request, "boxgoal") && boxes > 0) {
        // The goal asks for exactly the boxes placed above. If no cell was free for a box, the
        // goals fall through to the other kinds, so a draft always has one.
        goals.push_back({{"ColorIndex", -2}, {"ColorCount", boxes}});
    } else if (Has(request, "anygoal")) {
        goals.push_back({{"ColorIndex", -1}, {"ColorCount", 10 * draw.Between(4, 7)}});
    } else {
        // The goals take the first entries of a shuffled index list, so no colour is asked for
        // twice. These indices start at 0, unlike the digits in the grid.
        std::vector<int> wanted(static_cast<std::size_t>(colorCount));
        for (int i = 0; i < colorCount; ++i) wanted[static_cast<std::size_t>(i)] = i;
        std::shuffle(wanted.begin(), wanted.end(), draw.Engine());
        const int goalCount = draw.Between(1, std::min(3, colorCount));
        for (int i = 0; i < goalCount; ++i)
            goals.push_back({{"ColorIndex", wanted[static_cast<std::size_t>(i)]},
                             {"ColorCount", 5 * draw.Between(3, 6)}});
    }

    // The order of these assignments is the order of the keys in the written file: ordered_json
    // keeps it and LevelText follows it.
    nlohmann::ordered_json level;
    level["minMaxStackCount"] = {fewest, most};
    const bool mixed = draw.Chance(0.35);
    level["colorsInStack"] = mixed ? 2 : 1;
    level["moreColorsInStackProbability"] = mixed ? draw.Between(2, 4) / 10.0 : 0.0;
    level["availableColors"] = colors;
    level["NumberOfMoves"] = 40;
    if (request.rule) level["UnfoldMode"] = std::string(ToString(*request.rule));
    if (request.mergeCount) level["MergeCount"] = *request.mergeCount;
    level["LevelGrid"] = grid;
    level["Goals"] = goals;

    // What the loader and the warnings refuse, and a board too crowded to play, are drawn again.
    const nlohmann::json plain = nlohmann::json::parse(level.dump());
    if (!LevelSO::Check(JsonField(plain, "<draft>")).empty()) return std::nullopt;
    if (!LevelWarnings::All(plain, "<draft>", gameMergeCount).empty()) return std::nullopt;
    GameplayConfiguration game = Game();
    // The caller's merge count replaces the loaded one, so the forecast uses the same value as the
    // warnings, unless the level sets its own.
    game.MergeCount = gameMergeCount;
    const LevelSO parsed = LevelSO::FromJson(JsonField(plain, "<draft>"));
    if (!BoardIsOpen(parsed, GameRules(game, level))) return std::nullopt;
    return level;
}

std::optional<GenerateResult> Generate(const GenerateRequest& request, std::string& error) {
    const auto start = std::chrono::steady_clock::now();
    GenerateResult result;
    // Refused drafts count too, so at most MostDrafts seeds in a row are tried, from request.seed
    // on.
    for (std::uint32_t seed = request.seed; result.draftsDrawn < MostDrafts; ++seed) {
        ++result.draftsDrawn;
        const auto draft = DrawDraft(request, seed, Game().MergeCount);
        if (!draft) continue;
        if (request.moves) {
            result.level = *draft;
            result.level["NumberOfMoves"] = *request.moves;
            if (!LevelSO::Check(JsonField(nlohmann::json::parse(result.level.dump()), "<draft>")).empty())
                continue;
            result.moves = *request.moves;
            // No games were played, so there is no rate to report; -1 cannot be mistaken for a
            // real one.
            result.winRate = -1;
            result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            return result;
        }
        // Wins grow with the moves: the fewest moves that reach the target.
        int low = 5, high = 60;
        // If the most moves on offer stay short of the target by more than the tolerance, fewer
        // will not help, and the search is spared. At a target of 0.6 a draft that wins 0.45 is
        // dropped here.
        if (WinRate(request, *draft, high) < request.targetWinRate - WinRateTolerance) continue;
        // Halves the range until low meets high, at most six trials for 5 to 60. A draft that wins
        // 0.55 at 60 moves for a target of 0.6 passed the line above, and the search then ends at
        // 60.
        while (low < high) {
            const int middle = (low + high) / 2;
            if (WinRate(request, *draft, middle) < request.targetWinRate)
                low = middle + 1;
            else
                high = middle;
        }
        // The move below may come nearer the target from underneath.
        const double at = WinRate(request, *draft, low);
        const double below = low > 5 ? WinRate(request, *draft, low - 1) : 0.0;
        int moves = low;
        double rate = at;
        // With a target of 0.6, 0.68 at low and 0.55 one move below, 0.05 is less than 0.08 and
        // the lower count wins. A tie keeps low.
        if (request.targetWinRate - below < at - request.targetWinRate) {
            moves = low - 1;
            rate = below;
        }
        // One move can shift the rate a long way, so even the nearer of the two counts may miss
        // the tolerance.
        if (std::abs(rate - request.targetWinRate) > WinRateTolerance) continue;
        result.level = *draft;
        result.level["NumberOfMoves"] = moves;
        const nlohmann::json plain = nlohmann::json::parse(result.level.dump());
        // Tuned down, the goals may ask more than the moves can bring: then the next draft.
        if (!LevelSO::Check(JsonField(plain, "<draft>")).empty()) continue;
        result.moves = moves;
        result.winRate = rate;
        result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return result;
    }
    error = "no draft of the " + std::to_string(MostDrafts) + " drawn from seed " +
            std::to_string(request.seed) + " passed the checks and reached a win rate near " +
            std::to_string(request.targetWinRate) + "; try another seed, target or mechanics";
    return std::nullopt;
}

// Used both for the file given to the designer and for the drafts WinRate hands to the simulator,
// so the result must stay valid JSON that the loader reads.
std::string LevelText(const nlohmann::ordered_json& level) {
    std::ostringstream out;
    out << "{\n";
    bool first = true;
    for (const auto& [key, value] : level.items()) {
        out << (first ? "" : ",\n");
        first = false;
        // These two arrays are spread out, one element per line, so the grid's rows stand under
        // each other; the other values stay on their key's line.
        if (key == "LevelGrid" || key == "Goals") {
            out << "  \"" << key << "\": [\n";
            for (std::size_t i = 0; i < value.size(); ++i)
                out << "    " << Spaced(value[i].dump()) << (i + 1 < value.size() ? ",\n" : "\n");
            out << "  ]";
        } else {
            out << "  \"" << key << "\": " << Spaced(value.dump());
        }
    }
    out << "\n}\n";
    return out.str();
}

}  // namespace Stackfold::Tools
