// The event bus: managers and components talk sideways through declared message types.
// Delivery is immediate (inside Fire) unless a type is declared RunAsync, then it waits for DispatchQueued,
// which the frame loop calls once per frame in its late phase (DispatchAll covers every live bus).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/signals/Subscription.h"

namespace Engine {

// The interfaces a message type implements, from its nested `using Interfaces = std::tuple<...>;`
// (an empty list when it has none). A message that derives from an interface with its own list must
// declare its own list too, or it inherits the interface's.
template <class T>
struct SignalInterfaces {
    using type = std::tuple<>;
};
template <class T>
requires requires {
    typename T::Interfaces;
}
struct SignalInterfaces<T> {
    using type = typename T::Interfaces;
};

namespace detail {

struct SignalHandler {
    std::uint64_t id;
    std::function<void(const void*)> call;
    bool active = true;
};

struct SignalChannel {
    std::string typeName;
    bool optionalSubscriber = false;
    bool async = false;
    std::vector<std::shared_ptr<SignalHandler>> handlers;  // in subscription order
};

struct SignalBusState {
    std::unordered_map<std::type_index, SignalChannel> channels;
    std::deque<std::function<void(SignalBusState&)>> queue;  // asynchronous deliveries, oldest first
    std::uint64_t nextId = 1;

    SignalChannel* Find(std::type_index type);
    void Remove(std::type_index type, std::uint64_t id);
    // Calls every handler subscribed when the delivery starts and still subscribed when its turn comes.
    static void Deliver(SignalChannel& channel, const void* message);
    void DispatchQueued();
};

}  // namespace detail

class SignalBus {
public:
    // Returned by the Declare calls; settings apply to the message type and, for
    // DeclareSignalWithInterfaces, to each interface declared with it.
    class Declaration {
    public:
        // Firing with nobody subscribed is silent instead of an error.
        Declaration& OptionalSubscriber();
        // Deliver at the bus's next DispatchQueued instead of inside Fire.
        Declaration& RunAsync();
        // Deliver inside Fire (the default).
        Declaration& RunSync();

    private:
        friend class SignalBus;
        Declaration(detail::SignalBusState& state, std::vector<std::type_index> types)
            : state(state), types(std::move(types)) {}
        detail::SignalBusState& state;
        std::vector<std::type_index> types;
    };

    SignalBus();
    ~SignalBus();
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    // Declares T as a message type. Declaring a type again keeps its subscribers and resets its settings
    // to those of the new declaration (required subscriber, synchronous, then whatever the builder sets).
    template <class T>
    Declaration DeclareSignal() {
        Declare(typeid(T), TypeName<T>());
        return Declaration(*state, {std::type_index(typeid(T))});
    }

    // Declares T and every interface in its Interfaces list, recursively, as message types.
    template <class T>
    Declaration DeclareSignalWithInterfaces() {
        std::vector<std::type_index> types;
        DeclareWithInterfaces<T>(types);
        return Declaration(*state, std::move(types));
    }

    template <class T>
    bool IsDeclared() const {
        return state->channels.contains(typeid(T));
    }

    // Handler is void(const T&) or void(). Subscribing to an undeclared type throws std::logic_error.
    template <class T, class F>
    [[nodiscard]] Subscription Subscribe(F&& handler) {
        detail::SignalChannel& channel = DeclaredChannel(typeid(T), TypeName<T>(), "subscribe to");
        std::function<void(const void*)> call;
        if constexpr (std::is_invocable_v<std::decay_t<F>&, const T&>) {
            call = [h = std::forward<F>(handler)](const void* m) mutable { h(*static_cast<const T*>(m)); };
        } else if constexpr (std::is_invocable_v<std::decay_t<F>&>) {
            call = [h = std::forward<F>(handler)](const void*) mutable { h(); };
        } else {
            static_assert(std::is_invocable_v<std::decay_t<F>&>,
                          "a SignalBus handler takes the message by const reference, or nothing");
        }
        const std::uint64_t id = state->nextId++;
        channel.handlers.push_back(
            std::make_shared<detail::SignalHandler>(detail::SignalHandler{id, std::move(call)}));
        return Subscription(state, typeid(T), id);
    }

    void Unsubscribe(Subscription& subscription) { subscription.Unsubscribe(); }

    template <class T>
    bool HasSubscribers() const {
        auto* channel = state->Find(typeid(T));
        return channel && !channel->handlers.empty();
    }

    // Delivers msg to the subscribers of T, in subscription order. Throws std::logic_error when T is
    // undeclared, or has no subscriber and is not declared OptionalSubscriber.
    template <class T>
    void Fire(const T& msg) {
        auto keepAlive = state;
        detail::SignalChannel& channel = DeclaredChannel(typeid(T), TypeName<T>(), "fire");
        if (channel.handlers.empty() && !channel.optionalSubscriber) ThrowNoSubscriber(channel.typeName);
        if (channel.async) {
            state->queue.push_back([copy = msg](detail::SignalBusState& s) {
                if (auto* c = s.Find(typeid(T))) detail::SignalBusState::Deliver(*c, &copy);
            });
            return;
        }
        detail::SignalBusState::Deliver(channel, &msg);
    }

    // Fires a fresh default instance (for messages without fields).
    template <class T>
    void Fire() {
        Fire(T{});
    }

    // Delivers msg as its interface I: to subscribers of I and of I's own interfaces (each handler
    // gets its own interface type), not to subscribers of the concrete type. I decides asynchrony and
    // whether a subscriber is required (any subscriber along the interfaces counts).
    template <class I, class T>
    void FireAs(const T& msg) {
        static_assert(std::is_base_of_v<I, T>, "FireAs<I>(msg): the message must implement I");
        auto keepAlive = state;
        detail::SignalChannel& channel = DeclaredChannel(typeid(I), TypeName<I>(), "fire");
        if (!channel.optionalSubscriber) {
            std::unordered_set<std::type_index> visited;
            if (!AnySubscriberAs<I>(visited)) ThrowNoSubscriber(channel.typeName);
        }
        if (channel.async) {
            state->queue.push_back([copy = msg](detail::SignalBusState& s) {
                std::unordered_set<std::type_index> visited;
                DeliverAs<I>(s, static_cast<const I&>(copy), visited);
            });
            return;
        }
        std::unordered_set<std::type_index> visited;
        DeliverAs<I>(*state, static_cast<const I&>(msg), visited);
    }

    // Delivers the asynchronous messages fired before this call, in firing order. Messages fired by
    // their handlers wait for the next call. If a handler throws, the undelivered rest stays queued.
    void DispatchQueued();
    size_t QueuedCount() const { return state->queue.size(); }

    // DispatchQueued on every live bus, in creation order: the frame loop's one hook for all buses.
    static void DispatchAll();

private:
    void Declare(std::type_index type, const std::string& name);
    detail::SignalChannel& DeclaredChannel(std::type_index type, const std::string& name, const char* action);
    [[noreturn]] static void ThrowNoSubscriber(const std::string& name);

    template <class T>
    void DeclareWithInterfaces(std::vector<std::type_index>& types) {
        for (auto t : types)
            if (t == std::type_index(typeid(T))) return;  // shared base interface, already done
        Declare(typeid(T), TypeName<T>());
        types.emplace_back(typeid(T));
        ForEachInterface<T>([&]<class J>() { DeclareWithInterfaces<J>(types); });
    }

    template <class T, class F>
    static void ForEachInterface(F&& f) {
        using List = typename SignalInterfaces<T>::type;
        [&]<class... J>(std::tuple<J...>*) {
            static_assert(((std::is_base_of_v<J, T> && !std::is_same_v<J, T>)&&...),
                          "every type in Interfaces must be a base of the message type");
            (f.template operator()<J>(), ...);
        }(static_cast<List*>(nullptr));
    }

    template <class I>
    bool AnySubscriberAs(std::unordered_set<std::type_index>& visited) const {
        if (!visited.insert(typeid(I)).second) return false;
        if (HasSubscribers<I>()) return true;
        bool any = false;
        ForEachInterface<I>([&]<class J>() { any = any || AnySubscriberAs<J>(visited); });
        return any;
    }

    template <class I>
    static void DeliverAs(detail::SignalBusState& s, const I& msg,
                          std::unordered_set<std::type_index>& visited) {
        if (!visited.insert(typeid(I)).second) return;
        if (auto* channel = s.Find(typeid(I))) detail::SignalBusState::Deliver(*channel, &msg);
        ForEachInterface<I>([&]<class J>() { DeliverAs<J>(s, static_cast<const J&>(msg), visited); });
    }

    std::shared_ptr<detail::SignalBusState> state;
};

}  // namespace Engine
