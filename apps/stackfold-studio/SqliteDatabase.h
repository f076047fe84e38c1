// The embedded back end: one SQLite file in the data folder, one connection behind a lock (writes
// are serialised by SQLite anyway), write-ahead logging so that readers do not wait for writers.
#pragma once

#include <filesystem>
#include <mutex>

#include "apps/stackfold-studio/SqlDatabase.h"

struct sqlite3;

namespace Studio {

class SqliteDatabase final : public SqlDatabase {
public:
    explicit SqliteDatabase(const std::filesystem::path& file);
    ~SqliteDatabase() override;

    SqlDialect Dialect() const override { return SqlDialect::Sqlite; }
    void Transaction(const std::function<void(SqlSession&)>& work) override;
    std::int64_t SizeBytes() override;

private:
    std::filesystem::path file;
    sqlite3* db = nullptr;
    std::mutex lock;
};

}  // namespace Studio
