#pragma once
// A path request from one start point to several targets. With `pathsForAll` off the search ends
// at the first target it reaches, the nearest by path length, and the request's own lists (and
// `endPoint`, `endNode`) hold the path to it; it counts as a point-to-point request wherever one
// is expected. With `pathsForAll` on (the default) every target gets its own lists, and the
// request's lists hold the shortest of them. The request fails when no target is reachable.
#include <memory>
#include <vector>

#include "engine/pathfinding/ABPath.h"

namespace engine {

class MultiTargetPath : public ABPath {
public:
    static std::shared_ptr<MultiTargetPath> Construct(Vector3 start, std::vector<Vector3> targets,
                                                      Handler callback = {});

    std::vector<Vector3> targetPoints;
    bool pathsForAll = true;

    // Set when computed: the index of the target whose path the request's lists hold (-1 none).
    int chosenTarget = -1;
    // Per target (filled for every target with pathsForAll, else only for the chosen one).
    std::vector<bool> targetsFound;
    std::vector<std::vector<Vector3>> vectorPaths;
    std::vector<std::vector<GraphNode>> nodePaths;

protected:
    void Search(HexGridGraph& graph) override;
};

}  // namespace engine
