// The publisher's analytics and advertising SDK as the game calls it: an initialised flag and
// event, level and tutorial reports and resource flows, each fire-and-forget with an event id.
// LocalPublisherSdk writes reports to a file; MemoryPublisherSdk keeps them for tests.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {

enum class ResourceFlowType { Source, Sink };

struct ResourceFlow {
    ResourceFlowType type = ResourceFlowType::Source;
    std::string currency;
    float amount = 0;
    float finalAmount = 0;
    std::string itemType;
    std::string itemId;
    std::string reason = "Progression";
    std::string triggeredBy;  // id of the event that caused the flow
};

class PublisherSdk {
public:
    virtual ~PublisherSdk() = default;

    virtual bool IsInitialized() const = 0;
    // Called once, on the main thread, when initialisation finishes.
    Event<>& Initialized() { return initialized; }

    virtual std::string LevelStarted(int level) = 0;
    virtual std::string LevelCompleted() = 0;
    virtual void LevelFailed(const std::string& reason, std::optional<float> completionPercent) = 0;
    virtual void ReportResourceFlow(const ResourceFlow& flow) = 0;
    virtual void TutorialStepStarted(int step) = 0;
    // Completion names no step: the publisher pairs it with the step started last.
    virtual void TutorialStepCompleted() = 0;
    // The moves left when a level ends, told just before LevelCompleted or LevelFailed. The
    // publisher's reports carry no such field; a back end of our own keeps it with the next one.
    virtual void NoteMovesLeft(int movesLeft) { (void)movesLeft; }

protected:
    Event<> initialized;
};

// One recorded report: its kind ("LevelStarted", "ResourceFlow", ...), its id and fields as JSON text.
struct PublisherReport {
    std::string kind;
    std::string id;
    std::string json;  // one compact JSON object
};

// Keeps every report in memory; initialised at once or when the test says so.
class MemoryPublisherSdk : public PublisherSdk {
public:
    explicit MemoryPublisherSdk(bool initializedAtStart = true) : ready(initializedAtStart) {}

    bool IsInitialized() const override { return ready; }
    void FinishInitialization();

    std::string LevelStarted(int level) override;
    std::string LevelCompleted() override;
    void LevelFailed(const std::string& reason, std::optional<float> completionPercent) override;
    void ReportResourceFlow(const ResourceFlow& flow) override;
    void TutorialStepStarted(int step) override;
    void TutorialStepCompleted() override;

    const std::vector<PublisherReport>& Reports() const { return reports; }
    std::vector<std::string> Kinds() const;

protected:
    virtual void Record(PublisherReport report) { reports.push_back(std::move(report)); }
    virtual std::string NextId();

private:
    bool ready;
    long counter = 0;
    std::vector<PublisherReport> reports;
};

// The desktop back end: becomes initialised asynchronously, on the frame after it was made (a
// delayed call on the current World; a delay can be given to stand in for a slow service), and
// appends every report as one JSON line to "analytics.jsonl" in the data folder. Reports
// are not kept in memory (Reports() stays empty).
class LocalPublisherSdk : public MemoryPublisherSdk {
public:
    LocalPublisherSdk(std::filesystem::path file, float initializationDelaySeconds = 0.0f);
    ~LocalPublisherSdk() override { *alive = false; }
    const std::filesystem::path& File() const { return file; }

protected:
    void Record(PublisherReport report) override;

private:
    std::filesystem::path file;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // the delayed initialisation may outlive us
};

}  // namespace Engine
