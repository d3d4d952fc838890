#pragma once
// One node of the hex path graph: a ground cell. Paths hold copies, so a node list stays valid
// after a rescan; two copies are the same node when every field matches.
#include "engine/core/Math.h"
#include "engine/pathfinding/Int3.h"

namespace engine {

struct GraphNode {
    int index = -1;  // in the node list of the scan that made it
    Vector3Int cell;
    Int3 position;  // the cell centre in thousandths of a world unit
    bool walkable = false;
    int area = 0;  // connected walkable region, from 1; 0 for an unwalkable node

    Vector3 Position() const { return position.ToVector3(); }
    bool operator==(const GraphNode&) const = default;
};

}  // namespace engine
