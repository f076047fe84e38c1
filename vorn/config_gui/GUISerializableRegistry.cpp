// Lookups in the marker table.
#include "vorn/config_gui/GUISerializableRegistry.h"

namespace VornExtensions::ConfigGUI {

namespace {
template <class T>
const std::vector<T>& Empty() {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<T> none;
    return none;
}
}  // namespace

const std::vector<MarkedField>& GUISerializableRegistry::FieldsOf(
    const Stackfold::Configuration& asset) const {
    // Matches the exact run-time type: an asset class derived from a marked one gets no marks
    // unless it is marked itself.
    auto it = types.find(typeid(asset));
    return it == types.end() ? Empty<MarkedField>() : it->second.fields;
}

const std::vector<MarkedOperation>& GUISerializableRegistry::OperationsOf(
    const Stackfold::Configuration& asset) const {
    auto it = types.find(typeid(asset));
    return it == types.end() ? Empty<MarkedOperation>() : it->second.operations;
}

const GUISerializableRegistry& GUISerializableRegistry::None() {
    // One shared table, so the pointer a default GUIConfigSetup keeps remains valid.
    static const GUISerializableRegistry none;
    return none;
}

}  // namespace VornExtensions::ConfigGUI
