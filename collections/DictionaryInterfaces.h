// The faces a dictionary shows besides its own typed members: a typed enumerator, the read-only
// face, and the untyped face whose keys and values are std::any, type-tested at run time. Generic
// tools (editors, inspectors) use the untyped face without knowing the key and value types.
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "collections/SerializedKeyValuePair.h"
#include "collections/UntypedArray.h"

namespace VornExtensions::Dictionary {

template <class T>
class IEnumerator {
public:
    virtual ~IEnumerator() = default;
    // Advances to the next element; false once past the last one.
    virtual bool MoveNext() = 0;
    // The current element; throws std::out_of_range before the first MoveNext or after the end.
    virtual T Current() const = 0;
    // Back to before the first element.
    virtual void Reset() = 0;
};

template <class TKey, class TValue>
class IReadOnlyDictionary {
public:
    virtual ~IReadOnlyDictionary() = default;
    virtual int Count() const = 0;
    virtual std::vector<TKey> Keys() const = 0;
    virtual std::vector<TValue> Values() const = 0;
    virtual const TValue& operator[](const TKey& key) const = 0;
    virtual bool ContainsKey(const TKey& key) const = 0;
    virtual bool TryGetValue(const TKey& key, TValue& value) const = 0;
    virtual std::unique_ptr<IEnumerator<KeyValuePair<TKey, TValue>>> GetEnumerator() const = 0;
};

// An untyped key/value entry.
struct DictionaryEntry {
    std::any Key;
    std::any Value;
};

class IDictionaryEnumerator {
public:
    virtual ~IDictionaryEnumerator() = default;
    virtual bool MoveNext() = 0;
    virtual void Reset() = 0;
    virtual std::any Key() const = 0;
    virtual std::any Value() const = 0;
    virtual DictionaryEntry Entry() const = 0;
    virtual DictionaryEntry Current() const = 0;
};

class IDictionary {
public:
    virtual ~IDictionary() = default;
    // Index read: std::invalid_argument "Invalid key type" for a key of another type or none.
    virtual std::any operator[](const std::any& key) const = 0;
    // Index write: std::invalid_argument "Invalid key or value type" unless both types match.
    virtual void Set(const std::any& key, const std::any& value) = 0;
    virtual void Add(const std::any& key, const std::any& value) = 0;
    // False for a key of another type.
    virtual bool Contains(const std::any& key) const = 0;
    // Ignores a key of another type.
    virtual void Remove(const std::any& key) = 0;
    virtual void Clear() = 0;
    virtual std::vector<std::any> Keys() const = 0;
    virtual std::vector<std::any> Values() const = 0;
    virtual int Count() const = 0;
    virtual bool IsReadOnly() const = 0;
    virtual bool IsSynchronized() const = 0;
    // The dictionary itself.
    virtual const void* SyncRoot() const = 0;
    virtual void CopyTo(UntypedArray* array, int index) const = 0;
    virtual std::unique_ptr<IDictionaryEnumerator> GetEnumerator() const = 0;
};

}  // namespace VornExtensions::Dictionary
