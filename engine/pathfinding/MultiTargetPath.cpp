/*
 * Snaps the start and the targets to nodes, then takes one of two routes: a breadth-first pass
 * that gives a path per target, or a search that stops at the nearest. Either way chosenTarget
 * names the target whose path goes into the request's own lists, and it decides at the end between
 * failure and filling in endPoint and endNode.
 */
#include "engine/pathfinding/MultiTargetPath.h"

#include "engine/pathfinding/HexGridGraph.h"

namespace engine {

std::shared_ptr<MultiTargetPath> MultiTargetPath::Construct(Vector3 start, std::vector<Vector3> targets,
                                                            Handler callback) {
    auto p = std::make_shared<MultiTargetPath>();
    p->startPoint = start;
    p->targetPoints = std::move(targets);
    p->callback = std::move(callback);
    return p;
}

void MultiTargetPath::Search(HexGridGraph& graph) {
    std::size_t n = targetPoints.size();
    chosenTarget = -1;
    // Sized before the first possible failure, so the per-target lists match targetPoints even
    // when the request fails.
    targetsFound.assign(n, false);
    vectorPaths.assign(n, {});
    nodePaths.assign(n, {});
    if (n == 0) {
        FailWithError("A multi-target request needs at least one target");
        return;
    }
    if (!FindStart(graph)) return;
    // A target without a node stays -1, which both searches skip, so positions still line up with
    // targetPoints.
    std::vector<int> targetNodes(n, -1);
    for (std::size_t i = 0; i < n; ++i)
        if (auto node = graph.GetNearest(targetPoints[i])) targetNodes[i] = node->index;

    auto fill = [&](std::size_t i, const std::vector<int>& nodes) {
        targetsFound[i] = true;
        for (int k : nodes) {
            nodePaths[i].push_back(graph.Node(k));
            vectorPaths[i].push_back(graph.Node(k).Position());
        }
    };
    if (pathsForAll) {
        auto all = graph.FindPathsToAll(startNode->index, targetNodes);
        for (std::size_t i = 0; i < n; ++i) {
            if (all[i].empty()) continue;
            fill(i, all[i]);
            // The strict comparison keeps the earlier target on a tie: paths of 5, 3 and 3 nodes
            // choose index 1.
            if (chosenTarget < 0 || all[i].size() < all[chosenTarget].size()) chosenTarget = static_cast<int>(i);
        }
        if (chosenTarget >= 0) SetNodes(graph, all[chosenTarget]);
    } else {
        int reached = -1;
        auto nodes = graph.FindPath(startNode->index, targetNodes, &reached);
        if (!nodes.empty()) {
            // The first target whose node is the one reached.
            for (std::size_t i = 0; i < n && chosenTarget < 0; ++i)
                if (targetNodes[i] == reached) chosenTarget = static_cast<int>(i);
            // The node reached came from targetNodes, so the loop above has set chosenTarget.
            fill(chosenTarget, nodes);
            SetNodes(graph, nodes);
        }
    }
    if (chosenTarget < 0) {
        FailWithError("No target can be reached from the start point");
        return;
    }
    endPoint = targetPoints[chosenTarget];
    endNode = graph.Node(targetNodes[chosenTarget]);
}

}  // namespace engine
