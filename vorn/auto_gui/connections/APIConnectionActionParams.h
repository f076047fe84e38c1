// The second connection family: an action with a parameter of type A (a slider's value, a typed
// text, a swipe direction), optionally with an observable value and then optionally extra data.
// APIConnectionActionParams<A> is the plain one; <A, O> and <A, O, ExtData> derive from it.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reactive/IObservable.h"
#include "engine/reactive/ReactiveCommand.h"
#include "engine/reactive/ReactiveProperty.h"
#include "vorn/auto_gui/connections/APIConnectionBase.h"
#include "vorn/auto_gui/connections/APISelector.h"
#include "vorn/auto_gui/modules/DataPack.h"

namespace VornExtensions::AutoGUI::Internal::Connections {

// Routes two flows between a published connection and the module bound to it: the module runs a
// command with an A, and in the longer forms an observable O and fixed extra data reach the module
// in a DataPack. Adding an action or selector installs a bind step through the virtual
// CreateConnection, so the most derived version is used even when a base method adds the action.
// The base class runs that step one frame after Connect. Each step calls BindAction first and puts
// its subscriptions into disposables, which the next binding or Dispose ends.
template <class A, class... Values>
class APIConnectionActionParams;

template <class A>
class APIConnectionActionParams<A> : public APIConnectionBase {
    static_assert(!std::is_void_v<A>, "an action without a parameter is an APIConnectionAction<>");

public:
    explicit APIConnectionActionParams(ModuleID id) : APIConnectionBase(id) {}
    // Ends the binding while reactiveCommand and canExecute still exist; the base destructor would
    // run only after both members are gone.
    ~APIConnectionActionParams() override { ReleaseSubscriptions(); }

    APIConnectionActionParams& AddAction(std::function<void(const A&)> action) {
        actions.push_back(reactiveCommand.Subscribe(std::move(action)));
        // Reinstalling the step on each call is harmless, as it replaces an equal one. Until the
        // first call the step is empty, and a Connect that comes due binds nothing.
        CreateConnection();
        return *this;
    }
    APIConnectionActionParams& AddAction(std::function<void(const A&)> action,
                                         Engine::DisposablePtr& subscription) {
        AddAction(std::move(action));
        // The caller gets a copy of the handle just pushed; the connection keeps its own in
        // actions.
        subscription = actions.back();
        return *this;
    }

    bool CanExecute() const { return canExecute.Value(); }
    void SetCanExecute(bool value) { canExecute.SetValue(value); }

    Engine::ReactiveCommand<A>& Command() { return reactiveCommand; }
    bool Execute(const A& parameter) { return reactiveCommand.Execute(parameter); }

protected:
    void CreateConnection() override {
        connection = [this](GUIModule* module) { BindAction(module); };
    }
    void BindAction(GUIModule* module) {
        // Must come before the Add: BeginBinding swaps in a fresh disposables and disposes the old
        // one, so a subscription added earlier would end at once.
        BeginBinding(module);
        disposables->Add(module->ActionConnect<A>(reactiveCommand));
    }

    // Declared before reactiveCommand, which is built from it; members are initialised in
    // declaration order.
    Engine::ReactiveProperty<bool> canExecute{true};
    Engine::ReactiveCommand<A> reactiveCommand{canExecute};
    std::vector<Engine::DisposablePtr> actions;
};

template <class A, class O>
class APIConnectionActionParams<A, O> : public APIConnectionActionParams<A> {
public:
    APIConnectionActionParams(ModuleID id, std::shared_ptr<const Engine::IObservable<O>> observable)
        : APIConnectionActionParams<A>(id), observable(std::move(observable)) {}

    // Both overloads are repeated only to return the derived type, so AddSelector can follow
    // AddAction in a chain.
    APIConnectionActionParams& AddAction(std::function<void(const A&)> action) {
        APIConnectionActionParams<A>::AddAction(std::move(action));
        return *this;
    }
    APIConnectionActionParams& AddAction(std::function<void(const A&)> action,
                                         Engine::DisposablePtr& subscription) {
        APIConnectionActionParams<A>::AddAction(std::move(action), subscription);
        return *this;
    }
    // TResult has to be written out, as in AddSelector<std::string>(...), because it cannot be
    // deduced from the nested Function type. It is also the exact type under which a module looks
    // the selector up.
    template <class TResult>
    APIConnectionActionParams& AddSelector(typename APISelector<O, TResult>::Function selector) {
        selectors.push_back(std::make_shared<const APISelector<O, TResult>>(std::move(selector)));
        this->CreateConnection();
        return *this;
    }

    const Engine::IObservable<O>& Observable() const { return *observable; }
    size_t SelectorCount() const { return selectors.size(); }

protected:
    void CreateConnection() override {
        this->connection = [this](GUIModule* module) {
            // Goes first because it clears the previous binding, and the value subscription below
            // must land in the new disposables.
            this->BindAction(module);
            // Without extra data the pack still needs a value in that place, so O must be default
            // constructible. Selectors are read when the step runs, so those chained after Connect
            // in the same frame are included.
            Modules::DataPack<O, O> pack(observable, O{}, &selectors, nullptr, module->gameObject()->name());
            this->disposables->Add(module->Connect(pack));
        };
    }

    std::shared_ptr<const Engine::IObservable<O>> observable;
    std::vector<std::shared_ptr<const APISelector<O>>> selectors;
};

template <class A, class O, class ExtData>
class APIConnectionActionParams<A, O, ExtData> : public APIConnectionActionParams<A, O> {
public:
    APIConnectionActionParams(ModuleID id, std::shared_ptr<const Engine::IObservable<O>> observable,
                              ExtData extData)
        : APIConnectionActionParams<A, O>(id, std::move(observable)), additionalData(std::move(extData)) {}

    APIConnectionActionParams& AddAction(std::function<void(const A&)> action) {
        APIConnectionActionParams<A>::AddAction(std::move(action));
        return *this;
    }
    APIConnectionActionParams& AddAction(std::function<void(const A&)> action,
                                         Engine::DisposablePtr& subscription) {
        APIConnectionActionParams<A>::AddAction(std::move(action), subscription);
        return *this;
    }
    template <class TResult>
    APIConnectionActionParams& AddSelector(typename APISelector<O, TResult>::Function selector) {
        APIConnectionActionParams<A, O>::template AddSelector<TResult>(std::move(selector));
        return *this;
    }
    template <class TResult>
    APIConnectionActionParams& AddDataSelector(typename APISelector<ExtData, TResult>::Function selector) {
        // Kept apart from selectors because these functions take an ExtData, not the observed O.
        dataSelectors.push_back(std::make_shared<const APISelector<ExtData, TResult>>(std::move(selector)));
        this->CreateConnection();
        return *this;
    }

    const ExtData& AdditionalData() const { return additionalData; }

protected:
    void CreateConnection() override {
        this->connection = [this](GUIModule* module) {
            this->BindAction(module);
            Modules::DataPack<O, ExtData> pack(this->observable, additionalData, &this->selectors,
                                               &dataSelectors, module->gameObject()->name());
            this->disposables->Add(module->Connect(pack));
        };
    }

    ExtData additionalData;
    std::vector<std::shared_ptr<const APISelector<ExtData>>> dataSelectors;
};

}  // namespace VornExtensions::AutoGUI::Internal::Connections
