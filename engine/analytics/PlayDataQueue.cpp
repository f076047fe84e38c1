// Reading, appending and rewriting the queue file.
#include "engine/analytics/PlayDataQueue.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/log/Debug.h"

namespace Engine {

// Holds the waiting events both in memory and in a file, with memory as the copy that reads are
// served from. The constructor loads the file and trims it to the capacity; Push normally appends
// one line, while removals and overflow go through Rewrite. The dropped count is stored only by
// Rewrite, so code that changes it must call Rewrite afterwards.
PlayDataQueue::PlayDataQueue(std::filesystem::path f, size_t cap)
    : file(std::move(f)), capacity(std::max<size_t>(cap, 1)) {
    std::ifstream in(file);
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_discarded() || !json.is_object()) continue;
        // The counter is recognised only as the first readable line and only when it is the sole
        // field; otherwise the object is kept as an event.
        if (first && json.contains("dropped") && json.size() == 1 && json["dropped"].is_number_unsigned()) {
            dropped = json["dropped"].get<std::uint64_t>();
        } else {
            events.push_back(line);
        }
        first = false;
    }
    // The file may hold more than this run's capacity allows; the newest events are kept.
    if (events.size() > capacity) {
        dropped += events.size() - capacity;
        events.erase(events.begin(), events.begin() + static_cast<long>(events.size() - capacity));
        Rewrite();
    }
}

void PlayDataQueue::Push(const std::string& eventJson) {
    if (events.size() >= capacity) {
        // At capacity 2000 this drops 200 and leaves 1801 after the push, so the next 199 pushes
        // are plain appends. Capacities below 10 drop one event.
        const size_t drop = std::max<size_t>(capacity / 10, 1);
        events.erase(events.begin(), events.begin() + static_cast<long>(drop));
        dropped += drop;
        events.push_back(eventJson);
        Rewrite();
        return;
    }
    // A new file must begin with the counter line, which an append would not write; Rewrite also
    // creates the folder.
    const bool fresh = !std::filesystem::exists(file);
    events.push_back(eventJson);
    if (fresh) return Rewrite();
    std::ofstream out(file, std::ios::app);
    out << eventJson << "\n";
    if (!out) Debug::LogWarning("Play data: could not append to " + file.string());
}

std::vector<std::string> PlayDataQueue::Oldest(size_t count) const {
    return {events.begin(), events.begin() + static_cast<long>(std::min(count, events.size()))};
}

void PlayDataQueue::RemoveOldest(size_t count) {
    count = std::min(count, events.size());
    if (count == 0) return;
    events.erase(events.begin(), events.begin() + static_cast<long>(count));
    Rewrite();
}

void PlayDataQueue::Clear() {
    events.clear();
    Rewrite();
}

void PlayDataQueue::Rewrite() {
    // A temporary file renamed over the queue: a kill mid-write leaves the old queue whole.
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const std::filesystem::path temporary = file.string() + ".new";
    {
        // The inner scope closes the stream, flushing its buffer, before the file is renamed.
        std::ofstream out(temporary, std::ios::trunc);
        out << nlohmann::json{{"dropped", dropped}}.dump() << "\n";
        for (const auto& e : events) out << e << "\n";
        // Returning here skips the rename, so the previous queue file stays in place.
        if (!out) {
            Debug::LogWarning("Play data: could not write " + temporary.string());
            return;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) Debug::LogWarning("Play data: could not replace " + file.string() + ": " + error.message());
}

}  // namespace Engine
