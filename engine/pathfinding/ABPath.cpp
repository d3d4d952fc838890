/*
 * Turns two world points into a node path: each point is snapped to its nearest walkable node, the
 * regions of the two are compared, and then the graph is searched. A step that fails records its
 * reason and returns, leaving the node lists as Path::Calculate cleared them.
 */
#include "engine/pathfinding/ABPath.h"

#include "engine/pathfinding/HexGridGraph.h"

namespace engine {

std::shared_ptr<ABPath> ABPath::Construct(Vector3 start, Vector3 end, Handler callback) {
    auto p = std::make_shared<ABPath>();
    p->startPoint = start;
    p->endPoint = end;
    p->callback = std::move(callback);
    return p;
}

bool ABPath::FindStart(HexGridGraph& graph) {
    startNode = graph.GetNearest(startPoint);
    if (!startNode) {
        FailWithError("Could not find a walkable node near the start point");
        return false;
    }
    return true;
}

void ABPath::Search(HexGridGraph& graph) {
    if (!FindStart(graph)) return;
    endNode = graph.GetNearest(endPoint);
    if (!endNode) {
        FailWithError("Could not find a walkable node near the end point");
        return;
    }
    // FindPath would also come back empty here; testing first gives the more exact message.
    if (endNode->area != startNode->area) {
        FailWithError("No path to the end point: it lies in a region the start cannot reach");
        return;
    }
    auto nodes = graph.FindPath(startNode->index, {endNode->index});
    if (nodes.empty()) {
        FailWithError("The search finished without reaching the end point");
        return;
    }
    SetNodes(graph, nodes);
}

}  // namespace engine
