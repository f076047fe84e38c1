// What a reader of an observable value sees: the current value, and a subscription that receives it
// at once and then every change. UI modules and text bindings take this, never the writable property.
#pragma once

#include "engine/reactive/IObservable.h"

namespace Engine {

template <class T>
class IReadOnlyReactiveProperty : public IObservable<T> {
public:
    virtual const T& Value() const = 0;
};

}  // namespace Engine
