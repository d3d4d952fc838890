#pragma once
// The route parts' calls into the parts around them: the hero, the ground, the clock, the trip
// panel, the settings, the sound and the tutorial, in one place. A missing part does what the
// game would do with nothing behind it (the origin as the only base, not on the base, no sound,
// the start speed), so the route parts also run on their own in tests and tools. Declared here
// and defined in game/scene, which knows every part, so the routes never include the folders
// built on them.
#include <vector>

#include "engine/core/Math.h"
#include "game/core/SettingItem.h"

class GameManager;
class TobrinControl;
class TobrinMoveControl;
class PathCalculator;

class RouteLinks {
public:
    // gm->mainBoard->tobrin->tobrinMove (the route control's walker without a hero), or nullptr.
    static TobrinMoveControl* HeroWalker(GameManager* gm);
    // gm->mainBoard->pathCalculator, or nullptr.
    static PathCalculator* TripPanel(GameManager* gm);
    // The base targets: the centre of every camp cell, then the world origin.
    static std::vector<engine::Vector3> CampPositions(GameManager* gm);
    static bool CheckOnBase(GameManager* gm, engine::Vector3 position);
    // Real seconds of one game hour (the clock's; the tuned day length / 24 without a clock).
    static float OneHourSeconds(GameManager* gm);
    // A setting switch; on when the game has no settings part.
    static bool Setting(GameManager* gm, SettingItemType type);
    static void PlaySteps(GameManager* gm);
    static void StopSteps(GameManager* gm);
    static void TutorialReturnToBase(GameManager* gm);

    // The hero's side of the walk.
    static float HeroSpeed(TobrinControl* hero);
    static void SetOnPosition(TobrinControl* hero, engine::Vector3 position);
    static void DevelopThePoint(TobrinControl* hero);
    static void UnLoadBackpack(TobrinControl* hero);
    static void SetOnBase(TobrinControl* hero, bool state);
};
