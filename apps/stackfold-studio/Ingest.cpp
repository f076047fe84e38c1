// The checks on client bodies: size first, then JSON, then every member's type and length, then
// the game's GUID. Nothing from a refused body is stored.
#include "apps/stackfold-studio/Ingest.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Studio {

namespace {

using nlohmann::json;

// Copies one string member into `out`. JSON null counts as absent: a required member is then
// refused, while an optional one returns true and leaves `out` as it was. An empty string passes
// even when required. Length is counted in bytes of the decoded text, so a two-byte UTF-8 letter
// counts twice.
bool TextMember(const json& object, const char* name, size_t maxBytes, std::string& out, Refusal& refusal,
                bool required = true) {
    auto at = object.find(name);
    if (at == object.end() || at->is_null()) {
        if (!required) return true;
        refusal = {400, std::string("missing member \"") + name + "\""};
        return false;
    }
    if (!at->is_string()) {
        refusal = {400, std::string("member \"") + name + "\" is not a string"};
        return false;
    }
    out = at->get<std::string>();
    if (out.size() > maxBytes) {
        refusal = {400, std::string("member \"") + name + "\" is longer than " + std::to_string(maxBytes) +
                            " bytes"};
        return false;
    }
    return true;
}

// An absent or null member is accepted and leaves `out` unset, which keeps it distinct from a
// reported 0. The test is on the JSON type, not the value: 3 passes, 3.0 is refused.
bool IntegerMember(const json& object, const char* name, std::optional<std::int64_t>& out, Refusal& refusal) {
    auto at = object.find(name);
    if (at == object.end() || at->is_null()) return true;
    if (!at->is_number_integer()) {
        refusal = {400, std::string("member \"") + name + "\" is not an integer"};
        return false;
    }
    out = at->get<std::int64_t>();
    return true;
}

// Ids are the game's random texts: letters, digits and dashes.
bool PlainId(const std::string& id) {
    // all_of is true for an empty range, so emptiness needs its own test. The unsigned char keeps
    // bytes above 127 from reaching isalnum as negative values, which it does not allow.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
}

// Matched exactly, case included; a kind absent from this set makes ReadEventBatch refuse the
// whole batch.
const std::set<std::string>& Kinds() {
    static const std::set<std::string> kinds = {"LevelStarted",        "LevelCompleted",
                                                "LevelFailed",         "ResourceFlow",
                                                "TutorialStepStarted", "TutorialStepCompleted"};
    return kinds;
}

std::optional<json> Parse(const std::string& body, Refusal& refusal) {
    // With exceptions turned off, a syntax error yields a discarded value, which has to be tested
    // before any other use.
    json parsed = json::parse(body, nullptr, false);
    if (parsed.is_discarded()) {
        refusal = {400, "the body is not JSON"};
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        refusal = {400, "the body is not a JSON object"};
        return std::nullopt;
    }
    return parsed;
}

}  // namespace

// Size is tested before parsing, so an oversized body costs no JSON work. The || chain stops at
// the first failing member, so `refusal` describes that one.
std::variant<LogRecord, Refusal> ReadLogBody(const std::string& body, const std::set<std::string>& games,
                                             std::int64_t now) {
    if (body.size() > MaxLogBodyBytes)
        return Refusal{413, "the body is larger than " + std::to_string(MaxLogBodyBytes) + " bytes"};
    Refusal refusal;
    auto parsed = Parse(body, refusal);
    if (!parsed) return refusal;
    LogRecord record;
    record.receivedAt = now;
    if (!TextMember(*parsed, "LogType", 64, record.logType, refusal) ||
        !TextMember(*parsed, "Message", MaxLogBodyBytes, record.message, refusal) ||
        !TextMember(*parsed, "GUID", 128, record.game, refusal) ||
        !TextMember(*parsed, "DeviceModel", 256, record.device, refusal))
        return refusal;
    if (!games.count(record.game)) return Refusal{403, "unknown game GUID"};
    return record;
}

std::variant<EventBatch, Refusal> ReadEventBatch(const std::string& body, const std::set<std::string>& games,
                                                 std::int64_t now) {
    if (body.size() > MaxEventBodyBytes)
        return Refusal{413, "the body is larger than " + std::to_string(MaxEventBodyBytes) + " bytes"};
    Refusal refusal;
    auto parsed = Parse(body, refusal);
    if (!parsed) return refusal;
    EventBatch batch;
    if (!TextMember(*parsed, "game", 128, batch.game, refusal)) return refusal;
    std::optional<std::int64_t> dropped;
    if (!IntegerMember(*parsed, "dropped", dropped, refusal)) return refusal;
    // A missing count becomes 0, and so does a negative one such as -5.
    batch.dropped = std::max<std::int64_t>(dropped.value_or(0), 0);
    auto list = parsed->find("events");
    if (list == parsed->end() || !list->is_array()) return Refusal{400, "missing array \"events\""};
    if (list->size() > MaxEventsPerBatch)
        return Refusal{413, "more than " + std::to_string(MaxEventsPerBatch) + " events in one batch"};
    if (!games.count(batch.game)) return Refusal{403, "unknown game GUID"};
    // One bad event returns a refusal in place of the batch, so the events already collected go
    // with it. Repeated ids are not looked for here.
    for (size_t i = 0; i < list->size(); ++i) {
        const json& item = (*list)[i];
        const std::string where = "event " + std::to_string(i) + ": ";
        if (!item.is_object()) return Refusal{400, where + "not an object"};
        PlayEvent e;
        e.game = batch.game;
        e.receivedAt = now;
        std::optional<std::int64_t> at;
        if (!TextMember(item, "id", 64, e.id, refusal) ||
            !TextMember(item, "install", 64, e.install, refusal) ||
            !TextMember(item, "session", 64, e.session, refusal) ||
            !TextMember(item, "build", 64, e.build, refusal) ||
            !TextMember(item, "kind", 64, e.kind, refusal) ||
            !TextMember(item, "reason", 128, e.reason, refusal, false) ||
            !TextMember(item, "flowType", 16, e.flowType, refusal, false) ||
            !TextMember(item, "itemType", 64, e.itemType, refusal, false) ||
            !IntegerMember(item, "level", e.level, refusal) || !IntegerMember(item, "at", at, refusal) ||
            !IntegerMember(item, "movesLeft", e.movesLeft, refusal)) {
            // The status set by the helper stays; only the text gains the position, counted from
            // 0, as in: event 2: missing member "kind".
            refusal.reason = where + refusal.reason;
            return refusal;
        }
        if (!PlainId(e.id) || !PlainId(e.install) || !PlainId(e.session))
            return Refusal{400, where + "ids hold only letters, digits, '-' and '_'"};
        if (!Kinds().count(e.kind)) return Refusal{400, where + "unknown kind"};
        // A device's clock may be wrong: a time far from now is replaced by the time received.
        e.at = at && *at > now - 60LL * 86400 && *at < now + 86400 ? *at : now;
        // Erasing an absent key does nothing, so optional members need no test. A member newly
        // read into its own field above must join this list too, or it is also kept in the
        // details.
        json details = item;
        for (const char* known : {"id", "install", "session", "build", "kind", "level", "at", "reason",
                                  "flowType", "itemType", "movesLeft"})
            details.erase(known);
        e.details = details.dump();
        // Measured on the compact form, so whitespace the client sent does not count. An event
        // with no further members gets "{}".
        if (e.details.size() > 4096) return Refusal{400, where + "too many details"};
        batch.events.push_back(std::move(e));
    }
    return batch;
}

}  // namespace Studio
