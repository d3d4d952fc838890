#pragma once
// The player's route: the ordered route points that taps set (one marker object each, under
// `container`) and the current route request. Every change of the route (a point added, removed
// or finished) starts a fresh request for the whole remaining route from the hero's position;
// each request that completes successfully is drawn by the route display and handed to the
// walker. The ground calls AddPoint and DeletePoint from its tap handler, the walker calls
// ReachedPoint, ReachedBase and DrawThePathLine; the main board initialises it after the ground.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/core/GameComponent.h"
#include "game/routes/WaypointPath.h"

class PathLineControl;
class TobrinMoveControl;

class WaypointsControl : public GameComponent {
public:
    static constexpr const char* kPathFailedLog = "Noes, could not find the path!";
    static constexpr const char* kDrawFailedLog = "DrawThePathLine error!!!!";

    engine::Template _pointTemplate;
    engine::Ref<PathLineControl> _line;
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::GameObject> tobrin;
    // The centre of every camp cell, then the world origin; fetched at every added point.
    std::vector<engine::Vector3> basePoint;
    std::shared_ptr<WaypointPath> wp_path;
    engine::Ref<TobrinMoveControl> tobrinMove;

    void Initialize();
    // The hero's walker on the main board (the route control's own without a hero), or nullptr.
    static TobrinMoveControl* HeroWalker(GameManager* gm);
    // A marker at the cell centre joins the end of the route; returns the marker's object.
    engine::GameObject* AddPoint(engine::Vector3 newPointPosition);
    void AddPointToPath(engine::GameObject* point);
    void DeletePoint(engine::GameObject* point);
    void UnMarkPoint(engine::GameObject* point);
    // The walker finished (or gave up) the route point at that index. Failures are dropped.
    void ReachedPoint(int oldPointIndex);
    void DestroyPoint(int pointIndex);
    void ReachedBase();
    // Removes every marker and line and the point panel of the last tapped cell; the current
    // request and the walker's legs stay.
    void Clear();
    // Forgets the whole route, as a fresh day has none: markers (their cells deselected),
    // lines, the request (an answer still to come is dropped), the walker's legs, the trip
    // panel and the point panel. A new game, a restart and a reloaded day start from here.
    void ClearRoute();
    void FillPathPointsList();
    void UpdatePath();
    void OnPathCreate(const std::shared_ptr<WaypointPath>& path);
    // Redraws the current request from a slot and a point of it; failures are logged.
    void DrawThePathLine(int currentPathIndex, int pointIndex);
    engine::Vector3 GetBasePoint() const;
    std::vector<engine::Vector3> UpdateVector3Array() const;
    static std::vector<engine::Vector3> TransformToVector(const std::vector<engine::Vector3>& transforms);

    // The markers in route order (for the driver and tests).
    const std::vector<engine::Ref<engine::GameObject>>& Points() const { return _pointsTransformList; }
    const std::vector<engine::Ref<engine::GameObject>>& PathPoints() const { return _pathPointsList; }
    const std::vector<engine::Vector3>& LastRequestPoints() const { return _pointsVector3; }

private:
    std::vector<engine::Ref<engine::GameObject>> _pathPointsList;
    std::vector<engine::Ref<engine::GameObject>> _pointsTransformList;
    std::vector<engine::Vector3> _pointsVector3;
    // Counts the routes forgotten: a request made before the last one answers to nobody.
    int _routeGeneration = 0;
};
