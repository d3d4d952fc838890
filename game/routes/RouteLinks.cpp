/*
 * Forwards calls from the route code to the other parts of the game, with a fallback where a part
 * is absent. Most lookups start at the main board, found through the game manager, so a null
 * manager and a missing board end in the same fallback. The hero calls take the hero directly
 * instead, and the settings, sound and tutorial hang on the manager itself.
 */
#include "game/routes/RouteLinks.h"

#include "game/core/GameSettings.h"
#include "game/routes/PathCalculator.h"
#include "game/routes/TobrinMoveControl.h"
#include "game/routes/WaypointsControl.h"
#include "game/survival/BoardLinks.h"
#include "game/survival/ClockControl.h"
#include "game/survival/MainBoardControl.h"

namespace {
// Lets the callers test a single pointer for both a missing manager and a missing board.
MainBoardControl* Board(GameManager* gm) { return gm ? gm->mainBoard.get() : nullptr; }
}  // namespace

TobrinMoveControl* RouteLinks::HeroWalker(GameManager* gm) {
    auto* board = Board(gm);
    if (!board) return nullptr;
    TobrinMoveControl* walker =
        FEN_TRY_OR(board->tobrin.get(), tobrinMove.get(), static_cast<TobrinMoveControl*>(nullptr));
    // Without a linked hero, the route control's own walker.
    if (!walker && board->targets) walker = board->targets->tobrinMove.get();
    return walker;
}

PathCalculator* RouteLinks::TripPanel(GameManager* gm) {
    auto* board = Board(gm);
    return board ? board->pathCalculator.get() : nullptr;
}

std::vector<engine::Vector3> RouteLinks::CampPositions(GameManager* gm) {
    auto* board = Board(gm);
    // The fallback is a list with the origin in it, not an empty list, so a caller still has one
    // base to aim for.
    std::vector<engine::Vector3> origin{engine::Vector3{}};
    if (!board) return origin;
    return FEN_TRY_OR(board->ground.get(), GetCampPositionList(), origin);
}

bool RouteLinks::CheckOnBase(GameManager* gm, engine::Vector3 position) {
    auto* board = Board(gm);
    if (!board) return false;
    return FEN_TRY_OR(board->ground.get(), CheckOnBase(position), false);
}

float RouteLinks::OneHourSeconds(GameManager* gm) {
    auto* board = Board(gm);
    // The running clock takes precedence over the tuned value. Without it, a day length of 240
    // makes an hour of 10.
    if (board && board->clock) return board->clock->GetOneHourTickCount();
    return RemoteConfigManager::GetDayLenght() / 24.0f;
}

bool RouteLinks::Setting(GameManager* gm, SettingItemType type) {
    // With no settings to ask, every switch counts as on, so lines and markers are still drawn.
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
    if (gm) FEN_TRY(gm->tutorial.get(), ReturnToBase());
}

float RouteLinks::HeroSpeed(TobrinControl* hero) {
    // Falling back to the start speed makes the ratio of start speed to hero speed 1, so a cell
    // then takes one hour.
    return FEN_TRY_OR(hero, GetSpeed(), static_cast<float>(RemoteConfigManager::GetTobrinStartSpeed()));
}

void RouteLinks::SetOnPosition(TobrinControl* hero, engine::Vector3 position) { FEN_TRY(hero, SetOnPosition(position)); }
void RouteLinks::DevelopThePoint(TobrinControl* hero) { FEN_TRY(hero, DevelopThePoint()); }
void RouteLinks::UnLoadBackpack(TobrinControl* hero) { FEN_TRY(hero, UnLoadBackpack()); }
void RouteLinks::SetOnBase(TobrinControl* hero, bool state) { FEN_TRY(hero, SetOnBase(state)); }
