// Reading what clients send: one log message as the game's upload posts it, or a batch of play
// events. Each body is checked whole before anything is stored; a refusal says why, with its status.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "apps/stackfold-studio/Records.h"

namespace Studio {

struct Refusal {
    int status = 400;
    std::string reason;
};

struct EventBatch {
    std::string game;
    std::vector<PlayEvent> events;
    std::int64_t dropped = 0;  // events the device's full queue dropped so far
};

inline constexpr size_t MaxLogBodyBytes = 64 * 1024;
inline constexpr size_t MaxEventBodyBytes = 512 * 1024;
inline constexpr size_t MaxEventsPerBatch = 500;

// {"LogType":"...","Message":"...","GUID":"...","DeviceModel":"..."}, from a registered game.
std::variant<LogRecord, Refusal> ReadLogBody(const std::string& body, const std::set<std::string>& games,
                                             std::int64_t now);

// {"game":"<GUID>","dropped":N,"events":[{"id","install","session","build","kind","level","at",...}]}
std::variant<EventBatch, Refusal> ReadEventBatch(const std::string& body, const std::set<std::string>& games,
                                                 std::int64_t now);

}  // namespace Studio
