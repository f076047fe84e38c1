// Whether something the UI library holds is still there: a scene object or component until it is
// destroyed, anything else while present.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace VornExtensions::AutoGUI::Extensions {

struct GUIExtensions {
    template <class T>
    static bool IsAlive(const Engine::Ref<T>& object) {
        return object.Alive();
    }
    template <class T>
    static bool IsAlive(const std::shared_ptr<T>& object) {
        return object != nullptr;
    }
    // A raw pointer to an engine object cannot tell whether it was freed; hold a Ref for that.
    template <class T>
    static bool IsAlive(const T* object) {
        if constexpr (std::is_base_of_v<Engine::Object, T>)
            return object && !object->IsDestroyPending();
        else
            return object != nullptr;
    }
};

}  // namespace VornExtensions::AutoGUI::Extensions
