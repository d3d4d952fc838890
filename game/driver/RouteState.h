#pragma once
// The route's sections of the headless driver's state: "route" (the markers in order with their
// cells, the walker's leg and point, whether he waits at a point), "lines" (per drawn leg: its
// point count and its marker's text) and "tripPanel" (shown, text).
class WaypointsControl;
class TobrinMoveControl;
class PathLineControl;
class PathCalculator;

void RegisterRouteState(WaypointsControl* route, TobrinMoveControl* walker, PathLineControl* lines,
                        PathCalculator* panel);
