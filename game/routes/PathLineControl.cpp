/*
 * Redraws the route from scratch: a drawing first destroys the previous lines and markers, then
 * makes a line for each leg and a marker for each leg with cells left to walk. The cell counts add
 * up to a total that goes, as rounded hours, to the trip panel. Hours per cell come from the
 * hero's walker, or are 1 without one.
 */
#include "game/routes/PathLineControl.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/routes/PathCalculator.h"
#include "game/routes/PathInfoControl.h"
#include "game/routes/PathLine.h"
#include "game/routes/TobrinMoveControl.h"
#include "game/routes/WaypointsControl.h"
#include "game/survival/MainBoardControl.h"

using engine::Vector3;

void PathLineControl::Initialize() {
    SetGameManagerLink();
    engine::Require(gm.get(), "game manager").eventManager->OnNight.AddListener(this, &PathLineControl::Clear);
    Clear();
}

void PathLineControl::Clear() {
    for (auto& child : gameObject->children()) engine::Destroy(child.get());
    _drawn.clear();
}

float PathLineControl::RoundHours(float hours) {
    return static_cast<float>(std::nearbyint(static_cast<double>(hours) * 100.0) / 100.0);
}

float PathLineControl::HoursPerCell() const {
    TobrinMoveControl* walker = gm ? WaypointsControl::HeroWalker(gm.get()) : nullptr;
    return walker ? walker->GetHoursForOneTile() : 1.0f;
}

void PathLineControl::DrawThePaths(const std::vector<std::shared_ptr<engine::ABPath>>& paths, int startPath,
                                   int pointIndex) {
    Clear();
    int sum = 0;
    for (int k = std::max(startPath, 0); k < static_cast<int>(paths.size()); ++k) {
        // Only the leg at startPath begins at pointIndex. A negative startPath matches no k, so
        // every leg then starts at its first point.
        const bool first = k == startPath;
        const engine::ABPath& slot = engine::Require(paths[static_cast<std::size_t>(k)].get(), "route slot");
        const int start = first ? pointIndex : 0;

        engine::GameObject* lineObject = engine::Instantiate(_lineTemplate, Vector3{}, gameObject);
        PathLine* line = lineObject->GetComponent<PathLine>();
        _drawn.push_back({line, nullptr});
        engine::Require(line, "line template").DrawPath(slot, start);

        const int n = static_cast<int>(slot.vectorPath.size());
        // Five points from index 1 leave 3 cells, with the marker at index 2. From the last point
        // there are 0 cells and no marker. An empty slot with start 0 gives index -1 and throws.
        const int cells = n - 1 - start;
        const int markerIndex = std::min(n - 1, start + 1);
        if (markerIndex < 0) throw std::out_of_range("route slot has no points");
        const Vector3 markerPoint = slot.vectorPath[static_cast<std::size_t>(markerIndex)];
        if (cells != 0) {
            ShowPathInfo(markerPoint, cells);
            _drawn.back().info = _lastInfo;
        }
        sum += cells;
    }
    // Rounded once, from the cell sum, so it can differ from the markers added up: at a third of
    // an hour per cell, two one-cell legs show 0.33 each but total 0.67.
    const float total = RoundHours(HoursPerCell() * static_cast<float>(sum));
    if (gm && gm->mainBoard && gm->mainBoard->pathCalculator) gm->mainBoard->pathCalculator->SetDuration(total);
}

void PathLineControl::ShowPathInfo(Vector3 position, int lenght) {
    engine::GameObject* infoObject = engine::Instantiate(_pathInfoTemplate, position, gameObject);
    PathInfoControl* info = infoObject->GetComponent<PathInfoControl>();
    _lastInfo = info;
    engine::Require(info, "marker template").Show(RoundHours(HoursPerCell() * static_cast<float>(lenght)));
}
