// The event a widget raises (a click, a new value). Listeners added with AddListener live as long as
// the widget; Subscribe returns a scoped handle for bindings that end earlier (dropping it unsubscribes).
#pragma once

#include <functional>

#include "engine/core/Event.h"

namespace Engine::UI {

template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;

    void AddListener(Handler handler) { event.Subscribe(std::move(handler)).Release(); }
    [[nodiscard]] EventSubscription Subscribe(Handler handler) { return event.Subscribe(std::move(handler)); }
    // Drops every listener, including those behind subscriptions still held elsewhere.
    void RemoveAllListeners() { event = Event<Args...>(); }
    void Invoke(Args... args) const { event.Invoke(args...); }
    size_t ListenerCount() const { return event.Count(); }

private:
    Event<Args...> event;
};

}  // namespace Engine::UI
