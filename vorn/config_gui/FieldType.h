// The value type of a console variable, compared by identity and named in errors: editors declare
// the type they edit and the console picks the first editor whose type equals the field's.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <typeindex>

#include "engine/core/TypeName.h"

namespace VornExtensions::ConfigGUI {

template <class T>
std::string FieldTypeFullName() {
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, int>)
        return "int";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, std::string>)
        return "std::string";
    else if constexpr (std::is_same_v<T, glm::vec2>)
        return "glm::vec2";
    else if constexpr (std::is_same_v<T, glm::ivec2>)
        return "glm::ivec2";
    else if constexpr (std::is_same_v<T, glm::vec3>)
        return "glm::vec3";
    else if constexpr (std::is_same_v<T, glm::ivec3>)
        return "glm::ivec3";
    else
        return Engine::TypeName<T>();
}

struct FieldType {
    std::type_index id = typeid(void);
    std::string fullName = "void";

    template <class T>
    static FieldType Of() {
        return FieldType{typeid(T), FieldTypeFullName<T>()};
    }
    bool operator==(const FieldType& other) const { return id == other.id; }
};

}  // namespace VornExtensions::ConfigGUI
