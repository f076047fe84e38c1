// A scoped connection to a SignalBus message type: dropping it, or calling Unsubscribe(), ends it.
// Components keep one per message they handle and reset it when disabled. Safe after the bus is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <utility>

namespace Engine {

namespace detail {
struct SignalBusState;
}

class Subscription {
public:
    Subscription() = default;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept
        : bus(std::move(other.bus)), type(other.type), id(std::exchange(other.id, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Unsubscribe();
            bus = std::move(other.bus);
            type = other.type;
            id = std::exchange(other.id, 0);
        }
        return *this;
    }
    ~Subscription() { Unsubscribe(); }

    // Ends the connection; the handler is not called again, even later in a delivery under way.
    void Unsubscribe();
    // True from Subscribe until Unsubscribe, the move of this handle, or the end of the bus.
    bool IsActive() const;

private:
    friend class SignalBus;
    Subscription(std::weak_ptr<detail::SignalBusState> bus, std::type_index type, std::uint64_t id)
        : bus(std::move(bus)), type(type), id(id) {}

    std::weak_ptr<detail::SignalBusState> bus;
    std::type_index type = typeid(void);
    std::uint64_t id = 0;
};

}  // namespace Engine
