// One level definition: board layout, colours, input stack sizes, moves and goals. Loaded from
// assets/Levels/<name>.json; the level lifecycle builds the board from it and the dock draws its
// random stacks from it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "collections/Array2D.h"
#include "configuration/GoalData.h"
#include "configuration/vocabulary/MatColor.h"
#include "configuration/vocabulary/UnfoldMode.h"

namespace Stackfold {

class JsonField;

class LevelSO {
public:
    // The largest board the camera and the dock are laid out for.
    static constexpr int MaxGridColumns = 8;
    static constexpr int MaxGridRows = 8;
    // The tallest stack a level may build, from the dock (minMaxStackCount.y) or from a layout
    // cell, and the longest cell text: a box prefix, a direction and that many block digits. Taller
    // stacks no longer fit the camera's framing and take ever longer to build.
    static constexpr int MaxStackBlocks = 20;
    static constexpr std::size_t MaxCellLength = 3 + MaxStackBlocks;

    // The file name without extension ("Level_3"); empty for a level made in code.
    std::string name;

    // How hard the level plays as the tuner measured it: "easy", "medium", "hard" or "wall"; empty
    // when the file does not say. The home map marks hard and wall levels.
    std::string Difficulty;

    // x = fewest, y = most blocks in a random input stack.
    glm::ivec2 minMaxStackCount{3, 5};

private:
    int colorsInStack = 1;
    float moreColorsInStackProbability = 0.5f;

public:
    // The level's colours, in the order that layout digits and goal indices refer to.
    std::vector<MatColor> availableColors;
    int NumberOfMoves = 15;
    // One cell text per node, read [x, y]; the first stored row is the top of the board.
    VornExtensions::Array2D::Array2D<std::string> LevelGrid;
    std::vector<GoalData> Goals;

    // The level's own rules; a rule the file leaves out is the game configuration's.
    std::optional<Stackfold::UnfoldMode> UnfoldMode;
    std::optional<int> MergeCount;
    std::optional<bool> MergeAllInStack;

    // Most colours one input stack may hold.
    int GetNumberOfColorInInputStack() const { return colorsInStack; }
    // Probability that an input stack holds more than one colour.
    float MoreColorsInStackProbability() const { return moreColorsInStackProbability; }

    // Uniform over minMaxStackCount.x ... minMaxStackCount.y, both included.
    int GetRandomStackCount() const;
    // One available colour, uniformly; std::out_of_range when there is none.
    MatColor GetRandomColor() const;
    // numberOfColors distinct available colours in random order; when the level has fewer, a list
    // holding only its first colour. A negative count is std::invalid_argument.
    std::vector<MatColor> GetRandomColors(int numberOfColors) const;
    // The colour at index i, or a random available colour when i is past the end;
    // std::out_of_range for a negative index or a level without colours.
    MatColor GetColor(int i) const;

    // Reads and checks a level file; errors name the file and the field (ConfigurationError).
    static LevelSO Load(const std::filesystem::path& file);
    // The same from JSON text, e.g. a test's inline level; source names it in errors.
    static LevelSO FromJsonText(std::string_view text, const std::string& source = "<inline level>");
    static LevelSO FromJson(const JsonField& object);
    // Every problem of a level file, each naming the file, the field or cell, what was found and
    // how to mend it; empty for a usable level. The loaders above refuse a file with the first.
    static std::vector<std::string> Check(const JsonField& object);
    static std::vector<std::string> CheckFile(const std::filesystem::path& file);

    // Why a layout cell cannot be built, or empty when it can: "" is a hole, "0" an empty node,
    // otherwise an optional box prefix "b" with a power 1 ... 9, an optional direction u/d/l/r and
    // block digits 1 ... 9, bottom first (other characters are skipped); at most MaxCellLength
    // characters and MaxStackBlocks block digits.
    static std::string CellProblem(std::string_view cell);

private:
    // Reads object into level and returns its problems (the one validation loaders and checker share).
    static std::vector<std::string> Read(const JsonField& object, LevelSO& level);
};

}  // namespace Stackfold
