#pragma once
// Walks the hero along the legs of the latest successful route request while the game runs:
// one linear move tween per cell, its length following the hero's speed and the length of a game
// hour. At the end of a leg it waits while the hero works at the route point; when a step starts
// on a camp or fire cell (outside the tutorial) the hero unloads his backpack; at the end of the
// way back he unloads, the route is cleared and the hero is marked at base. Sits on the hero's
// object (TobrinControl::tobrinMove); the route control initialises it and hands it requests.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/pathfinding/ABPath.h"
#include "game/core/GameComponent.h"

class TobrinControl;
class WaypointsControl;
class WaypointPath;

class TobrinMoveControl : public GameComponent {
public:
    bool reachedEndOfPath = false;
    // Waiting for the work at a route point to end.
    bool onPause = false;
    // The route control (a scene link).
    engine::Ref<WaypointsControl> theWay;
    // Called when the hero is back at base in the tutorial; the tutorial's builder sets it.
    std::function<void()> returnedToBase;

    void Initialize();
    void StartMove();
    void StopMove();
    void Reset();
    // Lets go of the legs held: nothing is walked until the next route is handed over.
    void DropRoute();
    void StartMoveOnPath(const std::shared_ptr<WaypointPath>& p);
    void GetNextPointPath();
    float GetSecondsForOneTile();
    float GetHoursForOneTile();
    void Update() override;

    // The time rules for a start speed s, a hero speed v and an hour of h real seconds: s / v
    // and s / v * h in single precision, rounded to one decimal with ties to even.
    static float HoursForOneTile(float startSpeed, float speed);
    static float SecondsForOneTile(float startSpeed, float speed, float hourSeconds);
    // Widened to double, rounded to that many decimals with ties to even, narrowed back.
    static float RoundHalfEven(float value, int decimals);

    // How near a point the hero must come before the next step starts, in world units; a scene
    // value, so that it can stay inside the map's cells.
    void SetNextWaypointDistance(float distance) { nextWaypointDistance = distance; }
    float NextWaypointDistance() const { return nextWaypointDistance; }

    // For the driver and tests.
    int CurrentPathIndex() const { return currentPathIndex; }
    int CurrentWaypoint() const { return currentWaypoint; }
    bool CanMove() const { return canMove; }
    std::size_t LegCount() const { return _paths.size(); }
    const std::vector<std::shared_ptr<engine::ABPath>>& Legs() const { return _paths; }

private:
    void Step();

    engine::Ref<TobrinControl> _tobrin;
    std::vector<std::shared_ptr<engine::ABPath>> _paths;
    std::shared_ptr<engine::ABPath> _curPath;
    int currentPathIndex = 0;
    bool canMove = false;
    float nextWaypointDistance = 0.5f;
    int currentWaypoint = 0;
};
