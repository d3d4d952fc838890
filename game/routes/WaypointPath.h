#pragma once
// One route request: a path per leg from the hero through every route point in order, and one
// more from the last point back to the nearest base target. The route control makes one for every
// change of the route and keeps it as its current request; the walker holds its slots once it
// completes. Each slot is a request of the path finder; when every slot has come back the merged
// lists are filled and the callback runs once (after a failure it runs with fewer slots counted).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/pathfinding/ABPath.h"
#include "engine/pathfinding/GraphNode.h"
#include "engine/pathfinding/MultiTargetPath.h"
#include "engine/pathfinding/Path.h"

class WaypointPath;

using OnWaypointPathComplete = std::function<void(const std::shared_ptr<WaypointPath>& path)>;

class WaypointPath : public std::enable_shared_from_this<WaypointPath> {
public:
    using Slot = std::shared_ptr<engine::ABPath>;
    // Applied to each leg's request before it is submitted.
    using PathConfig = std::function<void(const Slot& path)>;

    // Squared distance under which a slot's first point counts as the previous slot's last one:
    // 1e-5 squared in single precision, one unit in the last place below 1e-10f.
    static constexpr float kSamePointSqr = 9.99999944e-11f;

    WaypointPath(std::vector<engine::Vector3> waypoints, std::vector<engine::Vector3> bases,
                 OnWaypointPathComplete callback);

    // The merged points and nodes of every slot, the joining ones once.
    std::vector<engine::Vector3> vectorPath;
    std::vector<engine::GraphNode> nodePath;
    // A slot failed, or the request was started a second time.
    bool error = false;
    // The way back, also the last slot.
    std::shared_ptr<engine::MultiTargetPath> multiPath;
    std::vector<engine::Vector3> bases;

    // The legs and the way back to the nearest base target. The instance must be owned by a
    // shared_ptr: the slots keep it alive until they come back.
    void StartMultiPath(PathConfig config = {});
    // The legs only, without the way back.
    void StartPath(PathConfig config = {});
    void OnPathComplete(const std::shared_ptr<engine::Path>& p);
    void OnMultiPathComplete(const std::shared_ptr<engine::Path>& p);
    // Merges the slots when every one was found, then calls the callback.
    void Completed();

    Slot GetPathByIndex(int index) const { return paths.at(static_cast<std::size_t>(index)); }
    bool HasError() const { return completedPaths != static_cast<int>(paths.size()); }
    const std::vector<Slot>& GetPaths() const { return paths; }
    // -1 before the start, then the slots found so far.
    int CompletedPaths() const { return completedPaths; }
    const std::vector<engine::Vector3>& Waypoints() const { return waypoints; }

private:
    void SlotDone(const std::shared_ptr<engine::Path>& p);
    void StartLegs(std::size_t legs, const PathConfig& config);

    std::vector<engine::Vector3> waypoints;
    std::vector<Slot> paths;
    int completedPaths = -1;
    OnWaypointPathComplete callback;
};
