// The console marker's table: for each configuration asset type, its marked fields in declaration
// order and its marked operations, with typed access to a given asset. The game fills its own;
// GUIConfig reads it to find the console variables and commands.
#pragma once

#include <any>
#include <concepts>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "configuration/AssetsPath.h"
#include "configuration/Configuration.h"
#include "configuration/JsonField.h"
#include "vorn/config_gui/GUISerializableAttribute.h"
#include "vorn/config_gui/MarkedField.h"
#include "vorn/config_gui/MarkedOperation.h"

namespace VornExtensions::ConfigGUI {

class GUISerializableRegistry;

// Adds the marks of one asset type C, in the order of the calls.
template <class C>
class GUISerializableMarks {
public:
    template <class T>
    GUISerializableMarks& Field(std::string name, T C::*member, GUISerializableAttribute marker = {});
    // A member operation; one with parameters is listed but never becomes a command.
    template <class R, class... Args>
    GUISerializableMarks& Operation(std::string name, R (C::*method)(Args...),
                                    GUISerializableAttribute marker = {});
    // A parameterless operation given as a call on the asset (for static or composed actions).
    GUISerializableMarks& Operation(std::string name, std::function<void(C&)> call,
                                    GUISerializableAttribute marker = {});

private:
    friend class GUISerializableRegistry;
    GUISerializableMarks(std::vector<MarkedField>& fields, std::vector<MarkedOperation>& operations)
        : fields(fields), operations(operations) {}
    std::vector<MarkedField>& fields;
    std::vector<MarkedOperation>& operations;
};

// A type registers its marks once:
//   registry.Mark<ShopConfiguration>()
//       .Field("StartCoins", &ShopConfiguration::StartCoins)
//       .Field("PriceTable", &ShopConfiguration::PriceTable, {VariableType::Conflict})
//       .Operation("ResetPrices", &ShopConfiguration::ResetPrices);
class GUISerializableRegistry {
public:
    template <class C>
    requires std::derived_from<C, Stackfold::Configuration> GUISerializableMarks<C> Mark() {
        Marks& marks = types[typeid(C)];
        return GUISerializableMarks<C>(marks.fields, marks.operations);
    }

    // By the asset's run-time type; empty for a type without marks.
    const std::vector<MarkedField>& FieldsOf(const Stackfold::Configuration& asset) const;
    const std::vector<MarkedOperation>& OperationsOf(const Stackfold::Configuration& asset) const;

    // A table with no marks: a console with nothing to edit.
    static const GUISerializableRegistry& None();

private:
    struct Marks {
        std::vector<MarkedField> fields;
        std::vector<MarkedOperation> operations;
    };
    std::unordered_map<std::type_index, Marks> types;
};

// A value as the asset's file would hold it: vectors as arrays of numbers, the rest as itself.
template <class T>
nlohmann::json LoaderJson(const T& value) {
    if constexpr (requires { T::length(); }) {
        nlohmann::json numbers = nlohmann::json::array();
        for (int i = 0; i < T::length(); ++i) numbers.push_back(value[i]);
        return numbers;
    } else {
        return value;
    }
}

template <class C>
template <class T>
GUISerializableMarks<C>& GUISerializableMarks<C>::Field(std::string name, T C::*member,
                                                        GUISerializableAttribute marker) {
    MarkedField field;
    field.Name = std::move(name);
    field.Type = FieldType::Of<T>();
    field.ConflictingVariable = marker.ConflictingVariable;
    field.Get = [member](const Stackfold::Configuration& asset) -> std::any {
        return dynamic_cast<const C&>(asset).*member;
    };
    field.Set = [member](Stackfold::Configuration& asset, const std::any& value) {
        dynamic_cast<C&>(asset).*member = std::any_cast<const T&>(value);
    };
    if constexpr (std::copy_constructible<C>)
        field.Check = [name = field.Name](const Stackfold::Configuration& asset, const std::any& value,
                                          const std::string& source) {
            C copy = dynamic_cast<const C&>(asset);
            const nlohmann::json object = {{name, LoaderJson(std::any_cast<const T&>(value))}};
            copy.ReadJson(Stackfold::JsonField(object, source), Stackfold::AssetsPath());
        };
    fields.push_back(std::move(field));
    return *this;
}

template <class C>
template <class R, class... Args>
GUISerializableMarks<C>& GUISerializableMarks<C>::Operation(std::string name, R (C::*method)(Args...),
                                                            GUISerializableAttribute marker) {
    MarkedOperation operation;
    operation.Name = std::move(name);
    operation.ParameterCount = static_cast<int>(sizeof...(Args));
    operation.ConflictingVariable = marker.ConflictingVariable;
    operation.Confirmation = marker.Confirmation;
    operation.Done = marker.Done;
    if constexpr (sizeof...(Args) == 0)
        operation.Invoke = [method](Stackfold::Configuration& asset) { (dynamic_cast<C&>(asset).*method)(); };
    operations.push_back(std::move(operation));
    return *this;
}

template <class C>
GUISerializableMarks<C>& GUISerializableMarks<C>::Operation(std::string name, std::function<void(C&)> call,
                                                            GUISerializableAttribute marker) {
    MarkedOperation operation;
    operation.Name = std::move(name);
    operation.ConflictingVariable = marker.ConflictingVariable;
    operation.Confirmation = marker.Confirmation;
    operation.Done = marker.Done;
    operation.Invoke = [call = std::move(call)](Stackfold::Configuration& asset) {
        call(dynamic_cast<C&>(asset));
    };
    operations.push_back(std::move(operation));
    return *this;
}

}  // namespace VornExtensions::ConfigGUI
