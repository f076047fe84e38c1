// The play events waiting to be sent, kept in a file in the data folder so that they survive a
// kill and days offline: one JSON line per event after a first line that counts the events dropped
// so far. The queue is bounded: past its capacity the oldest tenth goes at once (and is counted),
// so a long time offline costs one rewrite per tenth, not one per event.
// Used by PlayDataPublisherSdk on the main thread; every operation is a small append or one rewrite
// of at most `capacity` lines to a temporary file renamed over the queue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

class PlayDataQueue {
public:
    // Reads what an earlier run left; lines that are not JSON objects (a line cut by a kill) are skipped.
    PlayDataQueue(std::filesystem::path file, size_t capacity);

    void Push(const std::string& eventJson);
    // The oldest events, up to `count`, oldest first.
    std::vector<std::string> Oldest(size_t count) const;
    // Removes the oldest `count` events (those a batch delivered).
    void RemoveOldest(size_t count);
    void Clear();

    size_t Size() const { return events.size(); }
    size_t Capacity() const { return capacity; }
    std::uint64_t Dropped() const { return dropped; }
    const std::filesystem::path& File() const { return file; }

private:
    void Rewrite();

    std::filesystem::path file;
    size_t capacity;
    std::deque<std::string> events;
    std::uint64_t dropped = 0;
};

}  // namespace Engine
