// PostgreSQL sessions: every value goes as a bound parameter (text, typed by the server), never
// into the statement's text.
#include "apps/stackfold-studio/PostgresDatabase.h"

#include <pqxx/pqxx>

namespace Studio {

// Defined here rather than in the header, so that users of the pool need not include libpqxx.
struct PostgresDatabase::Connection {
    explicit Connection(const std::string& address) : link(address) {}
    pqxx::connection link;
};

namespace {

// Borrows the transaction it is given, so it is usable only while the callback passed to
// Transaction runs.
class PostgresSession final : public SqlSession {
public:
    explicit PostgresSession(pqxx::work& work) : work(work) {}

    std::vector<SqlRow> Exec(const std::string& sql, const std::vector<SqlValue>& values) override {
        std::vector<std::optional<std::string>> texts;
        texts.reserve(values.size());
        for (const auto& value : values) {
            if (auto* number = std::get_if<std::int64_t>(&value))
                texts.emplace_back(std::to_string(*number));
            else if (auto* text = std::get_if<std::string>(&value))
                texts.emplace_back(*text);
            else
                texts.emplace_back(std::nullopt);
        }
        pqxx::result result;
        // A connection lost during a statement is a pqxx::failure too: it leaves here as SqlError
        // and reaches the catch-all in Transaction, where Give tests whether the link is still
        // open.
        try {
            result = work.exec_params(NumberPlaceholders(sql), pqxx::prepare::make_dynamic_params(texts));
        } catch (const pqxx::failure& e) {
            throw SqlError(std::string("postgresql: ") + e.what());
        }
        std::vector<SqlRow> rows;
        rows.reserve(result.size());
        for (const auto& r : result) {
            SqlRow row;
            for (const auto& field : r) {
                if (field.is_null())
                    row.emplace_back(std::nullopt);
                else
                    row.emplace_back(std::string(field.c_str(), field.size()));
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

private:
    pqxx::work& work;
};

}  // namespace

// "a = ? AND b = '?' AND c = ?" becomes "a = $1 AND b = '?' AND c = $2". A doubled quote inside a
// text flips the flag twice, so it stays right.
std::string NumberPlaceholders(const std::string& sql) {
    std::string out;
    out.reserve(sql.size() + 16);
    int next = 1;
    bool quoted = false;
    for (char c : sql) {
        if (c == '\'') quoted = !quoted;
        if (c == '?' && !quoted) {
            out += "$" + std::to_string(next++);
        } else {
            out += c;
        }
    }
    return out;
}

// A limit of 0 is raised to 1, since Take would otherwise wait forever.
PostgresDatabase::PostgresDatabase(std::string address, size_t connections)
    : address(std::move(address)), limit(connections == 0 ? 1 : connections) {
    Give(Take());  // fails here, at start, when the server cannot be reached
}

// Defaulted here, where Connection is complete, because destroying the idle unique_ptrs needs its
// full type.
PostgresDatabase::~PostgresDatabase() = default;

// `open` counts idle and lent connections together. An idle one is reused first; a new one is made
// only below the limit, and otherwise the caller blocks until Give or a failed connect signals.
std::unique_ptr<PostgresDatabase::Connection> PostgresDatabase::Take() {
    {
        std::unique_lock guard(lock);
        returned.wait(guard, [&] { return !idle.empty() || open < limit; });
        if (!idle.empty()) {
            auto connection = std::move(idle.back());
            idle.pop_back();
            return connection;
        }
        // The slot is claimed under the lock, so threads connecting at once cannot pass the limit
        // together. Connecting happens after the lock is released, so others can still give
        // connections back meanwhile.
        ++open;
    }
    try {
        return std::make_unique<Connection>(address);
    } catch (const std::exception& e) {
        std::lock_guard guard(lock);
        --open;
        returned.notify_one();
        // The address may hold a password: the error names the server, not the address.
        throw SqlError(std::string("postgresql: cannot connect: ") + e.what());
    }
}

void PostgresDatabase::Give(std::unique_ptr<Connection> connection) {
    std::lock_guard guard(lock);
    if (connection && connection->link.is_open()) {
        idle.push_back(std::move(connection));
    } else {
        --open;
    }
    returned.notify_one();
}

// Commits only if `work` returns; an exception from it rolls back and is passed on. `work` must
// not call Transaction again: with a limit of 1 it would wait forever for the connection it
// already holds.
void PostgresDatabase::Transaction(const std::function<void(SqlSession&)>& work) {
    auto connection = Take();
    try {
        pqxx::work transaction(connection->link);
        PostgresSession session(transaction);
        work(session);
        transaction.commit();
    } catch (const pqxx::broken_connection& e) {
        Give(nullptr);  // a new connection next time
        throw SqlError(std::string("postgresql: connection lost: ") + e.what());
    } catch (...) {
        // Unwinding has already destroyed the transaction, and so ended it, before this handler
        // runs; the connection goes back free for the next one.
        Give(std::move(connection));
        throw;
    }
    Give(std::move(connection));
}

std::int64_t PostgresDatabase::SizeBytes() {
    std::int64_t size = 0;
    Transaction([&](SqlSession& session) {
        auto rows = session.Exec("SELECT pg_database_size(current_database())");
        if (!rows.empty()) size = AsInt(rows[0][0]);
    });
    return size;
}

}  // namespace Studio
