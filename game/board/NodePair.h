// One step of an unfolding: a block (or, when sliding, the rest of the moving stack) leaves `from`
// and lands on `to`. The unfold search returns them in the order the blocks move; a pair whose two
// nodes are the start node puts the block back on the start stack.
#pragma once

#include <optional>
#include <vector>

namespace Stackfold {

class GridNode;

struct NodePair {
    GridNode* from = nullptr;
    GridNode* to = nullptr;

    bool operator==(const NodePair&) const = default;
};

using NodePairs = std::vector<NodePair>;
// None when the search had no start node; otherwise a list, possibly empty.
using UnfoldPairs = std::optional<NodePairs>;

}  // namespace Stackfold
