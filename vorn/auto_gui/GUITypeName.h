// Type names as the UI library's failure texts print them: demangled, with the standard string
// spelled "std::string", and a short form without namespaces for command conversion failures.
#pragma once

#include <string>
#include <typeindex>

#include "engine/core/TypeName.h"

namespace VornExtensions::AutoGUI {

// A demangled name with the long spelling of std::string folded to "std::string".
std::string ReadableTypeName(const std::string& demangled);
std::string ReadableTypeName(std::type_index type);

template <class T>
std::string ReadableTypeName() {
    return ReadableTypeName(Engine::TypeName<T>());
}

template <class T>
std::string ReadableTypeNameOf(const T& object) {
    return ReadableTypeName(Engine::TypeNameOf(object));
}

// The readable name without the namespaces of the outer type: "ReactiveCommand<int>" for
// "Engine::ReactiveCommand<int>". Template arguments keep their qualification.
std::string ShortTypeName(const std::string& readable);

}  // namespace VornExtensions::AutoGUI
