// Selectors: functions that turn a connection's value (or its extra data) into what a widget shows.
// A module finds one by its exact result type, so APISelector<T> keeps that type at run time and an
// erased form of the function for modules that never learn T.
#pragma once

#include <functional>
#include <typeindex>
#include <utility>

namespace VornExtensions::AutoGUI {

template <class T, class... TResult>
class APISelector;

// The selector of values of type T, whatever it returns.
template <class T>
class APISelector<T> {
public:
    virtual ~APISelector() = default;

    std::type_index ResultType() const { return resultType; }
    // The function as std::function<TResult(const void*)>, where the argument points at a T.
    // Only valid to cast to the TResult that ResultType() names.
    virtual const void* ErasedSelector() const = 0;

protected:
    explicit APISelector(std::type_index resultType) : resultType(resultType) {}
    void SetResultType(std::type_index type) { resultType = type; }

private:
    std::type_index resultType;
};

template <class T, class TResult>
class APISelector<T, TResult> final : public APISelector<T> {
public:
    using Function = std::function<TResult(const T&)>;

    explicit APISelector(Function selector)
        : APISelector<T>(typeid(TResult)),
          selector(std::move(selector)),
          erased([f = this->selector](const void* value) { return f(*static_cast<const T*>(value)); }) {}

    const Function& Selector() const { return selector; }
    const void* ErasedSelector() const override { return &erased; }

private:
    Function selector;
    std::function<TResult(const void*)> erased;
};

}  // namespace VornExtensions::AutoGUI
