// Orders for sorting scene objects by the world position of their transforms in the x-y plane
// (top-down then left-right, and the other seven). Each comparison is three-way: negative, zero or
// positive. The secondary axis decides alone when the primary coordinates are approximately equal.
#pragma once

#include <algorithm>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

namespace Utility::PositionSort {

using Comparison = int (*)(const glm::vec3& a, const glm::vec3& b);

int TopDownLeftRight(const glm::vec3& a, const glm::vec3& b);
int TopDownRightLeft(const glm::vec3& a, const glm::vec3& b);
int DownTopLeftRight(const glm::vec3& a, const glm::vec3& b);
int DownTopRightLeft(const glm::vec3& a, const glm::vec3& b);
int LeftRigthTopDown(const glm::vec3& a, const glm::vec3& b);
int LeftRigthDownTop(const glm::vec3& a, const glm::vec3& b);
int RightLeftTopDown(const glm::vec3& a, const glm::vec3& b);
int RightLeftDownTop(const glm::vec3& a, const glm::vec3& b);

// Three-way float comparison: -1, 0 or 1; NaN sorts before every number and equals NaN.
int CompareFloats(float a, float b);

// Compares two components (anything with transform()->position()) by their world positions.
template <class C>
int Compare(const C* a, const C* b, Comparison comparison) {
    return comparison(a->transform()->position(), b->transform()->position());
}

// Sorts components in place by their world positions. A stable sort: with the approximate ties
// the order is not a strict weak ordering, which an introsort must not be given.
template <class C>
void Sort(std::vector<C*>& items, Comparison comparison) {
    std::vector<std::pair<glm::vec3, C*>> keyed;
    keyed.reserve(items.size());
    for (C* item : items) keyed.emplace_back(item->transform()->position(), item);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [comparison](const auto& a, const auto& b) { return comparison(a.first, b.first) < 0; });
    for (std::size_t i = 0; i < items.size(); ++i) items[i] = keyed[i].second;
}

}  // namespace Utility::PositionSort
