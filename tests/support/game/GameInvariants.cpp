/*
 * Check() works on one snapshot per call: ReadStored refreshes the stored values in _now,
 * ScanCells the tiles and their states, and then nine checks run in turn until one returns a
 * fault. After the checks it copies the clock text, open panels, levels, wood, backpack and hero
 * position into fields that the next call reads as the previous frame. ReadStored has to run
 * before ScanCells, because it notices a changed map by comparing with _mapVersion, which
 * ScanCells then overwrites. WatchEveryFrame runs all this from a scene hook and keeps the first
 * fault with its frame number.
 */
#include "support/game/GameInvariants.h"

#include <set>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tilemap/HexGeometry.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/driver/HeadlessDriver.h"
#include "game/routes/PathLineControl.h"
#include "game/routes/TobrinMoveControl.h"
#include "game/routes/WaypointsControl.h"
#include "game/survival/CampControl.h"
#include "game/survival/CampInfoControl.h"
#include "game/survival/ClockControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/MealControl.h"
#include "game/survival/MessageControl.h"
#include "game/survival/TobrinControl.h"
#include "game/survival/WoodControl.h"
#include "game/tuning/RemoteConfigManager.h"
#include "game/wildlife/AnimalControl.h"
#include "game/wildlife/AnimalSpawnControl.h"
#include "game/world/GroundControl.h"
#include "game/world/TileControl.h"

using engine::Vector3;
using engine::Vector3Int;

namespace {
// Centre of the camp: InCamp and CheckCamp measure distances from here, and CheckCamp wants the
// Bonfire tile on it.
constexpr Vector3Int kFire{0, 0, 0};

std::string CellText(Vector3Int c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

// An unset label reads as "", so a missing clock text compares as unchanged from frame to frame.
std::string Text(const engine::Ref<engine::ui::Text>& t) { return t ? t->text : std::string(); }

// Null counts as closed, so checks that depend on a panel pass quietly while that panel has not
// been found.
bool Open(const engine::Component* c) { return c && c->gameObject && c->gameObject->activeInHierarchy(); }

// Gives null both for a cell without an object and for an object without a TileControl, so callers
// test the result.
TileControl* TileAt(const GroundControl& ground, Vector3Int cell) {
    engine::GameObject* obj = ground._ground->GetInstantiatedObject(cell);
    return obj ? obj->GetComponent<TileControl>() : nullptr;
}

// Runs the checks in order and keeps the first that fails.
template <class... Checks>
std::string First(Checks&&... checks) {
    // The comma fold runs left to right and stops calling checks once fault is filled: results "",
    // "x", "y" return "x" and the third check never runs. Checks that keep state, such as
    // CheckWalking and CheckNoRoute, therefore do not advance on a frame where an earlier one
    // failed.
    std::string fault;
    ((fault.empty() ? (void)(fault = checks()) : (void)0), ...);
    return fault;
}
}  // namespace

std::shared_ptr<GameInvariants> GameInvariants::WatchEveryFrame(HeadlessDriver& driver) {
    auto watch = std::make_shared<GameInvariants>(driver);
    // The hook holds its own shared_ptr, so the watcher lives as long as the hook even if the
    // caller drops the result. The watcher keeps only a reference to the driver, which must
    // outlive it.
    driver.scene().AddHook(engine::Scene::Phase::Render, [watch] {
        // After the first fault nothing is checked again, so later faults that follow from it
        // cannot replace it.
        if (!watch->_firstFault.empty()) return;
        std::string fault = watch->Check();
        if (!fault.empty())
            watch->_firstFault = "frame " + std::to_string(watch->_driver.scene().time.frameCount) + ": " + fault;
    });
    return watch;
}

// Both callbacks hold a plain this, so this object must stay alive for as long as the game can
// call them. The game manager must already exist.
void GameInvariants::ExpectNoRouteAfterResets() {
    GameManager& gm = *_driver.gm();
    gm.eventManager->OnStartNewGameEvent.AddListener([this] { ExpectNoRoute(); });
    // The capture copies the present callback before the assignment replaces it; the wrapper can
    // then run the real load first and arm the check afterwards.
    gm.links.loadPreviousDay = [this, load = gm.links.loadPreviousDay] {
        if (load) load();
        ExpectNoRoute();
    };
}

// Uses _now.level, so ReadStored must have run before. The edge belongs to the camp: at level 2,
// distances 0, 1 and 2 are inside and 3 is outside.
bool GameInvariants::InCamp(Vector3 point) const {
    MainBoardControl& board = *_driver.gm()->mainBoard;
    return engine::hex::Distance(board.ground->_ground->WorldToCell(point), kFire) <= _now.level;
}

void GameInvariants::ScanCells() {
    const GroundControl& ground = *_driver.gm()->mainBoard->ground;
    // The tile objects change only with the map's tiles; their states change at any time.
    if (ground._ground->version() != _mapVersion) {
        // The member starts at the largest 64-bit value, so the first call collects the tiles. The
        // raw pointers in _tiles are then reused until the version moves, which rests on tile
        // objects being replaced only together with a version step.
        _mapVersion = ground._ground->version();
        _tiles.clear();
        ground._ground->ForEachTile([&](Vector3Int cell, const engine::TileRef&) {
            if (TileControl* tile = TileAt(ground, cell)) _tiles.emplace_back(cell, tile);
        });
        // The cached camp verdict was reached on the old tiles.
        _campFault.reset();
    }
    _inWork.clear();
    _selected.clear();
    for (const auto& [cell, tile] : _tiles) {
        if (tile->state == MyTileState::InProcess) _inWork.push_back(cell);
        if (tile->state == MyTileState::Selected) _selected.push_back(cell);
    }
}

// Between reads _now keeps its old values, at most 29 frames old, so a fault in them may be
// reported that much late.
void GameInvariants::ReadStored() {
    MainBoardControl& board = *_driver.gm()->mainBoard;
    // Each read asks the store: the values are read when they can matter, and twice a second.
    const bool periodic = _driver.scene().time.frameCount % 30 == 0;
    // _campPanelOpen is still the previous frame's value, so a purchase that also closes the panel
    // gets its levels read in the same frame.
    const bool shop = _campPanelOpen || Open(_campPanel.get());
    // A higher fire changes the camp's tiles. Without a fresh level in that same frame, CheckCamp
    // would hold the new tiles against the old level.
    if (!_seen || periodic || shop || _driver.gm()->mainBoard->ground->_ground->version() != _mapVersion) {
        _now.level = board.camp->GetLevel();
        _now.axe = board.tobrin->GetAxeLevel();
    }
    if (!_seen || periodic || board.clock->IsNight() || Open(_messages.get()))
        _now.starving = board.meal->StarveHoursAmount();
    // These two are only tested for being negative, so the periodic read is enough.
    if (!_seen || periodic) {
        _now.freePoints = board.tobrin->GetFreeSkillPoints();
        _now.day = board.GetCurrentDay();
    }
}

std::string GameInvariants::Check() {
    GameManager* gm = _driver.gm();
    if (!gm || !gm->mainBoard || !gm->mainBoard->gm) return "";  // the board is not started yet
    MainBoardControl& board = *gm->mainBoard;
    if (!_messages) _messages = _driver.scene().FindComponent<MessageControl>();
    if (!_campPanel) _campPanel = _driver.scene().FindComponent<CampInfoControl>();
    ReadStored();
    ScanCells();
    // The checks compare _now and the live game with the fields saved below, which still describe
    // the previous frame here.
    std::string fault = First([&] { return CheckCounts(); }, [&] { return CheckStanding(); },
                              [&] { return CheckCamp(); }, [&] { return CheckWork(); }, [&] { return CheckWalking(); },
                              [&] { return CheckNight(); }, [&] { return CheckClockUnderMessages(); },
                              [&] { return CheckPurchases(); }, [&] { return CheckNoRoute(); });
    // Saving must stay after the checks; done earlier, they would compare this frame with itself
    // and see no change.
    _seen = true;
    _clock = Text(board.clock->hours);
    _messageOpen = Open(_messages.get());
    _campPanelOpen = Open(_campPanel.get());
    _level = _now.level;
    _axe = _now.axe;
    _settledWood = board.wood->SettledQuantity();
    _backpack = board.tobrin->GetBackpack();
    _hero = board.tobrin->gameObject->GetPosition();
    return fault;
}

std::string GameInvariants::CheckCounts() {
    MainBoardControl& board = *_driver.gm()->mainBoard;
    const std::pair<const char*, int> counts[] = {{"wood", board.wood->Quantity},
                                                  {"food", board.meal->Quantity},
                                                  {"starving hours", _now.starving},
                                                  {"free skill points", _now.freePoints},
                                                  {"day", _now.day}};
    for (const auto& [name, value] : counts)
        if (value < 0) return std::string(name) + " is " + std::to_string(value);
    return "";
}

std::string GameInvariants::CheckStanding() {
    MainBoardControl& board = *_driver.gm()->mainBoard;
    const GroundControl& ground = *board.ground;
    const Vector3Int hero = ground._ground->WorldToCell(board.tobrin->gameObject->GetPosition());
    if (!ground.IsWalkable(hero)) return "the hero stands on " + CellText(hero) + ", where no one can walk";
    if (!ground._animals) return "";
    for (const auto& child : ground._animals->gameObject->children()) {
        // An animal on its way out can still be listed among the children; where it stands no
        // longer matters.
        if (!child->IsAlive() || child->IsDestroyQueued()) continue;
        auto* animal = child->GetComponent<AnimalControl>();
        if (!animal) continue;
        const Vector3Int at = ground._ground->WorldToCell(child->GetPosition());
        if (!ground.IsWalkable(at))
            return "a " + UnitTypeName(animal->type) + " stands on " + CellText(at) + ", where no one can walk";
    }
    return "";
}

std::string GameInvariants::CheckCamp() {
    // The verdict is reused while level and map stay the same. An empty optional means not checked
    // yet, while a stored "" means checked and whole.
    if (_campFault && _campLevel == _now.level) return *_campFault;
    const GroundControl& ground = *_driver.gm()->mainBoard->ground;
    const int level = _now.level;
    _campLevel = level;
    _campFault = [&]() -> std::string {
        const auto area = GroundControl::GetNeighbours(kFire, level);
        for (const Vector3Int& cell : area) {
            TileControl* tile = TileAt(ground, cell);
            const MyTileType want = cell == kFire ? MyTileType::Bonfire : MyTileType::Camp;
            if (!tile || tile->type != want)
                return "the camp of fire level " + std::to_string(level) + " has a hole at " + CellText(cell);
        }
        // With no hole and nothing beyond the radius, the count still has to match: an area of 7
        // cells needs exactly 7 camp or bonfire tiles among those scanned.
        std::size_t camp = 0;
        for (const auto& [cell, tile] : _tiles) {
            if (tile->type != MyTileType::Camp && tile->type != MyTileType::Bonfire) continue;
            ++camp;
            if (engine::hex::Distance(cell, kFire) > level)
                return "the camp of fire level " + std::to_string(level) + " reaches " + CellText(cell);
        }
        if (camp != area.size())
            return "the camp of fire level " + std::to_string(level) + " has " + std::to_string(camp) + " cells";
        return "";
    }();
    return *_campFault;
}

std::string GameInvariants::CheckWork() {
    MainBoardControl& board = *_driver.gm()->mainBoard;
    const GroundControl& ground = *board.ground;
    const auto& inWork = _inWork;
    const bool working = board.tobrin->IsAtWork();
    const Vector3Int hero = ground._ground->WorldToCell(board.tobrin->gameObject->GetPosition());
    // The order matters: once the empty and the double case have returned, the last test can read
    // inWork[0].
    if (inWork.size() > 1) return "two cells are in work: " + CellText(inWork[0]) + " and " + CellText(inWork[1]);
    if (!working && !inWork.empty()) return CellText(inWork[0]) + " is in work while the hero does not work";
    if (working && inWork.empty()) return "the hero works, but no cell is in work";
    if (working && inWork[0] != hero)
        return "the hero works " + CellText(inWork[0]) + " while he stands on " + CellText(hero);
    return "";
}

std::string GameInvariants::CheckWalking() {
    MainBoardControl& board = *_driver.gm()->mainBoard;
    TobrinMoveControl* walker = board.tobrin->tobrinMove.get();
    const Vector3 hero = board.tobrin->gameObject->GetPosition();
    const bool walking = walker && walker->CanMove() && walker->LegCount() != 0 && !walker->onPause &&
                         !walker->reachedEndOfPath && _driver.scene().time.timeScale > 0;
    // Any frame that moves, pauses or has no route sets the count back to 0. With 1 second for a
    // tile the limit below is 2 * 60 * 1 + 30 = 150, so the 151st still frame is the fault.
    _stillFrames = walking && _seen && hero == _hero ? _stillFrames + 1 : 0;
    // A step takes one cell's time; two of them without a move is a walk that does not go on.
    if (_stillFrames > 2 * 60 * walker->GetSecondsForOneTile() + 30)
        return "the hero stands still on " + CellText(board.ground->_ground->WorldToCell(hero)) +
               " on a route he walks";
    return "";
}

std::string GameInvariants::CheckNight() {
    MainBoardControl& board = *_driver.gm()->mainBoard;
    // A reason is kept until the clock text changes, because the message may open some frames
    // after the wood ran out or the hero stood outside.
    if (Text(board.clock->hours) != _clock) _nightReason = false;
    // Starving past the limit, as the night's check counts it.
    const bool starved = _now.starving > RemoteConfigManager::GetStarveHoursAmount();
    if (!InCamp(board.tobrin->gameObject->GetPosition()) || board.wood->Quantity == 0 || starved) _nightReason = true;
    MessageControl* messages = _messages.get();
    // Judged only on the frame the message opens, against every reason gathered since the clock
    // last moved.
    if (_seen && !_messageOpen && Open(messages) && Text(messages->message) == MainBoardControl::LostNightMessage &&
        !_nightReason) {
        std::ostringstream why;
        why << "the night was lost with the hero in the camp, " << board.wood->Quantity << " wood and " << _now.starving
            << " hours of starving";
        return why.str();
    }
    return "";
}

std::string GameInvariants::CheckClockUnderMessages() {
    MainBoardControl& board = *_driver.gm()->mainBoard;
    MessageControl* messages = _messages.get();
    const std::string now = Text(board.clock->hours);
    // The message must have been open on the previous frame too, so a clock step in the very frame
    // that opens it is allowed.
    if (_seen && _messageOpen && Open(messages) && now != _clock)
        return "the clock went from " + _clock + " to " + now + " under the message '" + Text(messages->message) + "'";
    return "";
}

std::string GameInvariants::CheckPurchases() {
    MainBoardControl& board = *_driver.gm()->mainBoard;
    // Without the panel open on the previous frame a rise in level is not taken for a purchase.
    if (!_seen || !_campPanelOpen) return "";
    const int levels = _now.level - _level, axes = _now.axe - _axe;
    if (levels <= 0 && axes <= 0) return "";
    // An hour's burn or an unloading in the same frame changes the wood as well.
    if (Text(board.clock->hours) != _clock || board.tobrin->GetBackpack() < _backpack) return "";
    // Each difference is cut at 0, so a drop in one cannot lower the price of the other. At prices
    // of 10 and 20, one fire level and one axe cost 30, and settled wood going from 50 to 20
    // matches.
    const int price = std::max(0, levels) * RemoteConfigManager::GetFireUpPrice() +
                      std::max(0, axes) * RemoteConfigManager::GetAxePrice();
    const int paid = _settledWood - board.wood->SettledQuantity();
    if (paid != price)
        return "a purchase of " + std::to_string(price) + " wood was paid with " + std::to_string(paid) + " (from " +
               std::to_string(_settledWood) + ")";
    return "";
}

std::string GameInvariants::CheckNoRoute() {
    if (_noRoute == NoRoute::Off) return "";
    MainBoardControl& board = *_driver.gm()->mainBoard;
    // Armed becomes Checked on the first frame tested. The reset itself may move the hero, so his
    // position is compared only from the second frame on.
    const bool checkedBefore = _noRoute == NoRoute::Checked;
    _noRoute = NoRoute::Checked;
    const std::string after = " after New game or Load day";
    WaypointsControl& route = *board.targets;
    if (!route.Points().empty()) return std::to_string(route.Points().size()) + " route points" + after;
    // Empty Points() does not prove the rest is gone, so markers, drawn lines and the walker's
    // legs are each tested; markers queued for destruction do not count.
    if (route.container)
        for (const auto& child : route.container->children())
            if (child->IsAlive() && !child->IsDestroyQueued()) return "a route marker" + after;
    if (route._line && !route._line->DrawnLegs().empty())
        return std::to_string(route._line->DrawnLegs().size()) + " route lines" + after;
    if (auto* walker = board.tobrin->tobrinMove.get(); walker && walker->LegCount() != 0)
        return "the walker holds " + std::to_string(walker->LegCount()) + " legs" + after;
    if (board.tobrin->IsAtWork()) return "the hero works" + after;
    if (!board.clock->IsStopped()) return "the clock runs" + after;
    if (checkedBefore && board.tobrin->gameObject->GetPosition() != _hero) return "the hero walks" + after;
    if (!_selected.empty()) return CellText(_selected[0]) + " is still a route point" + after;
    return "";
}
