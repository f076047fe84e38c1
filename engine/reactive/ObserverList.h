// The registration list behind subjects, properties and commands (internal to engine/reactive).
// Notifying works on a snapshot, so observers may subscribe or dispose during a notification.
#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/reactive/IDisposable.h"
#include "engine/reactive/IObservable.h"

namespace Engine::detail {

template <class T>
struct ObserverEntry {
    Observer<T> observer;
    bool active = true;
};

template <class T>
class ObserverList {
public:
    using Entry = ObserverEntry<T>;

    // Calls the observers registered when the notification starts that are still registered at their turn.
    void Notify(const T& value) const {
        NotifyUntil(value, [] { return false; });
    }

    // As Notify, but stops as soon as stop() is true (checked before each observer).
    template <class Stop>
    void NotifyUntil(const T& value, Stop&& stop) const {
        const auto snapshot = entries;
        for (const auto& entry : snapshot) {
            if (stop()) return;
            if (entry->active && entry->observer.OnNext) entry->observer.OnNext(value);
        }
    }

    // Ends every registration, calling OnCompleted of each.
    void Complete() {
        const auto snapshot = std::exchange(entries, {});
        for (const auto& entry : snapshot) {
            if (!entry->active) continue;
            entry->active = false;
            if (entry->observer.OnCompleted) entry->observer.OnCompleted();
        }
    }

    void Remove(const std::shared_ptr<Entry>& entry) { std::erase(entries, entry); }
    std::vector<std::shared_ptr<Entry>> TakeAll() { return std::exchange(entries, {}); }
    void Prepend(std::vector<std::shared_ptr<Entry>> front) {
        front.insert(front.end(), entries.begin(), entries.end());
        entries = std::move(front);
    }
    size_t Count() const { return entries.size(); }

    std::shared_ptr<Entry> Append(Observer<T> observer) {
        auto entry = std::make_shared<Entry>(Entry{std::move(observer)});
        entries.push_back(entry);
        return entry;
    }

private:
    std::vector<std::shared_ptr<Entry>> entries;
};

// The handle of one registration. It holds the list weakly: disposing after the source died is a no-op.
template <class T>
class ObserverSubscription final : public IDisposable {
public:
    ObserverSubscription(std::weak_ptr<ObserverList<T>> list, std::shared_ptr<ObserverEntry<T>> entry)
        : list(std::move(list)), entry(std::move(entry)) {}
    ~ObserverSubscription() override { Dispose(); }

    void Dispose() override {
        auto ended = std::exchange(entry, {});
        if (!ended) return;
        ended->active = false;
        if (auto l = list.lock()) l->Remove(ended);
    }

private:
    std::weak_ptr<ObserverList<T>> list;
    std::shared_ptr<ObserverEntry<T>> entry;
};

// Registers observer on list and returns its handle and entry (to call it at once if needed).
template <class T>
std::pair<DisposablePtr, std::shared_ptr<ObserverEntry<T>>> AddObserver(
    const std::shared_ptr<ObserverList<T>>& list, Observer<T> observer) {
    auto entry = list->Append(std::move(observer));
    return {std::make_shared<ObserverSubscription<T>>(list, entry), entry};
}

}  // namespace Engine::detail
