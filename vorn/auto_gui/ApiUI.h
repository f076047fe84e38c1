// The connection registry: the one meeting point of game logic and UI widgets. The game publishes
// actions and observable values under UI identifiers; whenever a screen holding a module with that
// identifier opens, the connection binds to the module, and it unbinds when the screen closes.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "vorn/auto_gui/GUIAssert.h"
#include "vorn/auto_gui/GUITypeName.h"
#include "vorn/auto_gui/ID.h"
#include "vorn/auto_gui/connections/APIConnectionAction.h"
#include "vorn/auto_gui/connections/APIConnectionActionParams.h"
#include "vorn/auto_gui/connections/ObservableSource.h"
#include "vorn/auto_gui/panels/GUIPanel.h"
#include "collections/ArgumentExceptions.h"

namespace VornExtensions::AutoGUI {

class ScreenController;

namespace Attraction {
class GUIAttraction;
class GUIAttractionPlayer;
class GUIAttractionPlayerFactory;
}  // namespace Attraction

using Internal::Connections::APIConnectionAction;
using Internal::Connections::APIConnectionActionParams;
using Internal::Connections::APIConnectionBase;
using Modules::Identity::ID;

//   api->Connect(ID::GameplayCoinsCount, progress.Coins)
//       .AddSelector<std::string>([](const int& coins) { return std::to_string(coins); });
//   api->Connect(ID::WinNextLevelButton).AddAction([this] { NextLevel(); });
class ApiUI final {
public:
    ApiUI(ScreenController* screenController, Attraction::GUIAttractionPlayerFactory* attracorPlayerFactory);
    ApiUI(const ApiUI&) = delete;
    ApiUI& operator=(const ApiUI&) = delete;
    ~ApiUI();

    // --- get or create. An identifier already held by a connection of the asked kind returns that
    // connection unchanged (the observable and extra data of this call are then ignored); one held
    // by another kind throws GUIAssert::IncompatibleConnection. Disconnect first to change the kind.

    // An action without a parameter.
    APIConnectionAction<>& Connect(ID id);
    // A value: an observable value, a copyable observable, or a shared pointer to an observable.
    template <ObservableSource S>
    APIConnectionAction<ObservedValue<S>>& Connect(ID id, const S& observable);
    // A value with extra data for the data selectors.
    template <ObservableSource S, class ExtData>
    APIConnectionAction<ObservedValue<S>, ExtData>& Connect(ID id, const S& observable, ExtData extData);
    // The same three with an action taking a parameter of type A.
    template <class A>
    APIConnectionActionParams<A>& ConnectParams(ID id);
    template <class A, ObservableSource S>
    APIConnectionActionParams<A, ObservedValue<S>>& ConnectParams(ID id, const S& observable);
    template <class A, ObservableSource S, class ExtData>
    APIConnectionActionParams<A, ObservedValue<S>, ExtData>& ConnectParams(ID id, const S& observable,
                                                                           ExtData extData);

    // --- look-ups: nullptr when nothing holds the identifier; the incompatible-connection failure
    // when a connection of another kind does.
    APIConnectionBase* GetConnectionBase(ID id) { return Find<APIConnectionBase>(id); }
    APIConnectionAction<>* GetConnection(ID id) { return Find<APIConnectionAction<>>(id); }
    template <class T, class... ExtData>
    APIConnectionAction<T, ExtData...>* GetConnection(ID id) {
        return Find<APIConnectionAction<T, ExtData...>>(id);
    }
    template <class A, class... Values>
    APIConnectionActionParams<A, Values...>* GetConnectionAction(ID id) {
        return Find<APIConnectionActionParams<A, Values...>>(id);
    }

    // Unbinds and removes the connection of `id`, if any. The connection object is destroyed, so
    // Engine::Ref handles to it turn false and its pending bind is cancelled.
    void Disconnect(ID id);

    // A new fly-to-target builder for the effect template.
    std::shared_ptr<Attraction::GUIAttractionPlayer> DeclareAttraction(
        const Engine::Template<Attraction::GUIAttraction>& prefab);

    // Called for the screen-opened and screen-closed messages.
    void ConnectPanel(const Panels::GUIPanel& screen);
    void DisconnectPanel(const Panels::GUIPanel& screen);

    const std::vector<std::shared_ptr<APIConnectionBase>>& Connections() const { return connections; }

private:
    template <class C>
    C* Find(ID id);
    template <class C, class... Args>
    C& GetOrCreate(ID id, Args&&... args);
    // Binds a new connection to the modules of the screens already open.
    void Reconnect(APIConnectionBase& connection);
    template <class T>
    static std::shared_ptr<const Engine::IObservable<T>> RequireObservable(
        std::shared_ptr<const Engine::IObservable<T>> observable) {
        if (!observable) throw ArgumentNullException("observable");
        return observable;
    }

    std::vector<std::shared_ptr<APIConnectionBase>> connections;
    ScreenController* screenController;
    Attraction::GUIAttractionPlayerFactory* attracorPlayerFactory;
};

template <class C>
C* ApiUI::Find(ID id) {
    for (const auto& connection : connections) {
        if (connection->ID() != id) continue;
        if (auto* typed = dynamic_cast<C*>(connection.get())) return typed;
        Exceptions::GUIAssert::IncompatibleConnection(ReadableTypeNameOf(*connection), ReadableTypeName<C>());
    }
    return nullptr;
}

template <class C, class... Args>
C& ApiUI::GetOrCreate(ID id, Args&&... args) {
    if (C* existing = Find<C>(id)) return *existing;
    auto created = std::make_shared<C>(id, std::forward<Args>(args)...);
    connections.push_back(created);
    Reconnect(*created);
    return *created;
}

inline APIConnectionAction<>& ApiUI::Connect(ID id) {
    return GetOrCreate<APIConnectionAction<>>(id);
}

template <ObservableSource S>
APIConnectionAction<ObservedValue<S>>& ApiUI::Connect(ID id, const S& observable) {
    using T = ObservedValue<S>;
    if (auto* existing = Find<APIConnectionAction<T>>(id)) return *existing;
    return GetOrCreate<APIConnectionAction<T>>(id, RequireObservable<T>(ShareObservable(observable)));
}

template <ObservableSource S, class ExtData>
APIConnectionAction<ObservedValue<S>, ExtData>& ApiUI::Connect(ID id, const S& observable, ExtData extData) {
    using T = ObservedValue<S>;
    if (auto* existing = Find<APIConnectionAction<T, ExtData>>(id)) return *existing;
    return GetOrCreate<APIConnectionAction<T, ExtData>>(id, RequireObservable<T>(ShareObservable(observable)),
                                                        std::move(extData));
}

template <class A>
APIConnectionActionParams<A>& ApiUI::ConnectParams(ID id) {
    return GetOrCreate<APIConnectionActionParams<A>>(id);
}

template <class A, ObservableSource S>
APIConnectionActionParams<A, ObservedValue<S>>& ApiUI::ConnectParams(ID id, const S& observable) {
    using T = ObservedValue<S>;
    if (auto* existing = Find<APIConnectionActionParams<A, T>>(id)) return *existing;
    return GetOrCreate<APIConnectionActionParams<A, T>>(id,
                                                        RequireObservable<T>(ShareObservable(observable)));
}

template <class A, ObservableSource S, class ExtData>
APIConnectionActionParams<A, ObservedValue<S>, ExtData>& ApiUI::ConnectParams(ID id, const S& observable,
                                                                              ExtData extData) {
    using T = ObservedValue<S>;
    if (auto* existing = Find<APIConnectionActionParams<A, T, ExtData>>(id)) return *existing;
    return GetOrCreate<APIConnectionActionParams<A, T, ExtData>>(
        id, RequireObservable<T>(ShareObservable(observable)), std::move(extData));
}

}  // namespace VornExtensions::AutoGUI
