// What a module receives when a value connection binds to it: the observable, the extra data and
// snapshots of the selector lists. Modules see it as IDataPack and ask for selectors by result type
// only, so one TextModule serves an int, a string or any other value with a string selector.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/reactive/IObservable.h"
#include "vorn/auto_gui/GUIAssert.h"
#include "vorn/auto_gui/GUITypeName.h"
#include "vorn/auto_gui/connections/APISelector.h"

namespace VornExtensions::AutoGUI::Modules {

// One value of a pack's observable, by address; valid only while the notification runs.
class PackValue {
public:
    template <class T>
    static PackValue Of(const T& value) {
        return PackValue(&value, typeid(T));
    }

    // The value as T; std::bad_cast when it is of another type.
    template <class T>
    const T& As() const {
        if (type != typeid(T)) throw std::bad_cast();
        return *static_cast<const T*>(address);
    }
    const void* Address() const { return address; }
    std::type_index Type() const { return type; }

private:
    PackValue(const void* address, std::type_index type) : address(address), type(type) {}
    const void* address;
    std::type_index type;
};

class IDataPack {
public:
    virtual ~IDataPack() = default;

    // The name of the module's scene object, named in failure texts.
    const std::string& ModuleName() const { return moduleName; }
    virtual std::type_index ValueType() const = 0;
    // The observable's values; a subscriber gets the current value at once when the observable
    // replays it (observable values do).
    virtual const Engine::IObservable<PackValue>& Values() const = 0;

    // The first value selector whose result type is exactly TResult, as a function of a value from
    // Values(). Throws the not-found failure naming TResult and the module when there is none.
    template <class TResult>
    std::function<TResult(const PackValue&)> GetSelector() const {
        const auto& erased = Erased<TResult>(FindSelector(typeid(TResult)));
        return [erased](const PackValue& value) { return erased(value.Address()); };
    }

    // The first data selector whose result type is exactly TResult, applied to the extra data.
    template <class TResult>
    TResult GetData() const {
        return Erased<TResult>(FindDataSelector(typeid(TResult)))(ExtraDataAddress());
    }

protected:
    explicit IDataPack(std::string moduleName) : moduleName(std::move(moduleName)) {}

    // The erased function of the first matching selector (see APISelector), or nullptr.
    virtual const void* FindSelector(std::type_index resultType) const = 0;
    virtual const void* FindDataSelector(std::type_index resultType) const = 0;
    virtual const void* ExtraDataAddress() const = 0;

private:
    template <class TResult>
    const std::function<TResult(const void*)>& Erased(const void* found) const {
        if (!found) Exceptions::GUIAssert::SelectorNotFound(ReadableTypeName<TResult>(), moduleName);
        return *static_cast<const std::function<TResult(const void*)>*>(found);
    }

    std::string moduleName;
};

template <class T, class ExtData>
class DataPack final : public IDataPack {
public:
    using Selectors = std::vector<std::shared_ptr<const APISelector<T>>>;
    using DataSelectors = std::vector<std::shared_ptr<const APISelector<ExtData>>>;

    // Copies the lists it is given: a pack is a snapshot of the selectors at the moment of binding.
    // A missing list (nullptr) stays missing.
    DataPack(std::shared_ptr<const Engine::IObservable<T>> observable, ExtData extraData,
             const Selectors* selectors, const DataSelectors* dataSelectors, std::string moduleName)
        : IDataPack(std::move(moduleName)),
          observable(std::move(observable)),
          extraData(std::move(extraData)),
          values(this->observable) {
        if (selectors) this->selectors = *selectors;
        if (dataSelectors) this->dataSelectors = *dataSelectors;
    }

    const Engine::IObservable<T>& Observable() const { return *observable; }
    const ExtData& ExtraData() const { return extraData; }
    bool HasSelectors() const { return selectors.has_value(); }
    bool HasDataSelectors() const { return dataSelectors.has_value(); }

    // Typed forms for code that knows T and ExtData.
    template <class TResult>
    const std::function<TResult(const T&)>& GetSelector() const {
        return Typed<T, TResult>(selectors);
    }
    template <class TResult>
    const std::function<TResult(const ExtData&)>& GetDataSelector() const {
        return Typed<ExtData, TResult>(dataSelectors);
    }
    template <class TResult>
    TResult GetData() const {
        return GetDataSelector<TResult>()(extraData);
    }

    std::type_index ValueType() const override { return typeid(T); }
    const Engine::IObservable<PackValue>& Values() const override { return values; }

protected:
    const void* FindSelector(std::type_index resultType) const override {
        return Find(selectors, resultType);
    }
    const void* FindDataSelector(std::type_index resultType) const override {
        return Find(dataSelectors, resultType);
    }
    const void* ExtraDataAddress() const override { return &extraData; }

private:
    // The observable's values wrapped as PackValue. Holds the observable, never the pack, so a
    // subscription outlives the pack safely.
    class ErasedValues final : public Engine::IObservable<PackValue> {
    public:
        explicit ErasedValues(std::shared_ptr<const Engine::IObservable<T>> source)
            : source(std::move(source)) {}
        [[nodiscard]] Engine::DisposablePtr SubscribeObserver(
            Engine::Observer<PackValue> observer) const override {
            auto onNext = std::move(observer.OnNext);
            return source->SubscribeObserver({[onNext](const T& value) {
                                                  if (onNext) onNext(PackValue::Of(value));
                                              },
                                              std::move(observer.OnCompleted)});
        }

    private:
        std::shared_ptr<const Engine::IObservable<T>> source;
    };

    template <class V>
    static const void* Find(const std::optional<std::vector<std::shared_ptr<const APISelector<V>>>>& list,
                            std::type_index resultType) {
        if (!list) return nullptr;
        for (const auto& selector : *list)
            if (selector->ResultType() == resultType) return selector->ErasedSelector();
        return nullptr;
    }

    template <class V, class TResult>
    const std::function<TResult(const V&)>& Typed(
        const std::optional<std::vector<std::shared_ptr<const APISelector<V>>>>& list) const {
        if (list)
            for (const auto& selector : *list)
                if (selector->ResultType() == typeid(TResult))
                    return static_cast<const APISelector<V, TResult>&>(*selector).Selector();
        Exceptions::GUIAssert::SelectorNotFound(ReadableTypeName<TResult>(), ModuleName());
    }

    std::shared_ptr<const Engine::IObservable<T>> observable;
    ExtData extraData;
    std::optional<Selectors> selectors;
    std::optional<DataSelectors> dataSelectors;
    ErasedValues values;
};

}  // namespace VornExtensions::AutoGUI::Modules
