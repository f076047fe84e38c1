// A two-dimensional array stored as a list of rows, as configuration files and the configuration
// editor hold it; the level layout is an Array2D<std::string>. x is the column, y the row, and
// y = 0 is the LAST stored row, so the stored list reads top to bottom like the board.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "collections/Array2DConsts.h"

namespace VornExtensions::Array2D {

template <class T>
struct Cell {
    T Value{};
};

// One stored row. A slot without a cell is an unfilled slot (a fresh array has only those).
template <class T>
struct Row {
    std::vector<std::optional<Cell<T>>> Cells = std::vector<std::optional<Cell<T>>>(3);

    Row() = default;
    explicit Row(int width) : Cells(static_cast<std::size_t>(width)) {}
};

template <class T>
class Array2D {
public:
    // 3 x 3 unfilled slots, and the column width guessed from T.
    Array2D() : columnWidth(TryGuessColumnWidth(typeid(T))), rows(3, Row<T>(3)) {}

    // An array from its stored rows, first stored row first (that is the top row, y = rows - 1).
    static Array2D FromStoredRows(const std::vector<std::vector<T>>& storedRows) {
        Array2D array;
        array.rows.clear();
        for (const auto& values : storedRows) {
            Row<T> row(static_cast<int>(values.size()));
            for (std::size_t x = 0; x < values.size(); ++x) row.Cells[x] = Cell<T>{values[x]};
            array.rows.push_back(std::move(row));
        }
        array.GridSize();
        return array;
    }

    // (columns of the first stored row, number of rows), also kept in the stored gridSize; (0, 0)
    // without rows, and then the stored gridSize stays as it was.
    glm::ivec2 GridSize() const {
        if (rows.empty()) return {0, 0};
        gridSize = glm::ivec2(static_cast<int>(rows.front().Cells.size()), static_cast<int>(rows.size()));
        return gridSize;
    }

    // The cell at column x, row y (y = 0 is the last stored row). Outside the table:
    // std::out_of_range. An unfilled slot reads as T's default value.
    const T& operator()(int x, int y) const {
        const long rowCount = static_cast<long>(rows.size());
        const long stored = rowCount - 1 - y;
        if (y < 0 || stored < 0 || stored >= rowCount)
            throw std::out_of_range("Array2D row " + std::to_string(y) + " is outside the " +
                                    std::to_string(rowCount) + " rows.");
        const auto& cells = rows[static_cast<std::size_t>(stored)].Cells;
        if (x < 0 || static_cast<std::size_t>(x) >= cells.size())
            throw std::out_of_range("Array2D column " + std::to_string(x) + " is outside the " +
                                    std::to_string(cells.size()) + " cells of row " + std::to_string(y) +
                                    ".");
        const auto& slot = cells[static_cast<std::size_t>(x)];
        if (!slot) {
            static const T unfilled{};
            return unfilled;
        }
        return slot->Value;
    }

    // The stored form, for loaders and editors.
    glm::ivec2 StoredGridSize() const { return gridSize; }
    void SetStoredGridSize(glm::ivec2 size) { gridSize = size; }
    float ColumnWidth() const { return columnWidth; }
    void SetColumnWidth(float width) { columnWidth = width; }
    const std::vector<Row<T>>& Rows() const { return rows; }
    std::vector<Row<T>>& Rows() { return rows; }

    static float TryGuessColumnWidth(const std::type_index& type) {
        const auto& widths = Consts::TypeWidths();
        const auto it = widths.find(type);
        return it == widths.end() ? 128.0f : it->second;
    }

private:
    // Reading GridSize refreshes it, so it may change on a const array.
    mutable glm::ivec2 gridSize{3, 3};
    float columnWidth;
    std::vector<Row<T>> rows;
};

// JSON of the stored form:
//   {"gridSize": {"x": 3, "y": 2}, "columnWidth": 128, "rows": [{"Cells": [{"Value": "a"}, ...]}, ...]}
// An unfilled slot is null. When reading, gridSize and columnWidth may be left out, and a row may
// be written as a bare list and a cell as a bare value: "rows": [["a", "b", "c"], ["d", "e", "f"]].
// A cell object counts as the stored form only when "Value" is its one field.
template <class BasicJsonType, class T>
void to_json(BasicJsonType& json, const Array2D<T>& array) {
    json = BasicJsonType::object();
    const glm::ivec2 size = array.StoredGridSize();
    json["gridSize"] = BasicJsonType{{"x", size.x}, {"y", size.y}};
    json["columnWidth"] = array.ColumnWidth();
    BasicJsonType rows = BasicJsonType::array();
    for (const Row<T>& row : array.Rows()) {
        BasicJsonType cells = BasicJsonType::array();
        for (const auto& slot : row.Cells) {
            if (slot) {
                BasicJsonType cell = BasicJsonType::object();
                cell["Value"] = slot->Value;
                cells.push_back(std::move(cell));
            } else {
                cells.push_back(nullptr);
            }
        }
        BasicJsonType stored = BasicJsonType::object();
        stored["Cells"] = std::move(cells);
        rows.push_back(std::move(stored));
    }
    json["rows"] = std::move(rows);
}

template <class BasicJsonType, class T>
void from_json(const BasicJsonType& json, Array2D<T>& array) {
    const auto fail = [&json](const std::string& where, const std::string& reason) {
        throw BasicJsonType::type_error::create(302, where + ": " + reason, &json);
    };
    const auto reasonOf = [](const typename BasicJsonType::exception& error) {
        std::string reason = error.what();
        if (const auto end = reason.find("] "); end != std::string::npos) reason.erase(0, end + 2);
        return reason;
    };
    if (!json.is_object()) fail("Array2D", std::string("expected an object, but is ") + json.type_name());
    const auto rowsIt = json.find("rows");
    if (rowsIt == json.end())
        throw BasicJsonType::out_of_range::create(403, "Array2D: field \"rows\" is missing", &json);
    if (!rowsIt->is_array())
        fail("field \"rows\"", std::string("expected a list, but is ") + rowsIt->type_name());

    Array2D<T> loaded;
    if (const auto it = json.find("gridSize"); it != json.end()) {
        try {
            loaded.SetStoredGridSize({it->at("x").template get<int>(), it->at("y").template get<int>()});
        } catch (const typename BasicJsonType::exception& error) {
            fail("field \"gridSize\"", reasonOf(error));
        }
    }
    if (const auto it = json.find("columnWidth"); it != json.end()) {
        if (!it->is_number())
            fail("field \"columnWidth\"", std::string("expected a number, but is ") + it->type_name());
        loaded.SetColumnWidth(it->template get<float>());
    }

    std::vector<Row<T>> rows;
    for (std::size_t r = 0; r < rowsIt->size(); ++r) {
        const BasicJsonType& storedRow = (*rowsIt)[r];
        const std::string where = "row " + std::to_string(r);
        const BasicJsonType* cells = &storedRow;
        if (storedRow.is_object()) {
            const auto it = storedRow.find("Cells");
            if (it == storedRow.end())
                throw BasicJsonType::out_of_range::create(403, where + ": field \"Cells\" is missing", &json);
            cells = &*it;
        }
        if (!cells->is_array())
            fail(where, std::string("expected a list of cells, but is ") + cells->type_name());
        Row<T> row(static_cast<int>(cells->size()));
        for (std::size_t x = 0; x < cells->size(); ++x) {
            const BasicJsonType& cell = (*cells)[x];
            if (cell.is_null()) continue;
            const bool storedForm = cell.is_object() && cell.size() == 1 && cell.contains("Value");
            try {
                row.Cells[x] = Cell<T>{(storedForm ? cell.at("Value") : cell).template get<T>()};
            } catch (const typename BasicJsonType::exception& error) {
                fail(where + ", cell " + std::to_string(x), reasonOf(error));
            }
        }
        rows.push_back(std::move(row));
    }
    loaded.Rows() = std::move(rows);
    array = std::move(loaded);
}

}  // namespace VornExtensions::Array2D
