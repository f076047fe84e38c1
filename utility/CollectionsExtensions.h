// Random picks, the shuffle and filling over the game's collections; the dock draws colours and
// the unfold search draws nodes with them. All randomness comes from Engine::Random.
#pragma once

#include <iterator>
#include <ranges>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Random.h"

namespace Utility::CollectionsExtensions {

// A pick from a named collection is a reference into it; from a temporary, a copy.
template <class Collection>
using Picked =
    std::conditional_t<std::is_lvalue_reference_v<Collection>, std::ranges::range_reference_t<Collection>,
                       std::ranges::range_value_t<Collection>>;

// The element at a random index in [0, size). An empty collection has no element: out_of_range.
template <std::ranges::sized_range Collection>
Picked<Collection> RandomElement(Collection&& table) {
    const auto count = static_cast<int>(std::ranges::size(table));
    if (count == 0) throw std::out_of_range("RandomElement of an empty collection.");
    return *std::ranges::next(std::ranges::begin(table), Engine::Random::Range(0, count));
}

// The element at a random index in [0, maxElement); out_of_range when that index is not in the table.
template <std::ranges::random_access_range Collection>
Picked<Collection> RandomElementLimited(Collection&& table, int maxElement) {
    const int index = Engine::Random::Range(0, maxElement);
    if (index < 0 || index >= static_cast<int>(std::ranges::size(table)))
        throw std::out_of_range("RandomElementLimited: index " + std::to_string(index) +
                                " is outside the table.");
    return std::ranges::begin(table)[index];
}

// A random element other than the one at excludedIndex, whose index is then stored in
// excludedIndex. A one-element table gives its element and leaves excludedIndex as it is; an empty
// one is out_of_range (it has no element to give, and the search would never end).
template <std::ranges::random_access_range Collection>
Picked<Collection> RandomOtherElement(Collection&& table, int& excludedIndex) {
    const auto count = static_cast<int>(std::ranges::size(table));
    if (count == 0) throw std::out_of_range("RandomOtherElement of an empty collection.");
    if (count == 1) return std::ranges::begin(table)[0];
    int index;
    do {
        index = Engine::Random::Range(0, count);
    } while (index == excludedIndex);
    excludedIndex = index;
    return std::ranges::begin(table)[index];
}

// Fisher-Yates in place: each step draws from the whole unshuffled prefix, the element itself
// included, so every order is equally likely. Fewer than two elements draw nothing.
template <class List>
List& Shuffle(List& list) {
    auto n = static_cast<int>(std::ranges::size(list));
    auto first = std::ranges::begin(list);
    while (n > 1) {
        const int k = Engine::Random::Range(0, n);
        --n;
        std::ranges::iter_swap(first + k, first + n);
    }
    return list;
}

template <class Collection, class T>
void FillWith(Collection& table, const T& value) {
    for (auto& element : table) element = value;
}

}  // namespace Utility::CollectionsExtensions
