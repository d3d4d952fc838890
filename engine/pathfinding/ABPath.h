#pragma once
// A point-to-point path request: from the walkable node nearest the start point to the one
// nearest the end point.
#include <memory>
#include <optional>

#include "engine/pathfinding/Path.h"

namespace engine {

class ABPath : public Path {
public:
    static std::shared_ptr<ABPath> Construct(Vector3 start, Vector3 end, Handler callback = {});

    Vector3 startPoint{};
    Vector3 endPoint{};
    // The nodes chosen for the two points (set when the request is computed).
    std::optional<GraphNode> startNode, endNode;

protected:
    void Search(HexGridGraph& graph) override;
    // Picks the start node, or fails the request.
    bool FindStart(HexGridGraph& graph);
};

}  // namespace engine
