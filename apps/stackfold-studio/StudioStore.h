// The studio's one storage interface: logs, play events, dashboard sessions and the figures, on any
// SqlDatabase. The schema carries its version and is migrated forward when the store opens; several
// instances opening one PostgreSQL at once migrate it once.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "apps/stackfold-studio/Records.h"
#include "apps/stackfold-studio/SqlDatabase.h"

namespace Studio {

class StudioStore {
public:
    // Takes the database and migrates its schema to the newest version.
    explicit StudioStore(std::unique_ptr<SqlDatabase> database);

    static int NewestSchemaVersion();
    int SchemaVersion();
    SqlDialect Dialect() const { return database->Dialect(); }

    void StoreLog(const LogRecord& record);
    // Newest first, and how many match in all.
    std::pair<std::vector<StoredLog>, std::int64_t> FindLogs(const LogFilter& filter);
    std::vector<std::string> LogTypes();

    // Stores the events whose ids are new; returns how many that was.
    std::int64_t StoreEvents(const std::vector<PlayEvent>& events);
    // The installation's count of events dropped from its full queue (the highest it reported).
    void NoteDropped(const std::string& install, std::int64_t dropped);
    std::int64_t EventCount();
    std::int64_t DroppedByClients();

    std::vector<LevelFigures> Levels();
    std::vector<CohortFigures> Cohorts();

    // Deletes logs and events received before `cutoff`, and expired sessions.
    RetentionResult DeleteOlderThan(std::int64_t cutoff, std::int64_t now);
    std::int64_t SizeBytes() { return database->SizeBytes(); }

    void CreateSession(const std::string& id, std::int64_t expiresAt);
    bool SessionValid(const std::string& id, std::int64_t now);
    void DeleteSession(const std::string& id);

private:
    void Migrate();

    std::unique_ptr<SqlDatabase> database;
};

}  // namespace Studio
