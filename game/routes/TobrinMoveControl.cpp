/*
 * Moves the hero's object along the legs of a route, one tween per cell. StartMoveOnPath takes
 * over the slots and puts him on the first point; from then on Update compares his distance to the
 * current point and calls Step once he is near enough. Step either starts the next tween, pauses
 * at the end of a leg for the work there, or ends the way at base. The OnTobrinWorkStop event
 * lifts the pause through GetNextPointPath. Initialize has to run first, since it finds the hero
 * and subscribes to the events that start, stop and reset the walk.
 */
#include "game/routes/TobrinMoveControl.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/routes/WaypointPath.h"
#include "game/routes/WaypointsControl.h"
#include "game/survival/ClockControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/TobrinControl.h"
#include "game/tuning/RemoteConfigManager.h"
#include "game/ui/SoundManager.h"
#include "game/world/GroundControl.h"

using engine::Vector3;

namespace {
MainBoardControl* Board(GameManager* gm) { return gm ? gm->mainBoard.get() : nullptr; }

// Without a ground nothing counts as the base.
bool OnBase(GameManager* gm, Vector3 position) {
    auto* board = Board(gm);
    return board && board->ground && board->ground->CheckOnBase(position);
}

// The start speed when the walker has no hero.
float HeroSpeed(TobrinControl* hero) {
    // With the start speed on both sides of the ratio, a cell takes exactly one game hour.
    return hero ? hero->GetSpeed() : static_cast<float>(RemoteConfigManager::GetTobrinStartSpeed());
}

// The clock's hour; the tuned day length / 24 without a clock.
float OneHourSeconds(GameManager* gm) {
    auto* board = Board(gm);
    if (board && board->clock) return board->clock->GetOneHourTickCount();
    // The float divisor keeps the fraction: a day length of 60 gives 2.5 seconds per hour.
    return RemoteConfigManager::GetDayLenght() / 24.0f;
}

void PlaySteps(GameManager* gm) {
    if (gm && gm->soundManager) gm->soundManager->PlaySteps();
}

void StopSteps(GameManager* gm) {
    if (gm && gm->soundManager) gm->soundManager->StopSteps();
}
}  // namespace

void TobrinMoveControl::Initialize() {
    SetGameManagerLink();
    currentPathIndex = 0;
    currentWaypoint = 0;
    reachedEndOfPath = false;
    onPause = false;
    canMove = false;
    _tobrin = GetComponent<TobrinControl>();
    auto& events = *engine::Require(gm.get(), "game manager").eventManager;
    events.OnPlay.AddListener(this, &TobrinMoveControl::StartMove);
    events.OnStop.AddListener(this, &TobrinMoveControl::StopMove);
    events.OnTobrinWorkStop.AddListener(this, &TobrinMoveControl::GetNextPointPath);
    events.OnStartNewGameEvent.AddListener(this, &TobrinMoveControl::Reset);
}

void TobrinMoveControl::StartMove() { canMove = true; }
void TobrinMoveControl::StopMove() { canMove = false; }

// Keeps the legs held, unlike DropRoute; canMove is what holds Update back until the next OnPlay.
void TobrinMoveControl::Reset() {
    canMove = false;
    onPause = false;
    currentPathIndex = 0;
    currentWaypoint = 0;
}

// Leaves canMove alone, so a running game stays running: Update idles because _curPath is empty,
// and a new route is walked without another OnPlay.
void TobrinMoveControl::DropRoute() {
    _paths.clear();
    _curPath.reset();
    currentPathIndex = 0;
    currentWaypoint = 0;
    onPause = false;
    reachedEndOfPath = false;
}

void TobrinMoveControl::StartMoveOnPath(const std::shared_ptr<WaypointPath>& p) {
    currentPathIndex = 0;
    reachedEndOfPath = false;
    if (!p || p->error || p->GetPaths().empty()) return;
    // Copies the list but shares the paths, so he can go on along these legs after the route
    // control has replaced its own request.
    _paths = p->GetPaths();
    currentWaypoint = 0;
    _curPath = _paths.front();
    if (_curPath->vectorPath.empty()) return;
    const Vector3 first = _curPath->vectorPath.front();
    // The step under way must not carry him on from where the new route starts: he would work
    // there from the next cell, or wait for ever to come within reach of its first point.
    engine::Tweens::Kill(gameObject);
    if (_tobrin)
        _tobrin->SetOnPosition(first);
    else
        gameObject->SetPosition(first);
}

// The distance must be strictly below the limit: with the default 0.5, he steps at 0.49 but not at
// 0.5. The next tween may thus start a little before the point itself is reached.
void TobrinMoveControl::Update() {
    if (!canMove || !_curPath || _paths.empty() || reachedEndOfPath || onPause) return;
    const auto& points = _curPath->vectorPath;
    // Covers a leg without points, which StartMoveOnPath may leave as the current one; Step
    // indexes the points without checking again.
    if (currentWaypoint < 0 || currentWaypoint >= static_cast<int>(points.size())) return;
    if (Vector3::Distance(gameObject->GetPosition(), points[currentWaypoint]) >= nextWaypointDistance) return;
    Step();
}

// Relies on the checks in Update for a valid _curPath and index. On a leg of three points the
// first two calls move the index to 1 and 2; the third finds no further point and ends the leg.
void TobrinMoveControl::Step() {
    const auto& points = _curPath->vectorPath;
    if (currentWaypoint + 1 < static_cast<int>(points.size())) {
        ++currentWaypoint;
        // The duration is worked out anew for each cell, so a change of speed takes effect from
        // the next cell on. Linear easing keeps him from slowing down at every cell border.
        engine::Tweens::Move(gameObject, points[currentWaypoint], GetSecondsForOneTile()).SetEase(engine::Ease::Linear);
        if (OnBase(gm.get(), gameObject->GetPosition()) && !(gm && gm->isFirstRun) && _tobrin)
            _tobrin->UnLoadBackpack();
        // Slot 0, not currentPathIndex: once a finished point is removed, the route control
        // requests the rest from the hero's position, so the leg being walked comes first there.
        theWay->DrawThePathLine(0, currentWaypoint);
        PlaySteps(gm.get());
        return;
    }
    // The last slot is the way back. With two route points there are three slots: 0 and 1 end in
    // work, 2 ends at base.
    if (currentPathIndex + 1 < static_cast<int>(_paths.size())) {
        currentWaypoint = 0;
        // Set before the work starts: if the work ended within the call, GetNextPointPath would
        // clear the flag, and setting it afterwards would leave him waiting.
        onPause = true;
        if (_tobrin) _tobrin->DevelopThePoint();
        theWay->DrawThePathLine(1, 0);
    } else {
        // Keeps Update idle at base until StartMoveOnPath or DropRoute clears it.
        reachedEndOfPath = true;
        if (_tobrin) _tobrin->UnLoadBackpack();
        theWay->ReachedBase();
        if (_tobrin) _tobrin->SetOnBase(true);
        // The callback is tested because calling an empty std::function throws.
        if (gm && gm->isFirstRun && returnedToBase) returnedToBase();
    }
    StopSteps(gm.get());
}

void TobrinMoveControl::GetNextPointPath() {
    try {
        // Removes the finished marker and requests the remaining route. When that request
        // succeeds, StartMoveOnPath sets the index back to 0; until then the old legs carry him
        // on.
        theWay->ReachedPoint(currentPathIndex);
        currentPathIndex += 1;
        // at() throws before anything is assigned, so without a next leg _curPath, the waypoint
        // and the pause stay as they were.
        _curPath = _paths.at(static_cast<std::size_t>(currentPathIndex));
        currentWaypoint = 0;
        onPause = false;
    } catch (const std::out_of_range&) {
        // No such leg: the walker keeps what it has.
    } catch (const std::exception& e) {
        // Anything else is a fault; the walker still keeps what it has.
        engine::Debug::LogException(std::string("[TobrinMoveControl] GetNextPointPath failed: ") + e.what());
    }
}

// With one decimal, 0.25 becomes 2.5, rounds to 2 and gives 0.2, while 0.75 becomes 7.5, rounds to
// 8 and gives 0.8.
float TobrinMoveControl::RoundHalfEven(float value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // nearbyint rounds in the current mode, to nearest with ties to even by default.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * scale) / scale);
}

// Start speed 4 and speed 3 give 1.333, rounded to 1.3 hours. The negated comparisons also catch
// NaN, which a plain <= 0 would let through.
float TobrinMoveControl::HoursForOneTile(float startSpeed, float speed) {
    // A speed that is not positive would make a cell take forever: count it as one hour.
    if (!(speed > 0) || !(startSpeed > 0)) return 1.0f;
    const float hours = startSpeed / speed;
    return RoundHalfEven(hours, 1);
}

// Rounds once, after the multiplication: 4 / 3 * 2.5 is 3.333 and gives 3.3 seconds, whereas the
// rounded 1.3 hours times 2.5 would be 3.25.
float TobrinMoveControl::SecondsForOneTile(float startSpeed, float speed, float hourSeconds) {
    if (!(speed > 0) || !(startSpeed > 0)) return RoundHalfEven(hourSeconds, 1);
    const float seconds = startSpeed / speed * hourSeconds;
    return RoundHalfEven(seconds, 1);
}

float TobrinMoveControl::GetHoursForOneTile() {
    return HoursForOneTile(static_cast<float>(RemoteConfigManager::GetTobrinStartSpeed()), HeroSpeed(_tobrin.get()));
}

float TobrinMoveControl::GetSecondsForOneTile() {
    return SecondsForOneTile(static_cast<float>(RemoteConfigManager::GetTobrinStartSpeed()), HeroSpeed(_tobrin.get()),
                             OneHourSeconds(gm.get()));
}
