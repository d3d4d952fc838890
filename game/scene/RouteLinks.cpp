/*
 * Lets the route code reach the hero, board, clock, settings, sound and tutorial through the
 * GameManager without testing the links itself. Each function checks the links it follows and,
 * where one is absent, does nothing or returns a fallback. The fallbacks differ by question, so
 * callers cannot tell a missing link from a real answer, except where a null pointer comes back.
 */
#include "game/routes/RouteLinks.h"

#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/menus/TutorialControl.h"
#include "game/routes/PathCalculator.h"
#include "game/routes/TobrinMoveControl.h"
#include "game/routes/WaypointsControl.h"
#include "game/survival/ClockControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/TobrinControl.h"
#include "game/tuning/RemoteConfigManager.h"
#include "game/ui/SoundManager.h"
#include "game/world/GroundControl.h"

namespace {
MainBoardControl* Board(GameManager* gm) { return gm ? gm->mainBoard.get() : nullptr; }
}  // namespace

TobrinMoveControl* RouteLinks::HeroWalker(GameManager* gm) {
    auto* board = Board(gm);
    if (!board) return nullptr;
    TobrinMoveControl* walker = board->tobrin ? board->tobrin->tobrinMove.get() : nullptr;
    // Without a linked hero, the route control's own walker.
    if (!walker && board->targets) walker = board->targets->tobrinMove.get();
    return walker;
}

PathCalculator* RouteLinks::TripPanel(GameManager* gm) {
    auto* board = Board(gm);
    return board ? board->pathCalculator.get() : nullptr;
}

// Without a board or ground the list holds one zero vector, so a caller still has a camp position
// to head for. CheckOnBase answers false in the same situation.
std::vector<engine::Vector3> RouteLinks::CampPositions(GameManager* gm) {
    auto* board = Board(gm);
    std::vector<engine::Vector3> origin{engine::Vector3{}};
    if (!board) return origin;
    return board->ground ? board->ground->GetCampPositionList() : origin;
}

bool RouteLinks::CheckOnBase(GameManager* gm, engine::Vector3 position) {
    auto* board = Board(gm);
    if (!board) return false;
    return board->ground && board->ground->CheckOnBase(position);
}

// The clock's own value wins. Without a clock the configured day length is split into 24 hours, so
// a length of 240 gives 10 per hour.
float RouteLinks::OneHourSeconds(GameManager* gm) {
    auto* board = Board(gm);
    if (board && board->clock) return board->clock->GetOneHourTickCount();
    return RemoteConfigManager::GetDayLenght() / 24.0f;
}

// A missing settings object counts as every setting being on.
bool RouteLinks::Setting(GameManager* gm, SettingItemType type) {
    if (!gm || !gm->settings) return true;
    return gm->settings->GetBoolValue(type);
}

void RouteLinks::PlaySteps(GameManager* gm) {
    if (gm && gm->soundManager) gm->soundManager->PlaySteps();
}

void RouteLinks::StopSteps(GameManager* gm) {
    if (gm && gm->soundManager) gm->soundManager->StopSteps();
}

void RouteLinks::TutorialReturnToBase(GameManager* gm) {
    if (gm && gm->tutorial) gm->tutorial->ReturnToBase();
}

// Without a hero this is the configured start speed, not zero, so times worked out from it stay
// usable.
float RouteLinks::HeroSpeed(TobrinControl* hero) {
    return hero ? hero->GetSpeed() : static_cast<float>(RemoteConfigManager::GetTobrinStartSpeed());
}

void RouteLinks::SetOnPosition(TobrinControl* hero, engine::Vector3 position) {
    if (hero) hero->SetOnPosition(position);
}
void RouteLinks::DevelopThePoint(TobrinControl* hero) {
    if (hero) hero->DevelopThePoint();
}
void RouteLinks::UnLoadBackpack(TobrinControl* hero) {
    if (hero) hero->UnLoadBackpack();
}
void RouteLinks::SetOnBase(TobrinControl* hero, bool state) {
    if (hero) hero->SetOnBase(state);
}
