// Random draws of a level definition, and the reading and checking of level files.
#include "configuration/LevelSO.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "configuration/ConfigurationError.h"
#include "configuration/JsonField.h"
#include "configuration/vocabulary/EnumText.h"
#include "engine/core/Random.h"
#include "utility/CollectionsExtensions.h"

namespace Stackfold {
namespace {

// Draws random stack sizes and colours for a level, and turns level JSON into a LevelSO while
// gathering what is wrong with it. Loading and checking both end in Read, which runs its checks in
// order of need: stack size and colours first, then the grid, then the goals, which use the colour
// count and the boxes found in the grid. A failing check throws, and Problems turns the throw into
// a message so that the next check still runs. FromJson throws the first message, while Check and
// CheckFile return the whole list.
bool IsBlockColor(MatColor color) {
    return color >= MatColor::Blue && color <= MatColor::Purple;
}

// A row is a list of cells, or the stored form {"Cells": [...]}; a cell is a text, the stored form
// {"Value": text}, or null for an unfilled slot (a hole).
std::vector<std::string> ReadRow(const JsonField& row) {
    const JsonField cells = row.Json().is_object() ? row.At("Cells", "a list of cell texts") : row;
    std::vector<std::string> values;
    for (const JsonField& cell : cells.Elements("a list of cell texts")) {
        if (cell.Json().is_null()) {
            // A hole becomes an empty text and is not dropped, so the cells after it keep their
            // column and the row keeps its width.
            values.emplace_back();
            continue;
        }
        const JsonField text = cell.Json().is_object() ? cell.At("Value", "a cell text") : cell;
        std::string value;
        ReadValue(text, value);
        values.push_back(std::move(value));
    }
    return values;
}

// The layout as rows of cell texts, top row first: either a bare list of rows or the stored form
// {"rows": [...]} (gridSize and columnWidth are derived and not read).
std::vector<std::vector<std::string>> ReadLayoutRows(const JsonField& grid) {
    const JsonField rows = grid.Json().is_object() ? grid.At("rows", "a list of rows") : grid;
    std::vector<std::vector<std::string>> values;
    for (const JsonField& row : rows.Elements("a list of rows, each a list of cell texts"))
        values.push_back(ReadRow(row));
    return values;
}

// Ends a check whose problems are recorded already.
struct AlreadyRecorded {};

// Collects the problems of one file: each check runs on its own, so one bad field does not hide
// the next. The loader refuses the file with the first problem; the level checker lists them all.
class Problems {
public:
    // Runs check; false when it found a problem (which is then recorded).
    template <class F>
    bool Check(F&& check) {
        // Only the two error types below are caught; anything else, such as a failed allocation,
        // passes through to the caller.
        try {
            check();
            return true;
        } catch (const ConfigurationError& error) {
            messages.emplace_back(error.what());
            return false;
        } catch (const AlreadyRecorded&) {
            // The messages were added by inner Check calls, so only the failure is passed on here;
            // adding another message would report the same cell twice.
            return false;
        }
    }
    std::vector<std::string> messages;
};

// Works in two stages. An empty or oversized grid throws at once, since the rest measures against
// the first row. Row and cell problems are recorded one by one through the inner Check calls, and
// a single AlreadyRecorded at the end makes the caller's own Check fail too.
void CheckLayout(const JsonField& grid, const std::vector<std::vector<std::string>>& rows,
                 Problems& problems) {
    if (rows.empty() || rows.front().empty())
        grid.FailBecause("expected at least one row of cells, found none");
    const std::size_t width = rows.front().size();
    if (width > static_cast<std::size_t>(LevelSO::MaxGridColumns) ||
        rows.size() > static_cast<std::size_t>(LevelSO::MaxGridRows))
        grid.FailBecause("expected at most " + std::to_string(LevelSO::MaxGridColumns) + " columns and " +
                         std::to_string(LevelSO::MaxGridRows) + " rows, found " + std::to_string(width) +
                         " x " + std::to_string(rows.size()));
    bool anyNode = false;
    bool cellsOk = true;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string rowPath = "row " + std::to_string(r);
        // The compound assignment runs the check even when cellsOk is already false. A
        // short-circuiting && with cellsOk on its left would stop the listing after the first bad
        // row or cell.
        cellsOk &= problems.Check([&] {
            if (rows[r].size() != width)
                grid.FailBecause(rowPath + ": expected " + std::to_string(width) +
                                 " cells like the first row, found " + std::to_string(rows[r].size()));
        });
        // Runs to this row's own size, not to width, because a row of the wrong length is recorded
        // above and still has its cells checked.
        for (std::size_t x = 0; x < rows[r].size(); ++x) {
            cellsOk &= problems.Check([&] {
                const std::string problem = LevelSO::CellProblem(rows[r][x]);
                // A cell too long to be one is named by its start.
                const std::string shown = rows[r][x].size() > LevelSO::MaxCellLength
                                              ? rows[r][x].substr(0, LevelSO::MaxCellLength) + "..."
                                              : rows[r][x];
                if (!problem.empty())
                    grid.FailBecause(rowPath + ", cell " + std::to_string(x) + " \"" + shown +
                                     "\": " + problem);
            });
            // A cell counts as playable once its text is not empty, so "0" counts and a hole does
            // not. An ill-formed cell counts as well, which keeps the message about holes from
            // being added to its own.
            anyNode = anyNode || !rows[r][x].empty();
        }
    }
    if (!anyNode) grid.FailBecause("expected at least one playable cell, found only holes");
    if (!cellsOk) throw AlreadyRecorded{};
}

// The block digits of a cell (after the box prefix and the direction letter), bottom first.
std::string BlockDigits(const std::string& cell) {
    std::size_t at = 0;
    if (!cell.empty() && cell[0] == 'b') at = 2;
    if (at < cell.size() && (cell[at] == 'u' || cell[at] == 'd' || cell[at] == 'l' || cell[at] == 'r')) ++at;
    std::string digits;
    for (; at < cell.size(); ++at)
        if (cell[at] >= '1' && cell[at] <= '9') digits += cell[at];
    return digits;
}

// A digit past the level's colours would draw a random colour each time the level is built.
void CheckCellColors(const JsonField& grid, const std::vector<std::vector<std::string>>& rows, int colorCount,
                     Problems& problems) {
    // With 3 colours, "u142" is reported for its 4. The result of Check is not used here, so a bad
    // digit adds a message but does not make the surrounding grid check fail; Read has to look at
    // the message list to notice it.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t x = 0; x < rows[r].size(); ++x)
            for (const char digit : BlockDigits(rows[r][x]))
                if (digit - '0' > colorCount) {
                    problems.Check([&] {
                        grid.FailBecause("row " + std::to_string(r) + ", cell " + std::to_string(x) + " \"" +
                                         rows[r][x] + "\": digit " + digit + " names colour " + digit +
                                         " but the level has " + std::to_string(colorCount) +
                                         " availableColors; use digits 1 to " + std::to_string(colorCount) +
                                         " or add colours");
                    });
                    // One message per cell is enough; this leaves the digit loop and goes on with
                    // the next cell.
                    break;
                }
}

// Each box cell counts once, whatever its power: "b1" and "b9u12" make two boxes. The result is
// the ceiling for a box goal.
int CountBoxes(const std::vector<std::vector<std::string>>& rows) {
    int boxes = 0;
    for (const auto& row : rows)
        for (const auto& cell : row)
            if (!cell.empty() && cell.front() == 'b') ++boxes;
    return boxes;
}

void ReadColors(const JsonField& object, LevelSO& level) {
    const JsonField colors = object.At("availableColors", "a list of block colours");
    ReadValue(colors, level.availableColors);
    if (level.availableColors.empty()) colors.Fail("at least one block colour");
    // The colours are parsed already; the elements are fetched again for their paths, so that an
    // error points at the entry and not at the whole list.
    const auto colorFields = colors.Elements("a list of block colours");
    for (std::size_t i = 0; i < level.availableColors.size(); ++i) {
        const auto listed = level.availableColors.begin() + static_cast<long>(i);
        if (!IsBlockColor(*listed))
            colorFields[i].Fail("a block colour (Blue, Green, Red, Yellow or Purple)");
        // Searches only the entries before this one, and finding none returns listed itself. In
        // [Red, Blue, Red] the third entry finds index 0 and is refused. Without repeats,
        // GetRandomColors returns distinct colours.
        if (std::find(level.availableColors.begin(), listed, *listed) != listed)
            colorFields[i].Fail("a colour not listed before");
    }
}

// An unusable list throws to the caller's Check, while each goal runs in a Check of its own and is
// added to the level only when it passes. A bad goal therefore does not make this method throw,
// and Read compares message counts to see it.
void ReadGoals(const JsonField& object, int boxCount, LevelSO& level, Problems& problems) {
    const JsonField goals = object.At("Goals", "a list of goals");
    const auto goalFields = goals.Elements("a list of goals");
    if (goalFields.empty() || goalFields.size() > static_cast<std::size_t>(GoalData::MaxGoals))
        goals.Fail("from 1 to " + std::to_string(GoalData::MaxGoals) + " goals (one per goal widget)");
    const int colorCount = static_cast<int>(level.availableColors.size());
    for (const JsonField& field : goalFields) {
        problems.Check([&] {
            GoalData goal;
            field.ReadRequired("ColorIndex", goal.ColorIndex);
            field.ReadRequired("ColorCount", goal.ColorCount);
            // ReadRequired has just found this member, so the empty expected text cannot show up
            // in an error; the field is fetched again for its path.
            const JsonField index = field.At("ColorIndex", "");
            // With 3 colours the accepted indices run from -2 to 2. CheckGoalsReachable later uses
            // the index directly on its tables, so this bound has to hold.
            if (goal.ColorIndex < GoalData::BoxGoal || goal.ColorIndex >= colorCount)
                index.Fail("-2 (boxes), -1 (any colour) or an available colour index from 0 to " +
                           std::to_string(colorCount - 1));
            // The first goal decides the kind of level, so a box or any-colour goal stands alone.
            const bool special =
                goal.ColorIndex == GoalData::BoxGoal || goal.ColorIndex == GoalData::AnyColorGoal;
            if (special && goalFields.size() > 1)
                index.Fail("a colour index from 0 to " + std::to_string(colorCount - 1) +
                           " (a box or any-colour goal must be the level's only goal)");
            const JsonField count = field.At("ColorCount", "");
            if (goal.ColorCount < 1) count.Fail("a positive integer");
            if (goal.ColorIndex == GoalData::BoxGoal && goal.ColorCount > boxCount)
                count.Fail("at most the " + std::to_string(boxCount) + " boxes on the board");
            level.Goals.push_back(goal);
        });
    }
}

// Blocks only come from the layout and the dock (at most the largest stack per move), so a goal
// asking for more of its colour than can ever arrive is lost before it starts.
void CheckGoalsReachable(const JsonField& object, const std::vector<std::vector<std::string>>& rows,
                         const LevelSO& level, Problems& problems) {
    // In 64 bits: moves times the largest stack overflows an int for the largest values a file holds.
    std::vector<std::int64_t> onBoard(level.availableColors.size(), 0);
    std::int64_t allOnBoard = 0;
    for (const auto& row : rows)
        for (const auto& cell : row)
            for (const char digit : BlockDigits(cell)) {
                // Digit '1' is the first colour, index 0. There is no bound check here: the method
                // relies on CheckCellColors having recorded no digit beyond the colour count.
                ++onBoard[static_cast<std::size_t>(digit - '1')];
                ++allOnBoard;
            }
    // An upper bound that credits every dock block to whichever colour is asked about. With 10
    // moves of at most 6 blocks and 4 blocks of a colour on the board, a goal of 64 passes and 65
    // is refused.
    const std::int64_t fromDock =
        static_cast<std::int64_t>(level.NumberOfMoves) * static_cast<std::int64_t>(level.minMaxStackCount.y);
    std::vector<int> asked(level.availableColors.size(), 0);
    int askedAny = 0;
    for (const GoalData& goal : level.Goals) {
        // Two goals of the same colour are not added up; the larger one counts, so 20 and 30 ask
        // for 30. Box goals match neither branch, as ReadGoals has compared them with the boxes on
        // the board.
        if (goal.ColorIndex >= 0)
            asked[static_cast<std::size_t>(goal.ColorIndex)] =
                std::max(asked[static_cast<std::size_t>(goal.ColorIndex)], goal.ColorCount);
        // A plain assignment is enough, because ReadGoals lets an any-colour goal through only
        // when it is the single goal.
        if (goal.ColorIndex == GoalData::AnyColorGoal) askedAny = goal.ColorCount;
    }
    // Wraps each failure in its own Check, so several unreachable colours each get a message. The
    // board's share is worked out as most minus fromDock, which serves both the single-colour and
    // the any-colour call.
    const auto fail = [&](const std::string& what, std::int64_t want, std::int64_t most) {
        problems.Check([&] {
            object.At("Goals", "")
                .FailBecause(what + " asks for " + std::to_string(want) + " blocks, but at most " +
                             std::to_string(most) + " can come (" + std::to_string(most - fromDock) +
                             " on the board and " + std::to_string(level.NumberOfMoves) +
                             " moves of at most " + std::to_string(level.minMaxStackCount.y) +
                             " blocks); lower ColorCount or raise NumberOfMoves or minMaxStackCount");
        });
    };
    for (std::size_t c = 0; c < asked.size(); ++c)
        if (asked[c] > onBoard[c] + fromDock)
            fail("the goal of " + std::string(ToString(level.availableColors[c])), asked[c],
                 onBoard[c] + fromDock);
    if (askedAny > allOnBoard + fromDock) fail("the any-colour goal", askedAny, allOnBoard + fromDock);
}

}  // namespace

int LevelSO::GetRandomStackCount() const {
    return Engine::Random::Range(minMaxStackCount.x, minMaxStackCount.y + 1);
}

MatColor LevelSO::GetRandomColor() const {
    return Utility::CollectionsExtensions::RandomElement(availableColors);
}

// Asking for more colours than the level has is no error: the result is then just the first
// colour, so callers cannot count on getting numberOfColors entries. Asking for 0 gives an empty
// list.
std::vector<MatColor> LevelSO::GetRandomColors(int numberOfColors) const {
    // Has to come before the cast to size_t below, which would turn -1 into a huge count and take
    // the single-colour path.
    if (numberOfColors < 0) throw std::invalid_argument("GetRandomColors: the number of colours is negative");
    if (availableColors.size() < static_cast<std::size_t>(numberOfColors)) {
        if (availableColors.empty()) throw std::out_of_range("GetRandomColors: the level has no colours");
        return {availableColors.front()};
    }
    // Shuffles a copy, since cell digits and goal indices refer to colours by their place in
    // availableColors.
    std::vector<MatColor> colors = availableColors;
    Utility::CollectionsExtensions::Shuffle(colors);
    // Keeps the last numberOfColors entries of the shuffled copy: with 5 colours and 3 asked for,
    // the first 2 are erased.
    colors.erase(colors.begin(), colors.end() - numberOfColors);
    return colors;
}

MatColor LevelSO::GetColor(int i) const {
    if (i < 0) throw std::out_of_range("GetColor: colour index " + std::to_string(i) + " is negative");
    if (static_cast<std::size_t>(i) < availableColors.size())
        return availableColors[static_cast<std::size_t>(i)];
    // An index past the list is answered with a fresh draw, so with 3 colours index 2 is the same
    // on each call and index 3 need not be.
    return GetRandomColor();
}

// Returns the reason a cell text is refused, or an empty text when it is accepted. It knows
// nothing of the level's colours; CheckCellColors compares the digits with them afterwards.
std::string LevelSO::CellProblem(std::string_view cell) {
    if (cell.empty() || cell == "0") return {};
    if (cell.size() > MaxCellLength)
        return "a cell text is at most " + std::to_string(MaxCellLength) + " characters long, found " +
               std::to_string(cell.size());
    // Counts the digits of the whole text, so a box gets one more for its power: "b3u12" has three
    // digits but stacks two blocks.
    if (const auto digits =
            std::count_if(cell.begin(), cell.end(), [](char c) { return c >= '1' && c <= '9'; });
        digits > MaxStackBlocks + (cell[0] == 'b' ? 1 : 0))
        return "a cell stacks at most " + std::to_string(MaxStackBlocks) + " blocks";
    std::size_t at = 0;
    if (cell[0] == 'b') {
        // A box of power 0 (or none) would never break.
        if (cell.size() < 2 || cell[1] < '1' || cell[1] > '9')
            return "a box needs its power, 1 to 9, right after 'b'";
        // The power has been checked, so the direction letter or the first block digit is next, at
        // index 2.
        at = 2;
    }
    if (at < cell.size() && (cell[at] == 'u' || cell[at] == 'd' || cell[at] == 'l' || cell[at] == 'r')) ++at;
    // Catches a zero among the blocks, as in "u102"; the lone "0" was accepted at the top and does
    // not get here.
    for (; at < cell.size(); ++at)
        if (cell[at] == '0') return "block digits run from 1 to 9 (the level's first colour is 1)";
    return {};
}

LevelSO LevelSO::Load(const std::filesystem::path& file) {
    // Kept in a named variable because JsonField stores only a pointer to the JSON, which must
    // outlive the reading.
    const nlohmann::json json = ReadJsonFile(file);
    LevelSO level = FromJson(JsonField(json, file.string()));
    // The name comes from the file name without its extension, so "12.json" gives "12".
    // FromJsonText has no such step.
    level.name = file.stem().string();
    return level;
}

LevelSO LevelSO::FromJsonText(std::string_view text, const std::string& source) {
    const nlohmann::json json = ParseJsonText(text, source);
    return FromJson(JsonField(json, source));
}

LevelSO LevelSO::FromJson(const JsonField& object) {
    LevelSO level;
    const std::vector<std::string> problems = Read(object, level);
    // Only the first message is thrown, and it follows the order of the checks in Read, not the
    // order of fields in the file.
    if (!problems.empty()) throw ConfigurationError(problems.front());
    return level;
}

std::vector<std::string> LevelSO::Check(const JsonField& object) {
    LevelSO level;
    return Read(object, level);
}

std::vector<std::string> LevelSO::CheckFile(const std::filesystem::path& file) {
    try {
        const nlohmann::json json = ReadJsonFile(file);
        return Check(JsonField(json, file.string()));
    } catch (const ConfigurationError& error) {
        // A file that cannot be read or parsed becomes a list with one message, so the caller
        // handles it like any other problem.
        return {error.what()};
    }
}

// Fills level as it goes and returns the messages. The level is complete only when the list is
// empty, since a failed check can leave its field half read or at a refused value. An optional
// field that is absent keeps the value LevelSO gives it.
std::vector<std::string> LevelSO::Read(const JsonField& object, LevelSO& level) {
    Problems problems;
    if (!object.Json().is_object()) {
        problems.Check([&] { object.Fail("a level object with availableColors, LevelGrid and Goals"); });
        // Nothing further can run, because Find and At need an object.
        return problems.messages;
    }
    const bool stackCountOk = problems.Check([&] {
        // A missing field passes the check, so the flag means "usable", not "present in the file".
        if (const auto field = object.Find("minMaxStackCount")) {
            ReadValue(*field, level.minMaxStackCount);
            if (level.minMaxStackCount.x < 1 || level.minMaxStackCount.x > level.minMaxStackCount.y)
                field->Fail("[fewest, most] blocks with 1 <= fewest <= most");
        }
    });
    // A separate check: an input stack's size has a ceiling as well as an order.
    const bool stackSizeOk = stackCountOk && problems.Check([&] {
        if (level.minMaxStackCount.y > MaxStackBlocks)
            object.At("minMaxStackCount", "")
                .Fail("[fewest, most] blocks with most at most " + std::to_string(MaxStackBlocks) +
                      " (taller input stacks do not fit the board)");
    });
    const bool colorsInStackOk = problems.Check([&] {
        if (const auto field = object.Find("colorsInStack")) {
            ReadValue(*field, level.colorsInStack);
            if (level.colorsInStack < 1 || level.colorsInStack > 3) field->Fail("an integer from 1 to 3");
        }
    });
    problems.Check([&] {
        if (const auto field = object.Find("moreColorsInStackProbability")) {
            ReadValue(*field, level.moreColorsInStackProbability);
            if (level.moreColorsInStackProbability < 0 || level.moreColorsInStackProbability > 1)
                field->Fail("a number from 0 to 1");
        }
    });
    problems.Check([&] {
        if (const auto field = object.Find("Difficulty")) {
            ReadValue(*field, level.Difficulty);
            if (level.Difficulty != "easy" && level.Difficulty != "medium" && level.Difficulty != "hard" &&
                level.Difficulty != "wall")
                field->Fail("one of \"easy\", \"medium\", \"hard\", \"wall\"");
        }
    });
    const bool colorsOk = problems.Check([&] { ReadColors(object, level); });
    // A multi-colour input stack takes colorsInStack distinct colours and at least one block of each.
    if (colorsOk && stackCountOk && colorsInStackOk && level.colorsInStack > 1)
        problems.Check([&] {
            const JsonField field = object.At("colorsInStack", "");
            if (static_cast<std::size_t>(level.colorsInStack) > level.availableColors.size())
                field.Fail("at most the " + std::to_string(level.availableColors.size()) +
                           " available colours");
            // Compared with the fewest blocks, not the most: with stacks of 2 to 5 blocks and
            // colorsInStack 3, a stack of 2 could not hold one block of each colour.
            if (level.colorsInStack > level.minMaxStackCount.x)
                field.Fail("at most the fewest blocks of an input stack (" +
                           std::to_string(level.minMaxStackCount.x) + ")");
        });
    problems.Check([&] {
        if (const auto field = object.Find("UnfoldMode")) {
            // Read into a local first, so a failed read leaves the optional unset. Unset means the
            // game's own mode, and LevelIdeas::Of relies on that difference.
            Stackfold::UnfoldMode mode{};
            ReadValue(*field, mode);
            level.UnfoldMode = mode;
        }
    });
    problems.Check([&] {
        if (const auto field = object.Find("MergeCount")) {
            int count = 0;
            ReadValue(*field, count);
            if (count < 1) field->Fail("a positive integer");
            level.MergeCount = count;
        }
    });
    problems.Check([&] {
        if (const auto field = object.Find("MergeAllInStack")) {
            bool all = false;
            ReadValue(*field, all);
            level.MergeAllInStack = all;
        }
    });
    const bool movesOk = problems.Check([&] {
        if (const auto field = object.Find("NumberOfMoves")) {
            ReadValue(*field, level.NumberOfMoves);
            if (level.NumberOfMoves < 1) field->Fail("a positive integer");
        }
    });

    // Declared outside the grid check because the box count and the reachability check below still
    // need the rows.
    std::vector<std::vector<std::string>> rows;
    const bool gridOk = problems.Check([&] {
        const JsonField grid = object.At("LevelGrid", "a list of rows, each a list of cell texts");
        rows = ReadLayoutRows(grid);
        // Throws on any bad row or cell, so the colour check and the grid below see only rows of
        // equal width with well-formed cells.
        CheckLayout(grid, rows, problems);
        if (colorsOk) CheckCellColors(grid, rows, static_cast<int>(level.availableColors.size()), problems);
        level.LevelGrid = VornExtensions::Array2D::Array2D<std::string>::FromStoredRows(rows);
    });

    // Without a valid colour list there is no range to hold goal indices against, so goals are not
    // checked at all.
    if (!colorsOk) return problems.messages;
    const std::size_t before = problems.messages.size();
    // The count is compared because goals record their problems inside ReadGoals: one bad goal
    // takes the list from 0 to 1 messages while the outer Check still returns true.
    const bool goalsOk = problems.Check([&] { ReadGoals(object, CountBoxes(rows), level, problems); }) &&
                         problems.messages.size() == before;
    // The flags alone are not enough. A digit beyond the colour count leaves gridOk true, yet it
    // would index past the per-colour table, so the message list must be empty too.
    if (goalsOk && gridOk && movesOk && stackSizeOk && problems.messages.empty())
        CheckGoalsReachable(object, rows, level, problems);
    return problems.messages;
}

}  // namespace Stackfold
