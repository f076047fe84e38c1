// A group of subscriptions ended together: each UI binding keeps one and disposes it when it ends.
// Once disposed it stays disposed: whatever is added afterwards is disposed at once.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/reactive/IDisposable.h"

namespace Engine {

class CompositeDisposable final : public IDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    // Dropping the group disposes what it holds.
    ~CompositeDisposable() override { Dispose(); }

    // Keeps item until the group is disposed or cleared; disposes it at once if the group already is.
    void Add(DisposablePtr item);
    // Disposes every item in the order added; the group stays disposed.
    void Dispose() override;
    // Disposes every item but leaves the group usable.
    void Clear();

    bool IsDisposed() const { return disposed; }
    size_t Count() const { return items.size(); }

private:
    void DisposeItems();

    std::vector<DisposablePtr> items;
    bool disposed = false;
};

}  // namespace Engine
