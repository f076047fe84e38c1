// An executable action with an observable can-execute flag; a button is interactable while it is true.
// ReactiveCommand<> takes no parameter, ReactiveCommand<A> one; Execute does nothing while the flag is false.
#pragma once

#include <type_traits>
#include <utility>

#include "engine/reactive/IObservable.h"
#include "engine/reactive/ObserverList.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Unit.h"

namespace Engine {

// The parameter-independent part, so a module can hold any command and check its kind with dynamic_cast.
class ReactiveCommandBase {
public:
    ReactiveCommandBase() = default;
    ReactiveCommandBase(const ReactiveCommandBase&) = delete;
    ReactiveCommandBase& operator=(const ReactiveCommandBase&) = delete;
    virtual ~ReactiveCommandBase() = default;

    // True while Execute runs the subscribers. Follows the source observable when built from one.
    ReactiveProperty<bool> CanExecute{true};

protected:
    ReactiveCommandBase(const IObservable<bool>& canExecuteSource, bool initialValue)
        : CanExecute(initialValue) {
        source = canExecuteSource.Subscribe([this](bool value) { CanExecute.SetValue(value); });
    }

private:
    DisposablePtr source;  // declared after CanExecute: released first
};

template <class A = void>
class ReactiveCommand final : public ReactiveCommandBase,
                              public IObservable<std::conditional_t<std::is_void_v<A>, Unit, A>> {
public:
    using Payload = std::conditional_t<std::is_void_v<A>, Unit, A>;

    ReactiveCommand() = default;
    // The flag takes initialValue, then every value of the source (a property gives its current one at once).
    explicit ReactiveCommand(const IObservable<bool>& canExecuteSource, bool initialValue = true)
        : ReactiveCommandBase(canExecuteSource, initialValue) {}

    // Runs the subscribers in subscription order; false (and nothing runs) while CanExecute is false.
    bool Execute() requires std::is_void_v<A> { return Run(Unit{}); }
    bool Execute(const Payload& parameter) requires(!std::is_void_v<A>) { return Run(parameter); }

    [[nodiscard]] DisposablePtr SubscribeObserver(Observer<Payload> observer) const override {
        return detail::AddObserver<Payload>(observers, std::move(observer)).first;
    }

    size_t SubscriberCount() const { return observers->Count(); }

private:
    bool Run(const Payload& parameter) {
        if (!CanExecute.Value()) return false;
        auto keepAlive = observers;
        keepAlive->Notify(parameter);
        return true;
    }

    std::shared_ptr<detail::ObserverList<Payload>> observers =
        std::make_shared<detail::ObserverList<Payload>>();
};

}  // namespace Engine
