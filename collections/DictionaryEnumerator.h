// The untyped face's enumerator: it forwards to the typed enumeration taken when it was created
// and hands out each pair as std::any key and value.
#pragma once

#include <any>
#include <memory>
#include <utility>

#include "collections/DictionaryInterfaces.h"

namespace VornExtensions::Dictionary {

template <class TKey, class TValue>
class DictionaryEnumerator : public IDictionaryEnumerator {
public:
    explicit DictionaryEnumerator(std::unique_ptr<IEnumerator<KeyValuePair<TKey, TValue>>> typed)
        : enumerator(std::move(typed)) {}

    bool MoveNext() override { return enumerator->MoveNext(); }
    void Reset() override { enumerator->Reset(); }
    std::any Key() const override { return enumerator->Current().Key; }
    std::any Value() const override { return enumerator->Current().Value; }
    DictionaryEntry Entry() const override {
        auto current = enumerator->Current();
        return DictionaryEntry{std::move(current.Key), std::move(current.Value)};
    }
    DictionaryEntry Current() const override { return Entry(); }

private:
    std::unique_ptr<IEnumerator<KeyValuePair<TKey, TValue>>> enumerator;
};

}  // namespace VornExtensions::Dictionary
