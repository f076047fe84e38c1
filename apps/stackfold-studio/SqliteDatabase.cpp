// SQLite through its C interface: prepared statements, values bound by type, texts read back.
#include "apps/stackfold-studio/SqliteDatabase.h"

#include <sqlite3.h>

namespace Studio {

namespace {

class SqliteSession final : public SqlSession {
public:
    explicit SqliteSession(sqlite3* db) : db(db) {}

    std::vector<SqlRow> Exec(const std::string& sql, const std::vector<SqlValue>& values) override {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw SqlError(std::string("sqlite: ") + sqlite3_errmsg(db));
        // Finalizes the statement on each way out, a throw included; the error text is copied
        // before this runs.
        struct Finalize {
            sqlite3_stmt* s;
            ~Finalize() { sqlite3_finalize(s); }
        } finalize{statement};
        for (size_t i = 0; i < values.size(); ++i) {
            const int at = static_cast<int>(i) + 1;
            if (auto* number = std::get_if<std::int64_t>(&values[i]))
                sqlite3_bind_int64(statement, at, *number);
            else if (auto* text = std::get_if<std::string>(&values[i]))
                sqlite3_bind_text(statement, at, text->data(), static_cast<int>(text->size()),
                                  SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(statement, at);
        }
        std::vector<SqlRow> rows;
        for (;;) {
            const int step = sqlite3_step(statement);
            if (step == SQLITE_DONE) break;
            if (step != SQLITE_ROW) throw SqlError(std::string("sqlite: ") + sqlite3_errmsg(db));
            SqlRow row;
            const int columns = sqlite3_column_count(statement);
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
                    row.emplace_back(std::nullopt);
                } else {
                    // The text is fetched before its length, so the byte count is that of the
                    // UTF-8 form and a text with embedded zero bytes keeps its full length.
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                    row.emplace_back(
                        std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, c))));
                }
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

private:
    sqlite3* db;
};

}  // namespace

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) : file(file) {
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle that holds the message, so the text is copied
        // before the close.
        std::string error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw SqlError("sqlite: cannot open " + file.string() + ": " + error);
    }
    sqlite3_busy_timeout(db, 5000);
    SqliteSession session(db);
    session.Exec("PRAGMA journal_mode=WAL", {});
    session.Exec("PRAGMA synchronous=NORMAL", {});
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close(db);
}

void SqliteDatabase::Transaction(const std::function<void(SqlSession&)>& work) {
    // The mutex is not recursive: `work` must use the session it is given and not call Transaction
    // or SizeBytes itself.
    std::lock_guard guard(lock);
    SqliteSession session(db);
    // Takes the write lock up front, waiting up to the 5000 ms busy timeout for other connections.
    // It stands outside the try because a failure here leaves nothing to roll back.
    session.Exec("BEGIN IMMEDIATE", {});
    try {
        work(session);
        session.Exec("COMMIT", {});
    } catch (...) {
        // Called directly rather than through Exec, so a failing rollback cannot throw and replace
        // the error already on its way to the caller.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::int64_t SqliteDatabase::SizeBytes() {
    std::int64_t size = 0;
    Transaction([&](SqlSession& session) {
        auto rows =
            session.Exec("SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()");
        if (!rows.empty()) size = AsInt(rows[0][0]);
    });
    std::error_code ignored;
    // 100 pages of 4096 bytes and a 32768-byte log give 409600 + 32768 = 442368. A missing log
    // sets the error code and adds nothing.
    const auto wal = std::filesystem::file_size(file.string() + "-wal", ignored);
    if (!ignored) size += static_cast<std::int64_t>(wal);
    return size;
}

}  // namespace Studio
