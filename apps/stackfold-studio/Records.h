// What the studio stores and shows: uploaded log messages, play events and the figures the
// dashboard draws from them. Times are seconds since 1970 (UTC).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace Studio {

struct LogRecord {
    std::int64_t receivedAt = 0;
    std::string game;  // the registered GUID it came with
    std::string logType;
    std::string message;
    std::string device;
};

struct StoredLog {
    std::int64_t id = 0;
    LogRecord record;
};

// Empty members match everything; `text` is found anywhere in the message, ignoring case.
struct LogFilter {
    std::string game;
    std::string logType;
    std::string device;
    std::string text;
    std::int64_t offset = 0;
    std::int64_t limit = 50;
};

// One play event as the game reports it.
struct PlayEvent {
    std::string id;  // chosen by the game; the same id stored twice counts once
    std::string game;
    std::string install;  // random per installation
    std::string session;  // random per run
    std::string build;
    std::string kind;  // "LevelStarted", "LevelCompleted", "LevelFailed", "ResourceFlow", "TutorialStep..."
    std::optional<std::int64_t> level;
    std::int64_t at = 0;  // when it happened, by the device's clock (kept near the time received)
    std::int64_t receivedAt = 0;
    std::string reason;    // LevelFailed
    std::string flowType;  // ResourceFlow: "Source" or "Sink"
    std::string itemType;  // ResourceFlow: "Bomb", "Reshuffle", ...
    std::optional<std::int64_t> movesLeft;
    std::string details;  // the rest of the event, as compact JSON
};

struct LevelFigures {
    std::int64_t level = 0;
    std::int64_t players = 0;  // installs that started it
    std::int64_t starts = 0;
    std::int64_t wins = 0;
    std::int64_t losses = 0;
    std::map<std::string, std::int64_t> lossesByReason;
    std::optional<double> movesLeftOnWins;  // mean, where the game reported it
    std::int64_t boosters = 0;
    std::int64_t continues = 0;
};

struct CohortFigures {
    std::int64_t day = 0;  // days since 1970 of the installs' first event
    std::int64_t installs = 0;
    std::int64_t returnedDay1 = 0;
    std::int64_t returnedDay7 = 0;
};

struct RetentionResult {
    std::int64_t logsDeleted = 0;
    std::int64_t eventsDeleted = 0;
};

}  // namespace Studio
