// A creation function handed out by the container: consumers receive Factory<T, Args...>* by injection
// and call Create(args...) for each new stack, block or screen. Subclass it to give a factory its own name.
#pragma once

#include <functional>
#include <stdexcept>
#include <utility>

#include "engine/core/TypeName.h"

namespace Engine {

template <class T, class... Args>
class Factory {
public:
    using Method = std::function<T*(Args...)>;

    explicit Factory(Method method) : method(std::move(method)) {
        if (!this->method) throw std::logic_error("Factory<" + TypeName<T>() + ">: no creation function");
    }
    virtual ~Factory() = default;

    virtual T* Create(Args... args) { return method(std::forward<Args>(args)...); }

private:
    Method method;
};

}  // namespace Engine
