// Every query of the studio, written once for both back ends; the few words the two dialects spell
// differently are chosen here. Values always go as bound parameters.
#include "apps/stackfold-studio/StudioStore.h"

#include <algorithm>
#include <cstdlib>

namespace Studio {

namespace {

// Keeps logs, play events, drop counts and dashboard sessions in SQL tables, and works out the
// level and cohort figures from the raw events when asked. Opening the store first brings the
// schema up to date, since the other queries rely on the newest tables. The queries run inside a
// database transaction and hand their results out through captured local variables. Columns come
// back as optional text, which the small helpers at the top turn into numbers, while other helpers
// prepare values for binding. The store keeps no figures in memory, so what it returns follows the
// tables.
struct Migration {
    const char* sqlite;
    // Null when the SQLite text is valid for PostgreSQL too, as with the plain CREATE INDEX steps;
    // Migrate then runs that text on both.
    const char* postgres;
};

// Each step moves the schema one version on; a step never changes once released: a new one follows.
const std::vector<std::vector<Migration>>& Migrations() {
    // The position in the outer list is the version a step starts from: entry 0 takes an empty
    // database to version 1, entry 1 takes version 1 to 2. Reordering or removing an entry would
    // therefore break databases already migrated.
    static const std::vector<std::vector<Migration>> steps = {
        // 1: logs, play events, dashboard sessions.
        {
            {"CREATE TABLE logs (id INTEGER PRIMARY KEY AUTOINCREMENT, received_at INTEGER NOT NULL, "
             "game TEXT NOT NULL, log_type TEXT NOT NULL, message TEXT NOT NULL, device TEXT NOT NULL)",
             "CREATE TABLE logs (id BIGSERIAL PRIMARY KEY, received_at BIGINT NOT NULL, "
             "game TEXT NOT NULL, log_type TEXT NOT NULL, message TEXT NOT NULL, device TEXT NOT NULL)"},
            {"CREATE INDEX logs_received ON logs (received_at)", nullptr},
            {"CREATE TABLE events (event_id TEXT PRIMARY KEY, game TEXT NOT NULL, install_id TEXT NOT NULL, "
             "session_id TEXT NOT NULL, build TEXT NOT NULL, kind TEXT NOT NULL, level INTEGER, "
             "at INTEGER NOT NULL, day INTEGER NOT NULL, received_at INTEGER NOT NULL, reason TEXT, "
             "flow_type TEXT, item_type TEXT, moves_left INTEGER, details TEXT NOT NULL)",
             "CREATE TABLE events (event_id TEXT PRIMARY KEY, game TEXT NOT NULL, install_id TEXT NOT NULL, "
             "session_id TEXT NOT NULL, build TEXT NOT NULL, kind TEXT NOT NULL, level BIGINT, "
             "at BIGINT NOT NULL, day BIGINT NOT NULL, received_at BIGINT NOT NULL, reason TEXT, "
             "flow_type TEXT, item_type TEXT, moves_left BIGINT, details TEXT NOT NULL)"},
            {"CREATE INDEX events_install_day ON events (install_id, day)", nullptr},
            {"CREATE INDEX events_level ON events (level, kind)", nullptr},
            {"CREATE INDEX events_received ON events (received_at)", nullptr},
            {"CREATE TABLE sessions (id TEXT PRIMARY KEY, expires_at INTEGER NOT NULL)",
             "CREATE TABLE sessions (id TEXT PRIMARY KEY, expires_at BIGINT NOT NULL)"},
        },
        // 2: what full queues on the devices dropped.
        {
            {"CREATE TABLE install_drops (install_id TEXT PRIMARY KEY, dropped INTEGER NOT NULL)",
             "CREATE TABLE install_drops (install_id TEXT PRIMARY KEY, dropped BIGINT NOT NULL)"},
        },
    };
    return steps;
}

// Makes a "contains" pattern in which the user's own wildcards count as plain characters: 50%_a
// becomes %50\%\_a%. It works only together with the ESCAPE clause in FindLogs, which names the
// same backslash.
std::string Like(const std::string& text) {
    std::string out = "%";
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    return out + "%";
}

SqlValue Optional(const std::optional<std::int64_t>& value) {
    return value ? SqlValue(*value) : SqlValue();
}

// Empty text is stored as NULL, so an absent reason, flow type or item type has one form in the
// table. Levels turns a NULL reason back into an empty string.
SqlValue TextOrNull(const std::string& text) {
    return text.empty() ? SqlValue() : SqlValue(text);
}

}  // namespace

// A NULL column reads as 0, and so does text that does not start with a number. Callers that must
// tell NULL from 0 have to test the column first.
std::int64_t AsInt(const std::optional<std::string>& column) {
    return column ? std::strtoll(column->c_str(), nullptr, 10) : 0;
}

double AsDouble(const std::optional<std::string>& column) {
    return column ? std::strtod(column->c_str(), nullptr) : 0.0;
}

// The parameter is moved into the member before the body runs, so Migrate already has its
// database. If migrating throws, no store is constructed.
StudioStore::StudioStore(std::unique_ptr<SqlDatabase> db) : database(std::move(db)) {
    Migrate();
}

int StudioStore::NewestSchemaVersion() {
    return static_cast<int>(Migrations().size());
}

void StudioStore::Migrate() {
    const bool postgres = database->Dialect() == SqlDialect::Postgres;
    // The steps and the version number are written in one transaction, so the recorded version
    // goes with the tables that were made.
    database->Transaction([&](SqlSession& session) {
        // Instances starting together on one PostgreSQL take turns; the first migrates.
        if (postgres) session.Exec("SELECT pg_advisory_xact_lock(2801)");
        // This comes after the lock on purpose: the lock lasts until the transaction ends, so a
        // waiting instance reads the version only once the first has finished, and finds nothing
        // left to do.
        session.Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        auto rows = session.Exec("SELECT version FROM schema_version");
        int version = rows.empty() ? 0 : static_cast<int>(AsInt(rows[0][0]));
        // The table holds a single row. It has to exist before the loop, because the UPDATE there
        // has no WHERE and would change nothing in an empty table.
        if (rows.empty()) session.Exec("INSERT INTO schema_version (version) VALUES (0)");
        // Refuses a database written by a newer studio: with two steps known here, a stored
        // version 3 throws before any step runs.
        if (version > NewestSchemaVersion())
            throw SqlError("the database's schema (version " + std::to_string(version) +
                           ") is newer than this studio (version " + std::to_string(NewestSchemaVersion()) +
                           "): update the studio");
        // A database at version 1 runs only entry 1, which creates install_drops, and records 2;
        // one already at version 2 skips the loop.
        for (; version < NewestSchemaVersion(); ++version) {
            for (const Migration& step : Migrations()[static_cast<size_t>(version)])
                session.Exec(postgres && step.postgres ? step.postgres : step.sqlite);
            session.Exec("UPDATE schema_version SET version = ?", {std::int64_t{version + 1}});
        }
    });
}

int StudioStore::SchemaVersion() {
    int version = 0;
    database->Transaction([&](SqlSession& session) {
        auto rows = session.Exec("SELECT version FROM schema_version");
        if (!rows.empty()) version = static_cast<int>(AsInt(rows[0][0]));
    });
    return version;
}

void StudioStore::StoreLog(const LogRecord& r) {
    database->Transaction([&](SqlSession& session) {
        session.Exec("INSERT INTO logs (received_at, game, log_type, message, device) VALUES (?, ?, ?, ?, ?)",
                     {r.receivedAt, r.game, r.logType, r.message, r.device});
    });
}

std::pair<std::vector<StoredLog>, std::int64_t> StudioStore::FindLogs(const LogFilter& filter) {
    // The always-true condition lets each filter append its own " AND ..." without knowing whether
    // it is the first.
    std::string where = " WHERE 1=1";
    std::vector<SqlValue> values;
    // The column name goes into the SQL as it is, so pass only literals here; the value is bound.
    // An empty value means no filter. Values must be appended in the same order as their question
    // marks.
    auto exact = [&](const char* column, const std::string& value) {
        if (value.empty()) return;
        where += std::string(" AND ") + column + " = ?";
        values.emplace_back(value);
    };
    exact("game", filter.game);
    exact("log_type", filter.logType);
    exact("device", filter.device);
    if (!filter.text.empty()) {
        where += " AND LOWER(message) LIKE LOWER(?) ESCAPE '\\'";
        values.emplace_back(Like(filter.text));
    }
    std::pair<std::vector<StoredLog>, std::int64_t> found;
    database->Transaction([&](SqlSession& session) {
        // The count uses the same conditions as the page but no limit, so it tells how many match
        // in all. COUNT gives one row even when nothing matches, which makes the [0][0] valid.
        found.second = AsInt(session.Exec("SELECT COUNT(*) FROM logs" + where, values)[0][0]);
        // The page needs two more parameters than the count, so they go on a copy, in the order
        // LIMIT, OFFSET.
        auto page = values;
        // A limit of 0 becomes 1 and 9999 becomes 500; a negative offset becomes 0.
        page.emplace_back(std::clamp<std::int64_t>(filter.limit, 1, 500));
        page.emplace_back(std::max<std::int64_t>(filter.offset, 0));
        for (auto& row : session.Exec("SELECT id, received_at, game, log_type, message, device FROM logs" +
                                          where + " ORDER BY id DESC LIMIT ? OFFSET ?",
                                      page)) {
            StoredLog log;
            log.id = AsInt(row[0]);
            // Filled by position, so the SELECT's column order must match the order of LogRecord's
            // fields.
            log.record = {AsInt(row[1]), row[2].value_or(""), row[3].value_or(""), row[4].value_or(""),
                          row[5].value_or("")};
            found.first.push_back(std::move(log));
        }
    });
    return found;
}

std::vector<std::string> StudioStore::LogTypes() {
    std::vector<std::string> types;
    database->Transaction([&](SqlSession& session) {
        for (auto& row : session.Exec("SELECT DISTINCT log_type FROM logs ORDER BY log_type"))
            types.push_back(row[0].value_or(""));
    });
    return types;
}

std::int64_t StudioStore::StoreEvents(const std::vector<PlayEvent>& events) {
    // One statement per 50 events: a batch costs one round trip to the database, not one per event.
    constexpr size_t RowsPerStatement = 50;
    std::int64_t stored = 0;
    database->Transaction([&](SqlSession& session) {
        stored = 0;  // a transaction retried from the start counts afresh
        // 120 events make three statements of 50, 50 and 20 rows; an empty list makes none and the
        // answer is 0.
        for (size_t first = 0; first < events.size(); first += RowsPerStatement) {
            const size_t last = std::min(events.size(), first + RowsPerStatement);
            std::string sql =
                "INSERT INTO events (event_id, game, install_id, session_id, build, kind, level, at, day, "
                "received_at, reason, flow_type, item_type, moves_left, details) VALUES ";
            std::vector<SqlValue> values;
            // 15 is the number of columns. A full statement binds 750 parameters, so raising the
            // row count or adding columns must respect the back end's limit on parameters.
            values.reserve((last - first) * 15);
            for (size_t i = first; i < last; ++i) {
                const PlayEvent& e = events[i];
                sql += i == first ? "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                                  : ", (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
                // The order here must follow the column list above, and a new column also needs a
                // question mark in both row texts. The day is the event's own time in seconds
                // divided into whole days, so 90000 falls on day 1; Cohorts compares these day
                // numbers.
                for (SqlValue value :
                     {SqlValue(e.id), SqlValue(e.game), SqlValue(e.install), SqlValue(e.session),
                      SqlValue(e.build), SqlValue(e.kind), Optional(e.level), SqlValue(e.at),
                      SqlValue(std::int64_t{e.at / 86400}), SqlValue(e.receivedAt), TextOrNull(e.reason),
                      TextOrNull(e.flowType), TextOrNull(e.itemType), Optional(e.movesLeft),
                      SqlValue(e.details)})
                    values.push_back(std::move(value));
            }
            // An id already stored is skipped, so sending a batch again does no harm. RETURNING
            // gives a row only for what was really inserted, and counting those rows gives the
            // number of new events.
            sql += " ON CONFLICT (event_id) DO NOTHING RETURNING 1";
            stored += static_cast<std::int64_t>(session.Exec(sql, values).size());
        }
    });
    return stored;
}

void StudioStore::NoteDropped(const std::string& install, std::int64_t dropped) {
    // SQLite's MAX with two arguments picks the larger one; in PostgreSQL MAX is only an aggregate
    // and GREATEST does this.
    const char* highest = database->Dialect() == SqlDialect::Postgres ? "GREATEST" : "MAX";
    database->Transaction([&](SqlSession& session) {
        // Reports replace one another and are not added up: after 7, a late report of 5 leaves 7
        // and a report of 9 makes it 9.
        session.Exec(std::string("INSERT INTO install_drops (install_id, dropped) VALUES (?, ?) "
                                 "ON CONFLICT (install_id) DO UPDATE SET dropped = ") +
                         highest + "(install_drops.dropped, excluded.dropped)",
                     {install, dropped});
    });
}

std::int64_t StudioStore::EventCount() {
    std::int64_t count = 0;
    database->Transaction(
        [&](SqlSession& session) { count = AsInt(session.Exec("SELECT COUNT(*) FROM events")[0][0]); });
    return count;
}

std::int64_t StudioStore::DroppedByClients() {
    std::int64_t count = 0;
    database->Transaction([&](SqlSession& session) {
        // SUM over an empty table is NULL, which COALESCE turns into 0.
        count = AsInt(session.Exec("SELECT COALESCE(SUM(dropped), 0) FROM install_drops")[0][0]);
    });
    return count;
}

std::vector<LevelFigures> StudioStore::Levels() {
    std::vector<LevelFigures> levels;
    database->Transaction([&](SqlSession& session) {
        // One pass over the events counts by kind. The CASE without ELSE gives NULL for other
        // kinds, which COUNT and AVG ignore, so players are distinct installations that started
        // the level. A level appears here if it has any event, even with no start.
        for (auto& row : session.Exec(
                 "SELECT level, COUNT(DISTINCT CASE WHEN kind = 'LevelStarted' THEN install_id END), "
                 "SUM(CASE WHEN kind = 'LevelStarted' THEN 1 ELSE 0 END), "
                 "SUM(CASE WHEN kind = 'LevelCompleted' THEN 1 ELSE 0 END), "
                 "SUM(CASE WHEN kind = 'LevelFailed' THEN 1 ELSE 0 END), "
                 "AVG(CASE WHEN kind = 'LevelCompleted' THEN moves_left END), "
                 "SUM(CASE WHEN kind = 'ResourceFlow' AND flow_type = 'Sink' AND item_type IN ('Bomb', "
                 "'Reshuffle') THEN 1 ELSE 0 END), "
                 // The lose card's "Continue Moves" and "Continue Clear Room".
                 "SUM(CASE WHEN kind = 'ResourceFlow' AND item_type LIKE 'Continue%' THEN 1 ELSE 0 END) "
                 "FROM events WHERE level IS NOT NULL GROUP BY level ORDER BY level")) {
            LevelFigures f;
            f.level = AsInt(row[0]);
            f.players = AsInt(row[1]);
            f.starts = AsInt(row[2]);
            f.wins = AsInt(row[3]);
            f.losses = AsInt(row[4]);
            // The average is NULL when no win recorded its moves left; the field is then left
            // unset and does not show a false 0.
            if (row[5]) f.movesLeftOnWins = AsDouble(row[5]);
            f.boosters = AsInt(row[6]);
            f.continues = AsInt(row[7]);
            levels.push_back(std::move(f));
        }
        for (auto& row :
             session.Exec("SELECT level, COALESCE(reason, ''), COUNT(*) FROM events WHERE kind = "
                          "'LevelFailed' AND level IS NOT NULL GROUP BY level, COALESCE(reason, '')")) {
            const std::int64_t level = AsInt(row[0]);
            // Attaches each loss count to the level found by the first query; losses without a
            // reason are kept under the empty string.
            auto at = std::find_if(levels.begin(), levels.end(), [&](auto& f) { return f.level == level; });
            if (at != levels.end()) at->lossesByReason[row[1].value_or("")] = AsInt(row[2]);
        }
    });
    return levels;
}

std::vector<CohortFigures> StudioStore::Cohorts() {
    std::vector<CohortFigures> cohorts;
    database->Transaction([&](SqlSession& session) {
        // An installation belongs to the day of its earliest event and counts as returned only if
        // it has an event exactly 1 or 7 days later. One seen on days 10, 11 and 17 counts in both
        // columns of cohort 10; one seen on days 10 and 12 counts in neither.
        for (auto& row : session.Exec(
                 "WITH firsts AS (SELECT install_id, MIN(day) AS first_day FROM events GROUP BY install_id) "
                 "SELECT f.first_day, COUNT(*), "
                 "SUM(CASE WHEN EXISTS (SELECT 1 FROM events e WHERE e.install_id = f.install_id AND "
                 "e.day = f.first_day + 1) THEN 1 ELSE 0 END), "
                 "SUM(CASE WHEN EXISTS (SELECT 1 FROM events e WHERE e.install_id = f.install_id AND "
                 "e.day = f.first_day + 7) THEN 1 ELSE 0 END) "
                 "FROM firsts f GROUP BY f.first_day ORDER BY f.first_day")) {
            cohorts.push_back({AsInt(row[0]), AsInt(row[1]), AsInt(row[2]), AsInt(row[3])});
        }
    });
    return cohorts;
}

RetentionResult StudioStore::DeleteOlderThan(std::int64_t cutoff, std::int64_t now) {
    RetentionResult result;
    database->Transaction([&](SqlSession& session) {
        // The number deleted is the number of rows RETURNING hands back. Age goes by when the
        // studio received the row, not by the event's own time, and a row received exactly at the
        // cutoff stays.
        result.logsDeleted = static_cast<std::int64_t>(
            session.Exec("DELETE FROM logs WHERE received_at < ? RETURNING 1", {cutoff}).size());
        result.eventsDeleted = static_cast<std::int64_t>(
            session.Exec("DELETE FROM events WHERE received_at < ? RETURNING 1", {cutoff}).size());
        // The exact opposite of the test in SessionValid, so a session still accepted at this
        // moment is not deleted.
        session.Exec("DELETE FROM sessions WHERE expires_at <= ?", {now});
    });
    return result;
}

void StudioStore::CreateSession(const std::string& id, std::int64_t expiresAt) {
    database->Transaction([&](SqlSession& session) {
        // The id is the primary key, so a repeated one is refused and does not extend the existing
        // session.
        session.Exec("INSERT INTO sessions (id, expires_at) VALUES (?, ?)", {id, expiresAt});
    });
}

bool StudioStore::SessionValid(const std::string& id, std::int64_t now) {
    bool valid = false;
    database->Transaction([&](SqlSession& session) {
        // The expiry moment itself is already too late: a session expiring at 1000 is valid at 999
        // and not at 1000. This holds even before DeleteOlderThan removes the row.
        valid = !session.Exec("SELECT 1 FROM sessions WHERE id = ? AND expires_at > ?", {id, now}).empty();
    });
    return valid;
}

void StudioStore::DeleteSession(const std::string& id) {
    // An unknown id matches no row, so ending a session twice is harmless.
    database->Transaction(
        [&](SqlSession& session) { session.Exec("DELETE FROM sessions WHERE id = ?", {id}); });
}

}  // namespace Studio
