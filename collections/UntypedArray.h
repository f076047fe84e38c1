// A run-time typed array for the untyped dictionary face's CopyTo: its element type, rank and
// lower bound are data and its elements are held as std::any. Class element types stand for
// arrays of general objects (std::any is the array that holds anything); others are value arrays.
#pragma once

#include <any>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace VornExtensions::Dictionary {

struct UntypedArray {
    std::type_index ElementType = typeid(std::any);
    // True when the elements are general objects, so any object may be offered to them; whether
    // it fits is then decided by ElementType.
    bool ElementsAreObjects = true;
    int Rank = 1;
    int LowerBound = 0;
    std::vector<std::any> Elements;

    int Length() const { return static_cast<int>(Elements.size()); }

    // A one-dimensional, zero-based array of `length` empty elements of type T.
    template <class T>
    static UntypedArray Of(int length) {
        UntypedArray array;
        array.ElementType = typeid(T);
        array.ElementsAreObjects = std::is_class_v<T>;
        array.Elements.resize(static_cast<std::size_t>(length));
        return array;
    }
};

}  // namespace VornExtensions::Dictionary
