#pragma once
// The scene's path finding: one component that owns the hex path graph and the queue of path
// requests. A submitted request is computed on a later frame, on the main thread, from a scene
// hook that runs before the components' updates, and its handler is called exactly once (also
// when it failed or was marked failed). Requests complete in the order they were submitted; a
// request submitted from a handler completes on the frame after.
//
//   finder->graph.SetSource(groundMap, [&](Vector3Int c) { return !IsWater(c); });
//   PathFinder::Submit(ABPath::Construct(from, to, [](const std::shared_ptr<Path>& p) { ... }));
//   finder->Scan();   // after a map load; a graph never scanned is scanned at its first use
//
// Active() is the finder of the running scene (the last one woken). A failing handler is logged
// and does not stop the other completions.
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/pathfinding/ABPath.h"
#include "engine/pathfinding/HexGridGraph.h"
#include "engine/pathfinding/MultiTargetPath.h"
#include "engine/pathfinding/Path.h"

namespace engine {

class PathFinder : public Component {
public:
    // The active finder; nullptr when none is alive.
    static PathFinder* Active();
    // Submits to the active finder; throws NullReference when there is none.
    static void Submit(std::shared_ptr<Path> path);

    HexGridGraph graph;

    void Awake() override;
    void OnDestroy() override;
    ~PathFinder() override;

    // Queues the request for a later frame. A request submitted twice completes once.
    void StartPath(std::shared_ptr<Path> path);
    // A full, synchronous rescan of the graph.
    void Scan() { graph.Scan(); }
    std::optional<GraphNode> GetNearest(Vector3 point) { return graph.GetNearest(point); }
    std::vector<GraphNode> GetReachableNodes(const GraphNode& from) { return graph.GetReachableNodes(from); }

    std::size_t pendingCount() const { return _queue.size(); }
    // Completes the requests submitted before the current frame; the scene hook calls it.
    void ProcessQueue();

private:
    void EnsureHook();
    void DropPending();
    std::deque<std::shared_ptr<Path>> _queue;
    bool _hooked = false;
};

}  // namespace engine
