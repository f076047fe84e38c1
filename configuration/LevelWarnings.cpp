// The level checker's warnings: slips in a level file that still loads.
#include "configuration/LevelWarnings.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "configuration/LevelSO.h"

namespace Stackfold {
namespace {

// Five checks walk the raw JSON of a level and append finished warning sentences to the caller's
// vector, so findings pile up in call order. The three layout checks first turn the grid into
// plain rows of text through Rows and work on that copy, while the key checks compare names with
// the two lists here and use an edit distance for suggestions. The checks share no changing state
// and can run alone or in a different order. All fixes the order of the report and passes on the
// game's merge count.
const std::vector<std::string> LevelKeys = {"minMaxStackCount",
                                            "colorsInStack",
                                            "moreColorsInStackProbability",
                                            "availableColors",
                                            "NumberOfMoves",
                                            "LevelGrid",
                                            "Goals",
                                            "UnfoldMode",
                                            "MergeCount",
                                            "MergeAllInStack",
                                            "Difficulty"};
const std::vector<std::string> GoalKeys = {"ColorIndex", "ColorCount"};

// The layout as rows of cell texts, top row first, from either stored form; holes are empty texts.
// Anything unexpected reads as no rows: the loader reports it as an error.
std::vector<std::vector<std::string>> Rows(const nlohmann::json& level) {
    std::vector<std::vector<std::string>> rows;
    const auto grid = level.find("LevelGrid");
    if (grid == level.end()) return rows;
    // The grid may be a bare array or an object holding "rows". The contains test must come first,
    // because operator[] on a const object requires the key to exist.
    const nlohmann::json& list = grid->is_object() && grid->contains("rows") ? (*grid)["rows"] : *grid;
    if (!list.is_array()) return rows;
    for (const auto& row : list) {
        const nlohmann::json& cells = row.is_object() && row.contains("Cells") ? row["Cells"] : row;
        // A single malformed row also discards the rows gathered so far, so the layout checks stay
        // silent instead of judging half a board.
        if (!cells.is_array()) return {};
        std::vector<std::string> texts;
        for (const auto& cell : cells) {
            const nlohmann::json& value = cell.is_object() && cell.contains("Value") ? cell["Value"] : cell;
            // A cell that is not text keeps its place as a hole, so the column numbers of the
            // cells after it still match the file.
            texts.push_back(value.is_string() ? value.get<std::string>() : std::string());
        }
        rows.push_back(std::move(texts));
    }
    return rows;
}

// Both numbers count from 0 in stored order, so the third cell of the top row reads: row 0, cell
// 2.
std::string CellName(std::size_t row, std::size_t column, const std::string& cell) {
    return "row " + std::to_string(row) + ", cell " + std::to_string(column) + " \"" + cell + "\"";
}

// "3", "b2" and "u4" count as occupied; "0" and a lone direction such as "u" do not.
bool HasBlocksOrBox(const std::string& cell) {
    return std::any_of(cell.begin(), cell.end(), [](char c) { return (c >= '1' && c <= '9') || c == 'b'; });
}

// Edit distance kept in a single row: after round i, row[j] is the number of edits between the
// first i characters of a and the first j of b. "Goal" against "Goals" gives 1.
std::size_t Distance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old value is saved before it is overwritten, since it is the diagonal for the
            // next column.
            const std::size_t above = row[j];
            // The casts matter: tolower is undefined for negative char values, which non-ASCII key
            // bytes can be.
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            // Here row[j] still belongs to the previous round and row[j - 1] to this one, so the
            // three terms are a deletion, an insertion and a replacement.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

void UnknownKeysOf(const nlohmann::json& object, const std::vector<std::string>& known,
                   const std::string& where, const std::string& source, std::vector<std::string>& out) {
    if (!object.is_object()) return;
    for (const auto& [key, value] : object.items()) {
        // The match is exact, letter case included: "goals" is reported, and the suggestion is
        // "Goals" at distance 0. A key the loader learns to read must join the list, or it is
        // reported as ignored.
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        const std::string nearest = LevelWarnings::NearestKey(key, known);
        out.push_back(source + ": warning: field '" + where + key + "' is not read by the game" +
                      (nearest.empty() ? "" : " (did you mean '" + nearest + "'?)") +
                      "; it is ignored and the level plays without it");
    }
}

}  // namespace

std::string LevelWarnings::NearestKey(const std::string& key, const std::vector<std::string>& known) {
    std::string best;
    // One more than the largest accepted distance, because the comparison below is strict. A
    // 12-letter key may be up to 4 edits away, a 4-letter key up to 2. On a tie the earlier entry
    // of the list wins.
    std::size_t bestDistance = std::max<std::size_t>(2, key.size() / 3) + 1;
    for (const std::string& candidate : known) {
        const std::size_t d = Distance(key, candidate);
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    return best;
}

void LevelWarnings::UnknownKeys(const nlohmann::json& level, const std::string& source,
                                std::vector<std::string>& out) {
    UnknownKeysOf(level, LevelKeys, "", source, out);
    const auto goals = level.find("Goals");
    if (goals == level.end() || !goals->is_array()) return;
    for (std::size_t i = 0; i < goals->size(); ++i)
        UnknownKeysOf((*goals)[i], GoalKeys, "Goals[" + std::to_string(i) + "].", source, out);
}

void LevelWarnings::TypoCells(const nlohmann::json& level, const std::string& source,
                              std::vector<std::string>& out) {
    const auto rows = Rows(level);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t x = 0; x < rows[r].size(); ++x) {
            const std::string& cell = rows[r][x];
            // A cell that cannot be built is an error of the loader's already.
            if (cell.empty() || cell == "0" || !LevelSO::CellProblem(cell).empty()) continue;
            // The one form a cell has: a box "b" and its power, a direction, block digits.
            std::size_t at = 0;
            // For "b3u12", at moves to 2 past the box, to 3 past the direction and to 5 past the
            // digits, which is the end, so nothing is reported.
            if (cell[0] == 'b' && cell.size() > 1 && cell[1] >= '1' && cell[1] <= '9') at = 2;
            bool direction = false;
            if (at < cell.size() && std::string_view("udlr").find(cell[at]) != std::string_view::npos) {
                direction = true;
                ++at;
            }
            std::size_t digits = 0;
            while (at < cell.size() && cell[at] >= '0' && cell[at] <= '9') {
                ++at;
                ++digits;
            }
            // Parsing stops at the first character out of place, so a cell yields one warning at
            // most. In "12u" that is the 'u', as a direction only counts before the digits.
            if (at < cell.size()) {
                out.push_back(source + ": warning: field 'LevelGrid': " + CellName(r, x, cell) + ": '" +
                              cell.substr(at, 1) +
                              "' is no part of a cell (a box b1 to b9, then a direction u, d, l or r, then "
                              "block digits 1 to 9) and is skipped");
            } else if (direction && digits == 0) {
                out.push_back(source + ": warning: field 'LevelGrid': " + CellName(r, x, cell) +
                              ": a direction without blocks points no stack; add block digits after it");
            }
        }
}

void LevelWarnings::NeverMerges(const nlohmann::json& level, const std::string& source, int gameMergeCount,
                                std::vector<std::string>& out) {
    const auto rows = Rows(level);
    if (rows.empty()) return;
    int mergeCount = gameMergeCount;
    // A MergeCount that is not an integer leaves the game's value in force.
    if (const auto own = level.find("MergeCount"); own != level.end() && own->is_number_integer())
        mergeCount = own->get<int>();
    // The largest area of playable nodes joined side by side: a group can never be bigger.
    const std::size_t height = rows.size();
    std::vector<std::vector<bool>> seen(height);
    // Sized row by row, so rows of unequal length are handled.
    for (std::size_t r = 0; r < height; ++r) seen[r].assign(rows[r].size(), false);
    int largest = 0;
    for (std::size_t r = 0; r < height; ++r)
        for (std::size_t x = 0; x < rows[r].size(); ++x) {
            if (seen[r][x] || rows[r][x].empty()) continue;
            int size = 0;
            std::vector<std::pair<std::size_t, std::size_t>> open{{r, x}};
            seen[r][x] = true;
            // Flood fill with an explicit stack; neighbours are up, down, left and right, not
            // diagonal.
            while (!open.empty()) {
                const auto [cr, cx] = open.back();
                open.pop_back();
                ++size;
                const std::pair<long, long> steps[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
                for (const auto& [dr, dx] : steps) {
                    // Signed arithmetic lets a step off the top or left edge become -1 instead of
                    // wrapping to a huge index.
                    const long nr = static_cast<long>(cr) + dr, nx = static_cast<long>(cx) + dx;
                    if (nr < 0 || nx < 0 || nr >= static_cast<long>(height)) continue;
                    const auto ur = static_cast<std::size_t>(nr), ux = static_cast<std::size_t>(nx);
                    if (ux >= rows[ur].size() || seen[ur][ux] || rows[ur][ux].empty()) continue;
                    // Marked when pushed, not when popped; otherwise a node reachable from two
                    // neighbours could be counted twice.
                    seen[ur][ux] = true;
                    open.emplace_back(ur, ux);
                }
            }
            largest = std::max(largest, size);
        }
    // Areas do not add up: with areas of 4 and 3 nodes and a merge count of 5, the warning appears
    // although the board has 7 nodes.
    if (largest < mergeCount)
        out.push_back(source + ": warning: field 'LevelGrid': the largest area of joined nodes has " +
                      std::to_string(largest) + " nodes but a merge needs " + std::to_string(mergeCount) +
                      " (MergeCount), so nothing can ever merge; join the areas or lower MergeCount");
}

void LevelWarnings::FullAtStart(const nlohmann::json& level, const std::string& source,
                                std::vector<std::string>& out) {
    const auto rows = Rows(level);
    bool anyNode = false;
    for (const auto& row : rows)
        for (const auto& cell : row) {
            if (cell.empty()) continue;
            anyNode = true;
            // One free node settles the question for the whole board.
            if (!HasBlocksOrBox(cell)) return;
        }
    // Without this flag a board of holes only, or a layout that could not be read, would be
    // reported as full.
    if (anyNode)
        out.push_back(source +
                      ": warning: field 'LevelGrid': no node is free at the start, so the first stack has "
                      "nowhere to go and the level is lost at once; leave at least one cell \"0\"");
}

void LevelWarnings::DuplicateGoalColors(const nlohmann::json& level, const std::string& source,
                                        std::vector<std::string>& out) {
    const auto goals = level.find("Goals");
    if (goals == level.end() || !goals->is_array()) return;
    for (std::size_t i = 0; i < goals->size(); ++i) {
        const nlohmann::json& goal = (*goals)[i];
        if (!goal.is_object() || !goal.contains("ColorIndex") || !goal["ColorIndex"].is_number_integer())
            continue;
        for (std::size_t j = 0; j < i; ++j) {
            const nlohmann::json& before = (*goals)[j];
            // The is_object test guards value(), which throws on other types. An earlier goal
            // without a ColorIndex yields null, which never equals an integer.
            if (before.is_object() && before.value("ColorIndex", nlohmann::json()) == goal["ColorIndex"]) {
                out.push_back(source + ": warning: field 'Goals[" + std::to_string(i) +
                              "].ColorIndex': goal " + std::to_string(j) + " asks for colour " +
                              goal["ColorIndex"].dump() +
                              " already, and both count the same blocks; make it one goal with the larger "
                              "ColorCount");
                // Stops at the first earlier match, so three goals of one colour give two
                // warnings, both naming the first goal.
                break;
            }
        }
    }
}

std::vector<std::string> LevelWarnings::All(const nlohmann::json& level, const std::string& source,
                                            int gameMergeCount) {
    std::vector<std::string> out;
    // Something other than an object yields an empty list, which here does not mean the level is
    // usable.
    if (!level.is_object()) return out;
    UnknownKeys(level, source, out);
    TypoCells(level, source, out);
    NeverMerges(level, source, gameMergeCount, out);
    FullAtStart(level, source, out);
    DuplicateGoalColors(level, source, out);
    return out;
}

}  // namespace Stackfold
