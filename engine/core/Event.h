// A small multicast event for the engine's own notifications (scene changes, pause, quit).
// Subscribing returns a scoped handle: dropping it unsubscribes. Safe to (un)subscribe while firing.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class EventSubscription {
public:
    EventSubscription() = default;
    explicit EventSubscription(std::function<void()> cancel) : cancel(std::move(cancel)) {}
    EventSubscription(EventSubscription&& other) noexcept : cancel(std::move(other.cancel)) {
        other.cancel = {};
    }
    EventSubscription& operator=(EventSubscription&& other) noexcept {
        if (this != &other) {
            Unsubscribe();
            cancel = std::move(other.cancel);
            other.cancel = {};
        }
        return *this;
    }
    ~EventSubscription() { Unsubscribe(); }
    void Unsubscribe() {
        if (cancel) std::exchange(cancel, {})();
    }
    // Keeps the handler registered for the event's lifetime.
    void Release() { cancel = {}; }

private:
    std::function<void()> cancel;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] EventSubscription Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{std::move(handler), true});
        handlers->push_back(entry);
        std::weak_ptr<List> list = handlers;
        return EventSubscription([list, entry] {
            entry->live = false;
            if (auto l = list.lock()) std::erase(*l, entry);
        });
    }

    void Invoke(Args... args) const {
        auto snapshot = *handlers;
        for (auto& entry : snapshot)
            if (entry->live) entry->handler(args...);
    }

    size_t Count() const { return handlers->size(); }

private:
    struct Entry {
        Handler handler;
        bool live;
    };
    using List = std::vector<std::shared_ptr<Entry>>;
    std::shared_ptr<List> handlers = std::make_shared<List>();
};

}  // namespace Engine
