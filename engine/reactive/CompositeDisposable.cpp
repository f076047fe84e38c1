// Adding to and disposing a CompositeDisposable; items may add to or dispose the group while it disposes
// them.
#include "engine/reactive/CompositeDisposable.h"

#include <utility>

namespace Engine {

void CompositeDisposable::Add(DisposablePtr item) {
    if (!item) return;
    if (disposed) {
        item->Dispose();
        return;
    }
    items.push_back(std::move(item));
}

void CompositeDisposable::Dispose() {
    disposed = true;  // first, so that items added while disposing are disposed at once
    DisposeItems();
}

void CompositeDisposable::Clear() {
    DisposeItems();
}

void CompositeDisposable::DisposeItems() {
    auto taken = std::exchange(items, {});
    for (auto& item : taken) item->Dispose();
}

}  // namespace Engine
