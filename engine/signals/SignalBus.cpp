// Declaration bookkeeping, delivery and the asynchronous queue of the SignalBus.
#include "engine/signals/SignalBus.h"

#include <algorithm>

namespace Engine {

namespace {
// Every live bus, in creation order, for SignalBus::DispatchAll. Main thread only, like the buses.
std::vector<std::weak_ptr<detail::SignalBusState>>& LiveBuses() {
    static std::vector<std::weak_ptr<detail::SignalBusState>> buses;
    return buses;
}
}  // namespace

namespace detail {

SignalChannel* SignalBusState::Find(std::type_index type) {
    auto it = channels.find(type);
    return it == channels.end() ? nullptr : &it->second;
}

void SignalBusState::Remove(std::type_index type, std::uint64_t id) {
    SignalChannel* channel = Find(type);
    if (!channel) return;
    auto& handlers = channel->handlers;
    auto it = std::find_if(handlers.begin(), handlers.end(), [id](const auto& h) { return h->id == id; });
    if (it == handlers.end()) return;
    (*it)->active = false;  // a delivery under way holds a snapshot and skips it from now on
    handlers.erase(it);
}

void SignalBusState::Deliver(SignalChannel& channel, const void* message) {
    // A snapshot: handlers added during this delivery wait for the next one.
    const auto snapshot = channel.handlers;
    for (const auto& handler : snapshot)
        if (handler->active) handler->call(message);
}

void SignalBusState::DispatchQueued() {
    for (size_t pending = queue.size(); pending > 0 && !queue.empty(); --pending) {
        auto delivery = std::move(queue.front());
        queue.pop_front();
        delivery(*this);
    }
}

}  // namespace detail

void Subscription::Unsubscribe() {
    if (id == 0) return;
    if (auto state = bus.lock()) state->Remove(type, id);
    id = 0;
    bus.reset();
}

bool Subscription::IsActive() const {
    if (id == 0) return false;
    auto state = bus.lock();
    if (!state) return false;
    auto* channel = state->Find(type);
    return channel && std::any_of(channel->handlers.begin(), channel->handlers.end(),
                                  [this](const auto& h) { return h->id == id; });
}

SignalBus::Declaration& SignalBus::Declaration::OptionalSubscriber() {
    for (auto type : types) state.channels.at(type).optionalSubscriber = true;
    return *this;
}

SignalBus::Declaration& SignalBus::Declaration::RunAsync() {
    for (auto type : types) state.channels.at(type).async = true;
    return *this;
}

SignalBus::Declaration& SignalBus::Declaration::RunSync() {
    for (auto type : types) state.channels.at(type).async = false;
    return *this;
}

SignalBus::SignalBus() : state(std::make_shared<detail::SignalBusState>()) {
    LiveBuses().push_back(state);
}

SignalBus::~SignalBus() {
    auto& buses = LiveBuses();
    std::erase_if(buses, [this](const auto& weak) {
        auto live = weak.lock();
        return !live || live == state;
    });
    // A delivery under way may still hold the state: it stops calling handlers of this bus.
    for (auto& [type, channel] : state->channels)
        for (auto& handler : channel.handlers) handler->active = false;
    state->channels.clear();
    state->queue.clear();
}

void SignalBus::Declare(std::type_index type, const std::string& name) {
    detail::SignalChannel& channel = state->channels[type];
    channel.typeName = name;
    channel.optionalSubscriber = false;
    channel.async = false;
}

detail::SignalChannel& SignalBus::DeclaredChannel(std::type_index type, const std::string& name,
                                                  const char* action) {
    if (auto* channel = state->Find(type)) return *channel;
    throw std::logic_error("SignalBus: cannot " + std::string(action) + " " + name +
                           ": the message type is not declared (DeclareSignal<" + name + ">() first)");
}

void SignalBus::ThrowNoSubscriber(const std::string& name) {
    throw std::logic_error("SignalBus: fired " + name +
                           " with no subscriber; declare it with OptionalSubscriber() if that is allowed");
}

void SignalBus::DispatchQueued() {
    auto keepAlive = state;
    keepAlive->DispatchQueued();
}

void SignalBus::DispatchAll() {
    // A snapshot: a handler may create or destroy a bus.
    const auto buses = LiveBuses();
    for (const auto& weak : buses)
        if (auto state = weak.lock()) state->DispatchQueued();
}

}  // namespace Engine
