// The eight position orders: primary axis first, the secondary one when the primaries are
// approximately equal.
#include "utility/PositionSort.h"

#include <cmath>

#include "utility/MathHelper.h"

namespace Utility::PositionSort {
namespace {

// ascending: a before b when a is smaller; descending: when it is larger.
int Ascending(float a, float b) {
    return CompareFloats(a, b);
}
int Descending(float a, float b) {
    // Swapping the arguments reverses the order: Descending(2, 1) is CompareFloats(1, 2) = -1, so
    // the larger value comes first. NaN therefore goes last here, but first in Ascending.
    return CompareFloats(b, a);
}

int ByPrimaryThenSecondary(float primaryA, float primaryB, int (*primary)(float, float), float secondaryA,
                           float secondaryB, int (*secondary)(float, float)) {
    // For y values 5 and 5.000001 the difference is below the tolerance of about 0.000005, so x
    // decides. Such ties do not chain: a may tie with b and b with c while a and c differ, which
    // is why Sort needs a stable sort.
    if (!MathHelper::Approximately(primaryA, primaryB)) return primary(primaryA, primaryB);
    return secondary(secondaryA, secondaryB);
}

}  // namespace

int CompareFloats(float a, float b) {
    if (a < b) return -1;
    if (a > b) return 1;
    if (a == b) return 0;
    // Only NaN gets this far, since it fails all three tests above. If a is a number, b must be
    // the NaN, and a sorts after it.
    if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
    return 1;
}

// Larger y is higher up, so top-down is Descending on y: a point at y = 2 precedes one at y = 1.
int TopDownLeftRight(const glm::vec3& a, const glm::vec3& b) {
    return ByPrimaryThenSecondary(a.y, b.y, Descending, a.x, b.x, Ascending);
}
int TopDownRightLeft(const glm::vec3& a, const glm::vec3& b) {
    return ByPrimaryThenSecondary(a.y, b.y, Descending, a.x, b.x, Descending);
}
int DownTopLeftRight(const glm::vec3& a, const glm::vec3& b) {
    return ByPrimaryThenSecondary(a.y, b.y, Ascending, a.x, b.x, Ascending);
}
int DownTopRightLeft(const glm::vec3& a, const glm::vec3& b) {
    return ByPrimaryThenSecondary(a.y, b.y, Ascending, a.x, b.x, Descending);
}
// From here on x is the primary axis and y only settles approximate ties in x.
int LeftRigthTopDown(const glm::vec3& a, const glm::vec3& b) {
    return ByPrimaryThenSecondary(a.x, b.x, Ascending, a.y, b.y, Descending);
}
int LeftRigthDownTop(const glm::vec3& a, const glm::vec3& b) {
    return ByPrimaryThenSecondary(a.x, b.x, Ascending, a.y, b.y, Ascending);
}
int RightLeftTopDown(const glm::vec3& a, const glm::vec3& b) {
    return ByPrimaryThenSecondary(a.x, b.x, Descending, a.y, b.y, Descending);
}
int RightLeftDownTop(const glm::vec3& a, const glm::vec3& b) {
    return ByPrimaryThenSecondary(a.x, b.x, Descending, a.y, b.y, Ascending);
}

}  // namespace Utility::PositionSort
