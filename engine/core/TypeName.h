// Readable C++ type names for error messages and logs ("Signals::LockInput", not "N7Signals9LockInputE").
// Used by the signal bus, the container, the log and Component::ToString whenever a text names a type.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace Engine {

// Demangles a name from std::type_info::name(); returns it unchanged when the ABI cannot demangle it.
inline std::string Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

// The demangled static name of T (top-level const and references are dropped, as typeid does).
template <class T>
const std::string& TypeName() {
    static const std::string name = Demangle(typeid(T).name());
    return name;
}

// The demangled run-time type of obj: the most derived type when T is polymorphic.
template <class T>
std::string TypeNameOf(const T& obj) {
    return Demangle(typeid(obj).name());
}

}  // namespace Engine
