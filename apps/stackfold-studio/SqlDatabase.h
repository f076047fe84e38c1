// The little the studio's storage needs of a SQL database: statements with bound values run inside
// one transaction, rows back as texts. SQLite (the embedded default) and PostgreSQL (shared by any
// number of instances) implement it; StudioStore writes every query once, against this interface.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace Studio {

// A bound value: NULL, an integer or a text.
using SqlValue = std::variant<std::monostate, std::int64_t, std::string>;
// A row of a result: each column as text, or nothing for NULL.
using SqlRow = std::vector<std::optional<std::string>>;

enum class SqlDialect { Sqlite, Postgres };

class SqlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SqlSession {
public:
    virtual ~SqlSession() = default;
    // Runs one statement; placeholders are written `?` and numbered by the back end.
    virtual std::vector<SqlRow> Exec(const std::string& sql, const std::vector<SqlValue>& values = {}) = 0;
};

class SqlDatabase {
public:
    virtual ~SqlDatabase() = default;
    virtual SqlDialect Dialect() const = 0;
    // Runs `work` in one transaction: committed when it returns, rolled back when it throws.
    virtual void Transaction(const std::function<void(SqlSession&)>& work) = 0;
    // What the database takes on disk, in bytes.
    virtual std::int64_t SizeBytes() = 0;
};

// Opens "postgresql://..." / "postgres://..." on PostgreSQL (with up to `connections` at once), anything
// else as a SQLite file path.
std::unique_ptr<SqlDatabase> OpenDatabase(const std::string& where, size_t connections = 8);

// The integer in a column (0 for NULL).
std::int64_t AsInt(const std::optional<std::string>& column);
double AsDouble(const std::optional<std::string>& column);

}  // namespace Studio
