// Report recording of the in-memory and local publisher SDK back ends.
#include "engine/analytics/PublisherSdk.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace Engine {

namespace {
// Builds each report as one compact JSON object with a fresh id and passes it to the virtual
// Record, which decides where it ends up: the base class keeps it in memory, the local one appends
// it to a file. The reporting methods are therefore written once for both back ends. Reporting
// does not check the initialised flag, so reports made before initialisation finishes are recorded
// too.
std::string FlowTypeName(ResourceFlowType type) {
    return type == ResourceFlowType::Source ? "Source" : "Sink";
}
}  // namespace

void MemoryPublisherSdk::FinishInitialization() {
    if (ready) return;
    // Set before the event fires, so listeners already see IsInitialized() as true and a nested
    // call returns without firing again.
    ready = true;
    initialized.Invoke();
}

std::string MemoryPublisherSdk::NextId() {
    // Counting starts at "evt-1" and belongs to this object, so a new object appending to the same
    // file starts over.
    return "evt-" + std::to_string(++counter);
}

std::string MemoryPublisherSdk::LevelStarted(int level) {
    std::string id = NextId();
    Record(
        {"LevelStarted", id, nlohmann::json{{"event", "LevelStarted"}, {"id", id}, {"level", level}}.dump()});
    return id;
}

std::string MemoryPublisherSdk::LevelCompleted() {
    std::string id = NextId();
    Record({"LevelCompleted", id, nlohmann::json{{"event", "LevelCompleted"}, {"id", id}}.dump()});
    return id;
}

void MemoryPublisherSdk::LevelFailed(const std::string& reason, std::optional<float> completionPercent) {
    std::string id = NextId();
    nlohmann::json j{{"event", "LevelFailed"}, {"id", id}, {"reason", reason}};
    // The key is written even without a value, as null, which keeps an unknown percentage distinct
    // from a real 0.
    j["completionPercent"] = completionPercent ? nlohmann::json(*completionPercent) : nlohmann::json(nullptr);
    Record({"LevelFailed", id, j.dump()});
}

void MemoryPublisherSdk::ReportResourceFlow(const ResourceFlow& flow) {
    std::string id = NextId();
    nlohmann::json j{{"event", "ResourceFlow"},
                     {"id", id},
                     {"flowType", FlowTypeName(flow.type)},
                     {"currency", flow.currency},
                     {"amount", flow.amount},
                     {"finalAmount", flow.finalAmount},
                     {"itemType", flow.itemType},
                     {"itemId", flow.itemId},
                     {"reason", flow.reason},
                     {"triggeredBy", flow.triggeredBy}};
    Record({"ResourceFlow", id, j.dump()});
}

void MemoryPublisherSdk::TutorialStepStarted(int step) {
    std::string id = NextId();
    Record({"TutorialStepStarted", id,
            nlohmann::json{{"event", "TutorialStepStarted"}, {"id", id}, {"step", step}}.dump()});
}

void MemoryPublisherSdk::TutorialStepCompleted() {
    std::string id = NextId();
    Record(
        {"TutorialStepCompleted", id, nlohmann::json{{"event", "TutorialStepCompleted"}, {"id", id}}.dump()});
}

std::vector<std::string> MemoryPublisherSdk::Kinds() const {
    std::vector<std::string> kinds;
    for (auto& r : reports) kinds.push_back(r.kind);
    return kinds;
}

LocalPublisherSdk::LocalPublisherSdk(std::filesystem::path reportFile, float initializationDelaySeconds)
    : MemoryPublisherSdk(false), file(std::move(reportFile)) {
    // The lambda holds its own reference to the alive flag, which the destructor sets to false; a
    // call that fires later reads the flag and leaves the destroyed object alone.
    World::Current().DelayedCall(
        initializationDelaySeconds,
        [this, life = alive] {
            if (*life) FinishInitialization();
        },
        true);
}

void LocalPublisherSdk::Record(PublisherReport report) {
    // Opened in append mode and closed again for each report, so earlier lines are kept.
    std::ofstream out(file, std::ios::app);
    if (out) out << report.json << "\n";
    // Tested after the write, so this one check catches both a failed open and a failed write; the
    // report is then dropped with a warning.
    if (!out) Debug::LogWarning("Analytics: could not append to " + file.string());
    // The file is the record: a long session must not grow in memory with every report.
}

}  // namespace Engine
