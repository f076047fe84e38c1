// The first connection family: an action without a parameter, optionally with an observable value
// and then optionally with extra data. APIConnectionAction<> is the plain action, <O> adds the
// value, <O, ExtData> the extra data; each derives from the one before, so any of them is an action.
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

template <class... Values>
class APIConnectionAction;

template <>
class APIConnectionAction<> : public APIConnectionBase {
public:
    explicit APIConnectionAction(ModuleID id) : APIConnectionBase(id) {}
    ~APIConnectionAction() override { ReleaseSubscriptions(); }

    // Runs `action` whenever the command executes; the subscription lives as long as the connection.
    APIConnectionAction& AddAction(std::function<void()> action) {
        actions.push_back(reactiveCommand.Subscribe(std::move(action)));
        CreateConnection();
        return *this;
    }
    // The same, handing back the subscription so the caller can remove this one action later.
    APIConnectionAction& AddAction(std::function<void()> action, Engine::DisposablePtr& subscription) {
        AddAction(std::move(action));
        subscription = actions.back();
        return *this;
    }

    // While false, executing does nothing and a bound button is not interactable.
    bool CanExecute() const { return canExecute.Value(); }
    void SetCanExecute(bool value) { canExecute.SetValue(value); }

    Engine::ReactiveCommand<>& Command() { return reactiveCommand; }
    // Executes the command as a click on a bound button would; false while it cannot execute.
    bool Execute() { return reactiveCommand.Execute(); }

protected:
    void CreateConnection() override {
        connection = [this](GUIModule* module) { BindAction(module); };
    }
    void BindAction(GUIModule* module) {
        BeginBinding(module);
        disposables->Add(module->ActionConnect(reactiveCommand));
    }

    Engine::ReactiveProperty<bool> canExecute{true};
    Engine::ReactiveCommand<> reactiveCommand{canExecute};
    std::vector<Engine::DisposablePtr> actions;
};

template <class O>
class APIConnectionAction<O> : public APIConnectionAction<> {
public:
    APIConnectionAction(ModuleID id, std::shared_ptr<const Engine::IObservable<O>> observable)
        : APIConnectionAction<>(id), observable(std::move(observable)) {}

    APIConnectionAction& AddAction(std::function<void()> action) {
        APIConnectionAction<>::AddAction(std::move(action));
        return *this;
    }
    APIConnectionAction& AddAction(std::function<void()> action, Engine::DisposablePtr& subscription) {
        APIConnectionAction<>::AddAction(std::move(action), subscription);
        return *this;
    }

    template <class TResult>
    APIConnectionAction& AddSelector(typename APISelector<O, TResult>::Function selector) {
        selectors.push_back(std::make_shared<const APISelector<O, TResult>>(std::move(selector)));
        this->CreateConnection();
        return *this;
    }

    const Engine::IObservable<O>& Observable() const { return *observable; }
    size_t SelectorCount() const { return selectors.size(); }

protected:
    void CreateConnection() override {
        this->connection = [this](GUIModule* module) {
            this->BindAction(module);
            Modules::DataPack<O, O> pack(observable, O{}, &selectors, nullptr, module->gameObject()->name());
            this->disposables->Add(module->Connect(pack));
        };
    }

    std::shared_ptr<const Engine::IObservable<O>> observable;
    std::vector<std::shared_ptr<const APISelector<O>>> selectors;
};

template <class O, class ExtData>
class APIConnectionAction<O, ExtData> : public APIConnectionAction<O> {
public:
    APIConnectionAction(ModuleID id, std::shared_ptr<const Engine::IObservable<O>> observable,
                        ExtData extData)
        : APIConnectionAction<O>(id, std::move(observable)), additionalData(std::move(extData)) {}

    APIConnectionAction& AddAction(std::function<void()> action) {
        APIConnectionAction<>::AddAction(std::move(action));
        return *this;
    }
    APIConnectionAction& AddAction(std::function<void()> action, Engine::DisposablePtr& subscription) {
        APIConnectionAction<>::AddAction(std::move(action), subscription);
        return *this;
    }
    template <class TResult>
    APIConnectionAction& AddSelector(typename APISelector<O, TResult>::Function selector) {
        APIConnectionAction<O>::template AddSelector<TResult>(std::move(selector));
        return *this;
    }
    template <class TResult>
    APIConnectionAction& AddDataSelector(typename APISelector<ExtData, TResult>::Function selector) {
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
