// A key-to-value map whose only state is an ordered list of pair records, so a configuration file
// can hold it as a plain list and it loads back exactly as stored, duplicates included. Lookups scan
// the list from its start and take the first match. The configuration's small tables use it.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "collections/ArgumentExceptions.h"
#include "collections/DictionaryEnumerator.h"
#include "collections/DictionaryInterfaces.h"
#include "collections/DisplayText.h"
#include "collections/KeyNotFoundException.h"
#include "collections/SerializedKeyValuePair.h"
#include "collections/UntypedArray.h"

namespace VornExtensions::Dictionary {

template <class TKey, class TValue>
class UntypedDictionary;

template <class TKey, class TValue>
class SerializedDictionary : public IReadOnlyDictionary<TKey, TValue> {
public:
    using Pair = SerializedKeyValuePair<TKey, TValue>;
    using Entry = KeyValuePair<TKey, TValue>;

    // Walks the stored list by position, reading it as it advances.
    class Enumerator : public IEnumerator<Entry> {
    public:
        explicit Enumerator(const std::vector<Pair>& list) : list(&list) {}
        bool MoveNext() override {
            if (index < static_cast<long>(list->size())) ++index;
            return index < static_cast<long>(list->size());
        }
        Entry Current() const override {
            if (index < 0 || index >= static_cast<long>(list->size()))
                throw std::out_of_range("The enumeration has not started or has already finished.");
            const Pair& pair = (*list)[static_cast<std::size_t>(index)];
            return Entry{pair.Key, pair.Value};
        }
        void Reset() override { index = -1; }

    private:
        const std::vector<Pair>* list;
        long index = -1;
    };

    SerializedDictionary() = default;

    int Count() const override { return static_cast<int>(internalCollection.size()); }
    bool IsReadOnly() const { return false; }

    // Copies, in list order, duplicates repeated; they do not follow later changes.
    std::vector<TKey> Keys() const override {
        std::vector<TKey> keys;
        keys.reserve(internalCollection.size());
        for (const Pair& pair : internalCollection) keys.push_back(pair.Key);
        return keys;
    }
    std::vector<TValue> Values() const override {
        std::vector<TValue> values;
        values.reserve(internalCollection.size());
        for (const Pair& pair : internalCollection) values.push_back(pair.Value);
        return values;
    }

    // Index read: the value of the first pair with the key; KeyNotFoundException when none.
    // There is deliberately no inserting operator[]: writing goes through Set.
    const TValue& operator[](const TKey& key) const override {
        if (const Pair* pair = FindFirst(key)) return pair->Value;
        throw KeyNotFoundException("Key '" + DisplayText(key) + "' not found in dictionary.");
    }

    // Index write: replaces the value of the first pair with the key, or appends a new pair.
    void Set(const TKey& key, TValue value) {
        if (Pair* pair = FindFirst(key)) {
            pair->Value = std::move(value);
            return;
        }
        internalCollection.emplace_back(key, std::move(value));
    }

    bool ContainsKey(const TKey& key) const override { return FindFirst(key) != nullptr; }

    // On a miss, value becomes the value type's default and false is returned.
    bool TryGetValue(const TKey& key, TValue& value) const override {
        if (const Pair* pair = FindFirst(key)) {
            value = pair->Value;
            return true;
        }
        value = TValue{};
        return false;
    }

    void Add(const TKey& key, TValue value) {
        if (ContainsKey(key))
            throw ArgumentException("An element with the same key '" + DisplayText(key) +
                                    "' already exists in the dictionary.");
        internalCollection.emplace_back(key, std::move(value));
    }
    void Add(const Entry& pair) { Add(pair.Key, pair.Value); }

    // Removes the first pair with the key only; later duplicates stay.
    bool Remove(const TKey& key) {
        for (auto it = internalCollection.begin(); it != internalCollection.end(); ++it) {
            if (it->Key == key) {
                internalCollection.erase(it);
                return true;
            }
        }
        return false;
    }

    bool Contains(const Entry& pair) const { return FindPair(pair) != internalCollection.end(); }
    bool Remove(const Entry& pair) {
        const auto it = FindPair(pair);
        if (it == internalCollection.end()) return false;
        internalCollection.erase(it);
        return true;
    }

    void Clear() { internalCollection.clear(); }

    // Writes every pair, in list order, from arrayIndex on. The vector is the destination array:
    // its size is its length and it is never resized.
    void CopyTo(std::vector<Entry>* array, int arrayIndex) const {
        if (array == nullptr) throw ArgumentNullException("array");
        if (arrayIndex < 0) throw ArgumentOutOfRangeException("arrayIndex");
        if (static_cast<long>(array->size()) - arrayIndex < Count())
            throw ArgumentException("The destination array has fewer elements than the collection.");
        std::size_t at = static_cast<std::size_t>(arrayIndex);
        for (const Pair& pair : internalCollection) (*array)[at++] = Entry{pair.Key, pair.Value};
    }

    std::unique_ptr<IEnumerator<Entry>> GetEnumerator() const override {
        return std::make_unique<Enumerator>(internalCollection);
    }
    // Range-for walks the stored records: `for (const auto& pair : map) use(pair.Key, pair.Value);`
    auto begin() const { return internalCollection.begin(); }
    auto end() const { return internalCollection.end(); }

    // The untyped face, a view of this map.
    UntypedDictionary<TKey, TValue> AsUntyped() { return UntypedDictionary<TKey, TValue>(*this); }

    // The stored list itself, for loaders and editing tools: it may hold duplicate keys.
    const std::vector<Pair>& InternalCollection() const { return internalCollection; }
    std::vector<Pair>& InternalCollection() { return internalCollection; }

private:
    // The stored key is asked, with the sought key as the argument.
    const Pair* FindFirst(const TKey& key) const {
        for (const Pair& pair : internalCollection)
            if (pair.Key == key) return &pair;
        return nullptr;
    }
    Pair* FindFirst(const TKey& key) {
        return const_cast<Pair*>(static_cast<const SerializedDictionary*>(this)->FindFirst(key));
    }
    auto FindPair(const Entry& sought) const {
        auto it = internalCollection.begin();
        for (; it != internalCollection.end(); ++it)
            if (it->Key == sought.Key && it->Value == sought.Value) break;
        return it;
    }

    std::vector<Pair> internalCollection;
};

// The untyped face of a SerializedDictionary: keys and values travel as std::any and must hold
// exactly TKey and TValue.
template <class TKey, class TValue>
class UntypedDictionary : public IDictionary {
public:
    explicit UntypedDictionary(SerializedDictionary<TKey, TValue>& map) : map(&map) {}

    std::any operator[](const std::any& key) const override {
        const TKey* typedKey = std::any_cast<TKey>(&key);
        if (typedKey == nullptr) throw ArgumentException("Invalid key type");
        return (*map)[*typedKey];
    }
    void Set(const std::any& key, const std::any& value) override {
        const auto [typedKey, typedValue] = Typed(key, value);
        map->Set(*typedKey, *typedValue);
    }
    void Add(const std::any& key, const std::any& value) override {
        const auto [typedKey, typedValue] = Typed(key, value);
        map->Add(*typedKey, *typedValue);
    }
    bool Contains(const std::any& key) const override {
        const TKey* typedKey = std::any_cast<TKey>(&key);
        return typedKey != nullptr && map->ContainsKey(*typedKey);
    }
    void Remove(const std::any& key) override {
        if (const TKey* typedKey = std::any_cast<TKey>(&key)) map->Remove(*typedKey);
    }
    void Clear() override { map->Clear(); }
    std::vector<std::any> Keys() const override {
        std::vector<std::any> keys;
        for (const auto& pair : *map) keys.emplace_back(pair.Key);
        return keys;
    }
    std::vector<std::any> Values() const override {
        std::vector<std::any> values;
        for (const auto& pair : *map) values.emplace_back(pair.Value);
        return values;
    }
    int Count() const override { return map->Count(); }
    bool IsReadOnly() const override { return false; }
    bool IsSynchronized() const override { return false; }
    const void* SyncRoot() const override { return map; }

    // The checks run in a fixed order and the array is only written once they all pass.
    void CopyTo(UntypedArray* array, int index) const override {
        using Entry = KeyValuePair<TKey, TValue>;
        if (array == nullptr) throw ArgumentNullException("array");
        if (array->Rank != 1)
            throw ArgumentException("Only single dimensional arrays are supported.", "array");
        if (array->LowerBound != 0) throw ArgumentException("The array is not zero-based.", "array");
        if (index < 0) throw ArgumentOutOfRangeException("index", "Index is less than zero.");
        if (static_cast<long>(array->Length()) - index < map->Count())
            throw ArgumentException(
                "The number of elements in the source dictionary is greater than the available space from "
                "index to the end of the destination array.");

        std::size_t at = static_cast<std::size_t>(index);
        if (array->ElementType == typeid(Entry)) {
            for (const auto& pair : *map) array->Elements[at++] = Entry{pair.Key, pair.Value};
        } else if (array->ElementType == typeid(DictionaryEntry)) {
            for (const auto& pair : *map) array->Elements[at++] = DictionaryEntry{pair.Key, pair.Value};
        } else if (array->ElementsAreObjects) {
            if (array->ElementType != typeid(std::any))
                throw ArgumentException(
                    "The type of the source dictionary cannot be cast automatically to the type of the "
                    "destination array.",
                    "array");
            for (const auto& pair : *map) array->Elements[at++] = Entry{pair.Key, pair.Value};
        } else {
            throw ArgumentException("Invalid array type.", "array");
        }
    }

    std::unique_ptr<IDictionaryEnumerator> GetEnumerator() const override {
        return std::make_unique<DictionaryEnumerator<TKey, TValue>>(map->GetEnumerator());
    }

private:
    // An empty std::any is neither a TKey nor a TValue.
    static std::pair<const TKey*, const TValue*> Typed(const std::any& key, const std::any& value) {
        const TKey* typedKey = std::any_cast<TKey>(&key);
        const TValue* typedValue = std::any_cast<TValue>(&value);
        if (typedKey == nullptr || typedValue == nullptr)
            throw ArgumentException("Invalid key or value type");
        return {typedKey, typedValue};
    }

    SerializedDictionary<TKey, TValue>* map;
};

// JSON: a pair is {"HaveDuplicate": bool, "Key": ..., "Value": ...} and a map is the list of its
// pairs in order. When reading, "HaveDuplicate" may be left out (false); loading replaces the
// whole list. Errors are nlohmann exceptions that name the pair and the field.
template <class BasicJsonType, class TKey, class TValue>
void to_json(BasicJsonType& json, const SerializedKeyValuePair<TKey, TValue>& pair) {
    json = BasicJsonType::object();
    json["HaveDuplicate"] = pair.HaveDuplicate;
    json["Key"] = pair.Key;
    json["Value"] = pair.Value;
}

template <class BasicJsonType, class TKey, class TValue>
void from_json(const BasicJsonType& json, SerializedKeyValuePair<TKey, TValue>& pair) {
    if (!json.is_object())
        throw BasicJsonType::type_error::create(
            302, std::string("a pair must be an object, but is ") + json.type_name(), &json);
    const auto field = [&json](const char* name, auto& target, bool required) {
        const auto it = json.find(name);
        if (it == json.end()) {
            if (!required) return;
            throw BasicJsonType::out_of_range::create(403, std::string("field \"") + name + "\" is missing",
                                                      &json);
        }
        try {
            it->get_to(target);
        } catch (const typename BasicJsonType::exception& error) {
            // Keep nlohmann's own reason, without its "[json.exception...] " prefix.
            std::string reason = error.what();
            if (const auto end = reason.find("] "); end != std::string::npos) reason.erase(0, end + 2);
            throw BasicJsonType::type_error::create(302, std::string("field \"") + name + "\": " + reason,
                                                    &json);
        }
    };
    SerializedKeyValuePair<TKey, TValue> loaded;
    field("HaveDuplicate", loaded.HaveDuplicate, false);
    field("Key", loaded.Key, true);
    field("Value", loaded.Value, true);
    pair = std::move(loaded);
}

template <class BasicJsonType, class TKey, class TValue>
void to_json(BasicJsonType& json, const SerializedDictionary<TKey, TValue>& map) {
    json = BasicJsonType::array();
    for (const auto& pair : map.InternalCollection()) json.push_back(BasicJsonType(pair));
}

template <class BasicJsonType, class TKey, class TValue>
void from_json(const BasicJsonType& json, SerializedDictionary<TKey, TValue>& map) {
    if (!json.is_array())
        throw BasicJsonType::type_error::create(
            302, std::string("a dictionary must be a list of pairs, but is ") + json.type_name(), &json);
    std::vector<SerializedKeyValuePair<TKey, TValue>> pairs;
    pairs.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        try {
            pairs.push_back(json[i].template get<SerializedKeyValuePair<TKey, TValue>>());
        } catch (const typename BasicJsonType::exception& error) {
            std::string reason = error.what();
            if (const auto end = reason.find("] "); end != std::string::npos) reason.erase(0, end + 2);
            const std::string text = "pair " + std::to_string(i) + ": " + reason;
            if (error.id >= 400 && error.id < 500)
                throw BasicJsonType::out_of_range::create(error.id, text, &json);
            throw BasicJsonType::type_error::create(302, text, &json);
        }
    }
    map.InternalCollection() = std::move(pairs);
}

}  // namespace VornExtensions::Dictionary
