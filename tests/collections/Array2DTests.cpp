// Array2D: y counts up from the last stored row, the size comes from the first stored row, reads
// outside the table fail, the column widths by type, and the JSON stored form.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/ValueTypes.h"
#include "engine/physics/LayerMask.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiTheme.h"
#include "utility/Tilemap.h"
#include "collections/Array2D.h"
#include "collections/Array2DConsts.h"

using VornExtensions::Array2D::Array2D;

namespace {

// First stored row a b c, second d e f: the second is the bottom row, y = 0.
Array2D<std::string> TwoRowsOfThree() {
    // Reading (x, y) takes the stored row at index rows - 1 - y: with two rows, y = 0 reads index
    // 1 and y = 1 reads index 0.
    return Array2D<std::string>::FromStoredRows({{"a", "b", "c"}, {"d", "e", "f"}});
}

TEST(Array2D, RowZeroIsTheLastStoredRow) {
    const auto table = TwoRowsOfThree();
    EXPECT_EQ(table(0, 0), "d");
    EXPECT_EQ(table(2, 0), "f");
    EXPECT_EQ(table(0, 1), "a");
    EXPECT_EQ(table(2, 1), "c");
    // GridSize is worked out from the rows, while StoredGridSize is a value kept beside them; a
    // table built from rows starts with both the same.
    EXPECT_EQ(table.GridSize(), glm::ivec2(3, 2));
    EXPECT_EQ(table.StoredGridSize(), glm::ivec2(3, 2));
}

TEST(Array2D, ReadsOutsideTheTableFail) {
    const auto table = TwoRowsOfThree();
    // Each point lies one step past a different edge. The negative ones must fail as well and not
    // turn into a large index or count from the other end.
    for (const glm::ivec2 outside :
         {glm::ivec2(-1, 0), glm::ivec2(3, 0), glm::ivec2(0, 2), glm::ivec2(0, -1)})
        EXPECT_THROW((void)table(outside.x, outside.y), std::out_of_range) << outside.x << ", " << outside.y;
}

TEST(Array2D, TheSizeComesFromTheFirstStoredRowAlone) {
    // A shorter bottom row is not detected by the size, but reading past its end still fails.
    const auto ragged = Array2D<int>::FromStoredRows({{1, 2, 3}, {4, 5}});
    EXPECT_EQ(ragged.GridSize(), glm::ivec2(3, 2));
    EXPECT_EQ(ragged(1, 0), 5);
    // (2, 0) lies inside the reported size of 3 by 2, but the bottom row has only two cells, so
    // the read must be checked against the row's own length.
    EXPECT_THROW((void)ragged(2, 0), std::out_of_range);
}

TEST(Array2D, WithoutRowsTheSizeIsZeroAndTheStoredSizeStays) {
    auto table = TwoRowsOfThree();
    // The stored size is set to something the rows do not have, so the checks below can tell the
    // two sizes apart once the rows are gone.
    table.SetStoredGridSize({5, 4});
    table.Rows().clear();
    EXPECT_EQ(table.GridSize(), glm::ivec2(0, 0));
    EXPECT_EQ(table.StoredGridSize(), glm::ivec2(5, 4));
}

TEST(Array2D, AFreshArrayHasThreeByThreeUnfilledSlots) {
    const Array2D<std::string> fresh;
    EXPECT_EQ(fresh.StoredGridSize(), glm::ivec2(3, 3));
    EXPECT_EQ(fresh.GridSize(), glm::ivec2(3, 3));
    for (const auto& row : fresh.Rows())
        for (const auto& slot : row.Cells) EXPECT_FALSE(slot.has_value());
    // Reading an unfilled slot does not fail; it gives the element type's default value, here an
    // empty string.
    EXPECT_EQ(fresh(1, 1), "");
}

TEST(Array2D, ColumnWidthsComeFromTheTypeTable) {
    struct WidthCase {
        std::type_index type;
        float width;
        const char* name;
    };
    // The widths are written out again here instead of being read from the library, so a change to
    // the library's table has to be made in both places.
    const std::vector<WidthCase> table = {
        {typeid(bool), 16, "boolean"},
        {typeid(std::int32_t), 32, "32-bit integer"},
        {typeid(float), 32, "float"},
        {typeid(double), 32, "double"},
        {typeid(std::string), 128, "string"},
        {typeid(glm::vec2), 64, "vec2"},
        {typeid(glm::vec3), 96, "vec3"},
        {typeid(glm::vec4), 128, "vec4"},
        {typeid(Engine::Color), 64, "colour"},
        {typeid(Engine::UI::Rect), 128, "float rectangle"},
        {typeid(glm::quat), 96, "quaternion"},
        {typeid(glm::mat4), 256, "4x4 matrix"},
        {typeid(Engine::Bounds), 128, "bounding box"},
        {typeid(Engine::EaseCurve), 128, "animation curve"},
        {typeid(Engine::LayerMask), 32, "layer mask"},
        {typeid(Engine::UI::Gradient), 128, "gradient"},
        {typeid(Engine::RectOffset), 64, "rectangle offsets"},
        {typeid(glm::ivec2), 64, "ivec2"},
        {typeid(glm::ivec3), 96, "ivec3"},
        {typeid(Engine::RectInt), 128, "integer rectangle"},
        {typeid(Utility::CellBounds), 128, "integer bounding box"},
    };
    // The loop below checks only the types listed here; comparing the counts also catches a type
    // added to the library's table alone.
    EXPECT_EQ(VornExtensions::Array2D::Consts::TypeWidths().size(), table.size());
    // The width depends on the type handed in, not on the array's own element type, so one
    // Array2D<char> can ask for them all.
    for (const WidthCase& c : table) EXPECT_EQ(Array2D<char>::TryGuessColumnWidth(c.type), c.width) << c.name;

    // A new array takes its element type's width; a type outside the table gets 128.
    EXPECT_EQ(Array2D<std::string>().ColumnWidth(), 128.0f);
    EXPECT_EQ(Array2D<bool>().ColumnWidth(), 16.0f);
    EXPECT_EQ(Array2D<Engine::Color>().ColumnWidth(), 64.0f);
    EXPECT_EQ(Array2D<char>().ColumnWidth(), 128.0f);
    // mat3 has no entry of its own and gets the fallback of 128, although mat4 is listed with 256.
    EXPECT_EQ(Array2D<glm::mat3>().ColumnWidth(), 128.0f);
}

TEST(Array2DJson, TheStoredFormRoundTripsWithUnfilledSlots) {
    auto table = TwoRowsOfThree();
    // Rows() is in stored order, so this empties the "b" of the top row, which is read as (1, 1).
    table.Rows()[0].Cells[1].reset();
    const nlohmann::json json = table;
    // An unfilled slot is written as null and a filled one as an object with a Value, so an empty
    // string and an unfilled slot stay different.
    EXPECT_EQ(json, nlohmann::json::parse(R"({
        "gridSize": {"x": 3, "y": 2}, "columnWidth": 128.0,
        "rows": [{"Cells": [{"Value": "a"}, null, {"Value": "c"}]},
                 {"Cells": [{"Value": "d"}, {"Value": "e"}, {"Value": "f"}]}]})"));

    const auto loaded = json.get<Array2D<std::string>>();
    EXPECT_EQ(loaded.StoredGridSize(), glm::ivec2(3, 2));
    // The slot has to come back unfilled; an empty string would read the same through (1, 1), so
    // the slot itself is checked.
    EXPECT_FALSE(loaded.Rows()[0].Cells[1].has_value());
    EXPECT_EQ(loaded(2, 1), "c");
    EXPECT_EQ(loaded(1, 0), "e");
}

TEST(Array2DJson, HandWrittenRowsMayBeBareLists) {
    // Bare lists and objects may be mixed, both for rows and for the cells in a row. gridSize and
    // columnWidth are left out: the size then follows from the rows and the width from the element
    // type.
    const auto layout = nlohmann::json::parse(R"({"rows": [["1", "0"], {"Cells": ["x", {"Value": "y"}]}]})")
                            .get<Array2D<std::string>>();
    EXPECT_EQ(layout.GridSize(), glm::ivec2(2, 2));
    EXPECT_EQ(layout(0, 1), "1");
    EXPECT_EQ(layout(0, 0), "x");
    EXPECT_EQ(layout(1, 0), "y");
    EXPECT_EQ(layout.ColumnWidth(), 128.0f);
}

TEST(Array2DJson, ErrorsNameTheRowAndTheCell) {
    // Gives the text of the JSON error. If nothing is thrown it returns a fixed text that matches
    // none of the expected parts, so the check fails and shows why.
    const auto errorOf = [](const char* text) {
        try {
            (void)nlohmann::json::parse(text).get<Array2D<std::string>>();
        } catch (const nlohmann::json::exception& error) {
            return std::string(error.what());
        }
        return std::string("<no exception>");
    };
    // A gridSize alone is not enough: rows is required.
    EXPECT_THAT(errorOf(R"({"gridSize": {"x": 1, "y": 1}})"),
                ::testing::HasSubstr("field \"rows\" is missing"));
    // Rows and cells are counted from 0 in stored order, so the 3 is in row 1, cell 1, although
    // that row is y = 0 when the table is read.
    EXPECT_THAT(errorOf(R"({"rows": [["a"], ["b", 3]]})"),
                ::testing::HasSubstr("row 1, cell 1: type must be string"));
    // Member names are case-sensitive, so "cells" does not count as "Cells".
    EXPECT_THAT(errorOf(R"({"rows": [{"cells": []}]})"),
                ::testing::HasSubstr("row 0: field \"Cells\" is missing"));
}

}  // namespace
