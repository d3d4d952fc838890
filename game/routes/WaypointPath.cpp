/*
 * Turns a list of waypoints into one route by submitting a separate search for each pair of
 * neighbours and, for StartMultiPath, one more from the last waypoint to the bases. Finished
 * searches come back through SlotDone, which counts them in completedPaths. Completed joins the
 * results in slot order, whatever order they arrived in, and runs the callback; a failed search
 * leaves the merge out.
 */
#include "game/routes/WaypointPath.h"

#include <utility>

#include "engine/pathfinding/ListPool.h"
#include "engine/pathfinding/PathFinder.h"

using engine::Vector3;

WaypointPath::WaypointPath(std::vector<Vector3> waypoints_, std::vector<Vector3> bases_,
                           OnWaypointPathComplete callback_)
    : bases(std::move(bases_)), waypoints(std::move(waypoints_)), callback(std::move(callback_)) {}

void WaypointPath::StartLegs(std::size_t legs, const PathConfig& config) {
    if (completedPaths != -1) error = true;
    completedPaths = 0;
    const std::size_t n = waypoints.size();
    // The slots get their full number before the first Submit, so a leg that comes back early is
    // not counted against a shorter list. With 3 waypoints StartMultiPath passes 3: slots 0 and 1
    // take the legs, slot 2 stays null for the way back.
    paths.assign(n == 0 ? 0 : legs, nullptr);
    auto self = shared_from_this();
    for (std::size_t i = 0; i + 1 < n && i < legs; ++i) {
        auto leg =
            engine::ABPath::Construct(waypoints[i], waypoints[i + 1],
                                      [self](const std::shared_ptr<engine::Path>& p) { self->OnPathComplete(p); });
        paths[i] = leg;
        if (config) config(leg);
        engine::PathFinder::Submit(leg);
    }
}

void WaypointPath::StartMultiPath(PathConfig config) {
    const std::size_t n = waypoints.size();
    StartLegs(n, config);
    // paths.back() below needs at least one slot.
    if (n == 0) return;
    auto self = shared_from_this();
    multiPath = engine::MultiTargetPath::Construct(
        waypoints.back(), bases, [self](const std::shared_ptr<engine::Path>& p) { self->OnMultiPathComplete(p); });
    multiPath->pathsForAll = false;
    paths.back() = multiPath;
    engine::PathFinder::Submit(multiPath);
}

void WaypointPath::StartPath(PathConfig config) { StartLegs(waypoints.empty() ? 0 : waypoints.size() - 1, config); }

void WaypointPath::OnPathComplete(const std::shared_ptr<engine::Path>& p) { SlotDone(p); }
void WaypointPath::OnMultiPathComplete(const std::shared_ptr<engine::Path>& p) { SlotDone(p); }

void WaypointPath::SlotDone(const std::shared_ptr<engine::Path>& p) {
    if (p && p->error()) {
        for (auto& slot : paths)
            if (slot) slot->FailWithError("another part of the route failed");
        error = true;
        Completed();
        return;
    }
    ++completedPaths;
    if (completedPaths == static_cast<int>(paths.size())) Completed();
}

void WaypointPath::Completed() {
    if (completedPaths == static_cast<int>(paths.size())) {
        vectorPath = engine::ListPool<Vector3>::Claim();
        nodePath = engine::ListPool<engine::GraphNode>::Claim();
        for (auto& slot : paths) {
            for (const Vector3& v : slot->vectorPath) {
                // Compares with the last point kept, so a waypoint that ends one leg and starts
                // the next goes in once: (2,0,3) after (2,0,3) gives 0, below the limit, and is
                // skipped.
                if (!vectorPath.empty()) {
                    const Vector3 last = vectorPath.back();
                    const float dx = v.x - last.x, dy = v.y - last.y, dz = v.z - last.z;
                    if ((dx * dx + dy * dy) + dz * dz < kSamePointSqr) continue;
                }
                vectorPath.push_back(v);
            }
            for (const engine::GraphNode& node : slot->path) {
                if (!nodePath.empty() && nodePath.back() == node) continue;
                nodePath.push_back(node);
            }
        }
    }
    if (callback) callback(shared_from_this());
}
