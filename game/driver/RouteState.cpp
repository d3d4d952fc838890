/*
 * Registers three state sections that read the route's components anew each time the state is
 * collected. The callbacks capture engine::Ref handles at registration and test them before use,
 * so a component that is absent gives empty or default values. Points in the world go through two
 * helpers, one for rounded coordinates and one for the cell in the active path finder's graph.
 */
#include "game/driver/RouteState.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/pathfinding/PathFinder.h"
#include "game/driver/StateReport.h"
#include "game/routes/PathCalculator.h"
#include "game/routes/PathInfoControl.h"
#include "game/routes/PathLine.h"
#include "game/routes/PathLineControl.h"
#include "game/routes/TobrinMoveControl.h"
#include "game/routes/WaypointsControl.h"

using nlohmann::ordered_json;

namespace {
// Widens to double before scaling, so the report shows a short decimal: 1.23456 becomes 1234.56,
// rounds to 1235 and comes out as 1.235.
double Round3(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

ordered_json Position(engine::Vector3 p) { return ordered_json::array({Round3(p.x), Round3(p.y)}); }

// Gives JSON null when no path finder is active, so a reader has to accept null in place of the
// [x, y] pair.
ordered_json Cell(engine::Vector3 p) {
    auto* finder = engine::PathFinder::Active();
    if (!finder) return nullptr;
    const engine::Vector3Int c = finder->graph.PointToCell(p);
    return ordered_json::array({c.x, c.y});
}
}  // namespace

void RegisterRouteState(WaypointsControl* routeControl, TobrinMoveControl* walkerControl, PathLineControl* linesControl,
                        PathCalculator* panelControl) {
    engine::Ref<WaypointsControl> route = routeControl;
    engine::Ref<TobrinMoveControl> walker = walkerControl;
    engine::Ref<PathLineControl> lines = linesControl;
    engine::Ref<PathCalculator> panel = panelControl;

    StateReport::Add("route", [route, walker] {
        ordered_json out;
        ordered_json markers = ordered_json::array();
        if (route) {
            for (auto& p : route->Points()) {
                // Empty entries are skipped, so an index in "markers" can be lower than the index
                // in Points().
                if (!p) continue;
                const engine::Vector3 at = p->GetPosition();
                markers.push_back({{"cell", Cell(at)}, {"position", Position(at)}});
            }
        }
        out["markers"] = markers;
        if (walker) {
            out["legs"] = walker->LegCount();
            out["leg"] = walker->CurrentPathIndex();
            out["point"] = walker->CurrentWaypoint();
            out["waiting"] = walker->onPause;
            out["walking"] = walker->CanMove();
            out["reachedEnd"] = walker->reachedEndOfPath;
            const engine::Vector3 at = walker->gameObject->GetPosition();
            out["hero"] = {{"cell", Cell(at)}, {"position", Position(at)}};
        } else {
            // Without a walker this is the one walker key written; "leg", "point", "hero" and the
            // others are absent, not null.
            out["legs"] = nullptr;
        }
        return out;
    });
    StateReport::Add("lines", [lines] {
        ordered_json out = ordered_json::array();
        if (!lines) return out;
        for (auto& leg : lines->DrawnLegs()) {
            ordered_json entry;
            // A leg without a line still gets an entry, with 0 points, so the entries match
            // DrawnLegs() one to one.
            entry["points"] = leg.line && leg.line->_line ? leg.line->_line->positionCount() : 0;
            entry["marker"] = leg.info && leg.info->text ? ordered_json(leg.info->text->text) : ordered_json(nullptr);
            out.push_back(entry);
        }
        return out;
    });
    StateReport::Add("tripPanel", [panel] {
        ordered_json out;
        out["shown"] = panel && panel->gameObject->activeSelf();
        out["text"] = panel && panel->_text ? panel->_text->text : "";
        out["hours"] = panel ? Round3(panel->CurPathLength()) : 0.0;
        return out;
    });
}
