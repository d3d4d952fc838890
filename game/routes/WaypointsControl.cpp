#include "game/routes/WaypointsControl.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/Debug.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/routes/PathCalculator.h"
#include "game/routes/PathLineControl.h"
#include "game/routes/TobrinMoveControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/TobrinControl.h"
#include "game/world/GroundControl.h"
#include "game/world/PointInfoControl.h"

using engine::GameObject;
using engine::Vector3;

namespace {
GroundControl* Ground(GameManager* gm) { return gm && gm->mainBoard ? gm->mainBoard->ground.get() : nullptr; }
}  // namespace

void WaypointsControl::Initialize() {
    SetGameManagerLink();
    _line->Initialize();
    wp_path.reset();
    _pointsTransformList.clear();
    // The hero's walker; the scene's link stands when the hero has none.
    if (auto* walker = HeroWalker(gm.get())) tobrinMove = walker;
    if (tobrinMove) tobrinMove->Initialize();
    auto& events = *engine::Require(gm.get(), "game manager").eventManager;
    events.OnRestartEvent.AddListener(this, &WaypointsControl::ClearRoute);
    events.OnStartNewGameEvent.AddListener(this, &WaypointsControl::ClearRoute);
    events.EndGameEvent.AddListener(this, &WaypointsControl::Clear);
    events.Reset.AddListener(this, &WaypointsControl::ClearRoute);
}

TobrinMoveControl* WaypointsControl::HeroWalker(GameManager* gm) {
    MainBoardControl* board = gm ? gm->mainBoard.get() : nullptr;
    if (!board) return nullptr;
    TobrinMoveControl* walker = board->tobrin ? board->tobrin->tobrinMove.get() : nullptr;
    // Without a hero on the board, the route control's own walker.
    if (!walker && board->targets) walker = board->targets->tobrinMove.get();
    return walker;
}

GameObject* WaypointsControl::AddPoint(Vector3 newPointPosition) {
    GameObject* point = engine::Instantiate(_pointTemplate, newPointPosition, container.get());
    AddPointToPath(point);
    return point;
}

void WaypointsControl::AddPointToPath(GameObject* point) {
    _pointsTransformList.emplace_back(point);
    // The centre of every camp cell; the world origin without a ground.
    if (GroundControl* ground = Ground(gm.get()))
        basePoint = ground->GetCampPositionList();
    else
        basePoint = {Vector3{}};
    FillPathPointsList();
    UpdatePath();
}

void WaypointsControl::DeletePoint(GameObject* point) {
    // An object that is not in the list erases nothing, but it is still destroyed and the route is
    // requested again.
    std::erase_if(_pointsTransformList, [point](const engine::Ref<GameObject>& p) { return p.get() == point; });
    UnMarkPoint(point);
    FillPathPointsList();
    UpdatePath();
}

void WaypointsControl::UnMarkPoint(GameObject* point) { engine::Destroy(point); }

void WaypointsControl::ReachedPoint(int oldPointIndex) {
    try {
        DestroyPoint(oldPointIndex);
        _pointsTransformList.erase(_pointsTransformList.begin() + oldPointIndex);
        FillPathPointsList();
        UpdatePath();
    } catch (const std::out_of_range&) {
        // No such point: the walker goes on along the legs it holds; nothing to report.
    } catch (const std::exception& e) {
        // Anything else is a fault; the walk still goes on along the legs it holds.
        engine::Debug::LogException(std::string("[WaypointsControl] ReachedPoint failed: ") + e.what());
    }
}

void WaypointsControl::DestroyPoint(int pointIndex) {
    if (pointIndex < 0) throw std::out_of_range("route point index");
    engine::Destroy(_pointsTransformList.at(static_cast<std::size_t>(pointIndex)).operator->());
}

void WaypointsControl::ReachedBase() { Clear(); }

void WaypointsControl::Clear() {
    _line->Clear();
    for (auto& p : _pointsTransformList)
        if (p) engine::Destroy(p.get());
    _pointsTransformList.clear();
    _pathPointsList.clear();
    // The panel shows a route point's cell; with the route gone it would stand over nothing.
    if (GroundControl* ground = Ground(gm.get()); ground && ground->pointInfo) ground->pointInfo->Hide();
}

void WaypointsControl::ClearRoute() {
    // The cells keep their selection until told: a day whose map stays (the first day has no
    // snapshot) would answer the next tap on them with a deselection. A lost battle has already
    // dropped the points, so every selected cell goes, not only the route's.
    Clear();
    if (GroundControl* ground = Ground(gm.get())) ground->DeselectAll();
    wp_path.reset();
    ++_routeGeneration;
    if (tobrinMove) tobrinMove->DropRoute();
    if (gm && gm->mainBoard && gm->mainBoard->pathCalculator) gm->mainBoard->pathCalculator->HidePanel();
}

void WaypointsControl::FillPathPointsList() {
    _pathPointsList.clear();
    // The hero goes first, so marker k sits at index k + 1 here. Two markers give three waypoints:
    // two legs and the way back. With no markers left, only the way back from the hero is
    // requested.
    _pathPointsList.push_back(tobrin);
    for (auto& p : _pointsTransformList) _pathPointsList.push_back(p);
}

void WaypointsControl::UpdatePath() {
    _pointsVector3 = UpdateVector3Array();
    std::vector<Vector3> bases = TransformToVector(basePoint);
    engine::Ref<WaypointsControl> self = this;
    const int generation = _routeGeneration;
    wp_path = std::make_shared<WaypointPath>(_pointsVector3, bases,
                                             [self, generation](const std::shared_ptr<WaypointPath>& p) {
                                                 if (self && self->_routeGeneration == generation)
                                                     self->OnPathCreate(p);
                                             });
    wp_path->StartMultiPath();
    if (gm && gm->mainBoard && gm->mainBoard->pathCalculator) gm->mainBoard->pathCalculator->ShowPanel();
}

void WaypointsControl::OnPathCreate(const std::shared_ptr<WaypointPath>& path) {
    // The callback runs for failed requests too; such a route is neither drawn nor given to the
    // walker.
    if (path->CompletedPaths() != static_cast<int>(path->GetPaths().size())) {
        engine::Debug::LogError(kPathFailedLog);
        return;
    }
    wp_path = path;
    DrawThePathLine(0, 0);
    engine::Require(tobrinMove.get(), "hero walker").StartMoveOnPath(path);
}

void WaypointsControl::DrawThePathLine(int currentPathIndex, int pointIndex) {
    try {
        if (!wp_path) throw engine::NullReference("no route request");
        _line->DrawThePaths(wp_path->GetPaths(), currentPathIndex, pointIndex);
    } catch (...) {
        // Stopping the error here lets OnPathCreate go on to start the walker even when the lines
        // could not be drawn. A call before the first request ends here too.
        engine::Debug::Log(kDrawFailedLog);
    }
}

Vector3 WaypointsControl::GetBasePoint() const { return basePoint.empty() ? Vector3{} : basePoint.back(); }

std::vector<Vector3> WaypointsControl::UpdateVector3Array() const {
    std::vector<Vector3> out;
    out.reserve(_pathPointsList.size());
    // Positions are read when the request is made, so the route starts where the hero stands at
    // that moment.
    for (auto& t : _pathPointsList) out.push_back(t->GetPosition());
    return out;
}

std::vector<Vector3> WaypointsControl::TransformToVector(const std::vector<Vector3>& transforms) {
    return std::vector<Vector3>(transforms.begin(), transforms.end());
}
