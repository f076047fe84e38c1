// The pair records of SerializedDictionary: SerializedKeyValuePair is the stored record (its list
// is the map's whole state), KeyValuePair the plain pair that the map hands out and accepts.
#pragma once

#include <utility>

namespace VornExtensions::Dictionary {

template <class TKey, class TValue>
struct SerializedKeyValuePair {
    // Marks a key that occurs more than once in the stored list; kept for editing tools, the map
    // itself never reads or changes it.
    bool HaveDuplicate = false;
    TKey Key{};
    TValue Value{};

    SerializedKeyValuePair() = default;
    SerializedKeyValuePair(TKey key, TValue value) : Key(std::move(key)), Value(std::move(value)) {}
};

template <class TKey, class TValue>
struct KeyValuePair {
    TKey Key{};
    TValue Value{};

    bool operator==(const KeyValuePair&) const = default;
};

}  // namespace VornExtensions::Dictionary
