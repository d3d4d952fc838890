#include "game/survival/TobrinControl.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/survival/CampControl.h"
#include "game/survival/ClockControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/WoodControl.h"
#include "game/tuning/RemoteConfigManager.h"
#include "game/ui/SoundManager.h"
#include "game/world/GroundControl.h"
#include "game/world/PointInfoControl.h"
#include "game/world/TileControl.h"

using engine::PlayerPrefs;

namespace {
// Far beyond the largest map: a saved position past it is damage, not a place.
constexpr double kMaxSavedCoordinate = 1e6;

// Stats and levels grow by one a step; a stored one below 0 or past this is damage, and the
// health and damage worked out from it would overflow.
constexpr int kMaxStoredStat = 1'000'000;
int StoredStat(const std::string& key, int defaultValue) {
    return std::clamp(PlayerPrefs::GetInt(key, defaultValue), 0, kMaxStoredStat);
}

// Gives the shortest text that reads back as the same float, with a point as the decimal sign
// whatever the locale, which the JSON in SaveState needs. to_chars writes no terminating zero, so
// the string's length comes from r.ptr.
std::string FloatText(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
}  // namespace

// --- stats: read from the store at each use, written at once

int TobrinControl::FreeSkillPoints() { return StoredStat(Key("FreeSkillPoints"), 0); }
void TobrinControl::FreeSkillPoints(int v) { PlayerPrefs::SetInt(Key("FreeSkillPoints"), v); }
int TobrinControl::Power() { return StoredStat(Key("PowerTobrin"), RemoteConfigManager::GetTobrinStartPower()); }
void TobrinControl::Power(int v) { PlayerPrefs::SetInt(Key("PowerTobrin"), v); }
int TobrinControl::Speed() { return StoredStat(Key("SpeedTobrin"), RemoteConfigManager::GetTobrinStartSpeed()); }
void TobrinControl::Speed(int v) { PlayerPrefs::SetInt(Key("SpeedTobrin"), v); }
int TobrinControl::AxeLevel() { return StoredStat(Key("AxeLevel"), 0); }
void TobrinControl::AxeLevel(int v) { PlayerPrefs::SetInt(Key("AxeLevel"), v); }
int TobrinControl::RopeLevel() { return StoredStat(Key("RopeLevel"), 0); }
void TobrinControl::RopeLevel(int v) { PlayerPrefs::SetInt(Key("RopeLevel"), v); }
int TobrinControl::BowLevel() { return StoredStat(Key("BowLevel"), 0); }
void TobrinControl::BowLevel(int v) { PlayerPrefs::SetInt(Key("BowLevel"), v); }

int TobrinControl::GetPower() { return Power(); }
int TobrinControl::GetMaxHP() { return Power() * RemoteConfigManager::GetHealthMultiplier(); }
float TobrinControl::GetSpeed() { return static_cast<float>(Speed()); }
int TobrinControl::GetDamage() {
    int power = GetPower();
    // The axe adds a fifth in whole numbers: power 12 gives 14, while a power below 5 gains
    // nothing.
    return AxeLevel() >= 1 ? power + power / 5 : power;
}

void TobrinControl::Initialize() {
    SetGameManagerLink();
    auto& events = *gm->eventManager;
    events.OnTobrinWorkStop.AddListener(this, &TobrinControl::CancelWork);
    events.OnStop.AddListener(this, &TobrinControl::SetOnPause);
    events.OnPlay.AddListener(this, &TobrinControl::UnSetOnPause);
    events.OnRestartEvent.AddListener(this, &TobrinControl::Reset);
    events.OnStartNewGameEvent.AddListener(this, &TobrinControl::Reset);
    events.Reset.AddListener(this, &TobrinControl::Reset);
}

void TobrinControl::SetOnBase(bool state) { _isOnBase = state; }

void TobrinControl::SetOnPosition(engine::Vector3 position) { gameObject->SetPosition(position); }

// Power is also the backpack's capacity. With power 5, 3 units carried and 4 offered, there is
// room for 2; they are taken and the other 2 are returned for the caller to leave on the tile.
int TobrinControl::LoadBackpack(int value) {
    int room = Power() - _backpack;
    int taken = std::min(value, room);
    _backpack += taken;
    return std::max(0, value - taken);
}

void TobrinControl::UnLoadBackpack() {
    gm->mainBoard->wood->Add(_backpack);
    // The night's check calls this again at each step, so the pack must be emptied here or the
    // same wood would be added repeatedly.
    _backpack = 0;
    gm->mainBoard->camp->CheckFire();
}

// Can be null when no tile lies at his position, so callers test the result.
TileControl* TobrinControl::TileUnderHero() {
    return gm->mainBoard->ground->GetTileControlByPosition(gameObject->GetPosition());
}

void TobrinControl::DevelopThePoint() {
    float hour = gm->mainBoard->clock->GetOneHourTickCount();
    TileControl* tile = TileUnderHero();
    if (!tile) {
        // A route point always has a tile; without one there is nothing to work, so go on.
        engine::Debug::LogWarning("Tobrin has no tile to work at " + FloatText(gameObject->GetPosition().x) + ", " +
                                  FloatText(gameObject->GetPosition().y));
        gm->eventManager->OnTobrinWorkStop.Invoke();
        return;
    }
    float workTime = hour * tile->timeOnTile;
    if (AxeLevel() >= 1) workTime = workTime + workTime * -0.5f;
    if (tile->type == MyTileType::Tree || tile->type == MyTileType::Oak || tile->type == MyTileType::Stump) {
        _workAt = gameObject->GetPosition();
        _workTile = tile;
        if (workTime == 0) {
            ApplyDevelopResult();
        } else {
            tile->state = MyTileState::InProcess;
            DevelopProcess(workTime);
        }
    } else {
        tile->state = MyTileState::Unselected;
        gm->eventManager->OnTobrinWorkStop.Invoke();
    }
}

void TobrinControl::DevelopProcess(float workTime) {
    _atWork = true;
    StartSequence(DevelopSequence(workTime, ++_workNumber));
}

engine::Sequence TobrinControl::DevelopSequence(float workTime, int number) {
    float timeAtWork = 0;
    int indexTick = 0;
    const float timeQuantum = workTime / 10;
    while (true) {
        // A work cancelled and a new one begun before this one's next step: the new one counts
        // its own time, this one ends without a word.
        if (number != _workNumber) co_return;
        if (!(timeAtWork < workTime) || !_atWork) {
            if (_atWork) ApplyDevelopResult();
            _atWork = false;
            co_return;
        }
        if (!_onPause) {
            indexTick += 1;
            timeAtWork += timeQuantum;
            if (indexTick % 2 == 0) gm->soundManager->Choping();
        }
        co_await engine::Wait(timeQuantum);
    }
}

void TobrinControl::ApplyDevelopResult() {
    auto& ground = *gm->mainBoard->ground;
    TileControl* tile = ground.GetTileControlByPosition(_workAt);
    if (ground.pointInfo) ground.pointInfo->Hide();
    // A tile replaced since the work began (the camp grown over it) keeps what it became.
    if (tile && tile == _workTile.get()) {
        int left = LoadBackpack(tile->woodCount);
        if (left != 0)
            ground.DevelopTheTile(_workAt);
        else
            ground.ClearTile(_workAt);
        if (TileControl* now = ground.GetTileControlByPosition(_workAt)) {
            now->woodCount = left;
            now->state = MyTileState::Unselected;
        }
    }
    _workTile.reset();
    gm->eventManager->OnTobrinWorkStop.Invoke();
}

// Trades one free point for one power, which also raises the maximum health and the backpack's
// room, as both are derived from power. Without points nothing changes.
void TobrinControl::PowerUp() {
    int points = FreeSkillPoints();
    if (points == 0) return;
    Power(Power() + 1);
    FreeSkillPoints(points - 1);
}

void TobrinControl::SpeedUp() {
    int points = FreeSkillPoints();
    if (points == 0) return;
    Speed(Speed() + 1);
    FreeSkillPoints(points - 1);
}

int TobrinControl::GetFreeSkillPoints() { return FreeSkillPoints(); }
// Grants one more point on top of those held; it does not set a given number.
void TobrinControl::SetFreeSkillPoints() { FreeSkillPoints(FreeSkillPoints() + 1); }

void TobrinControl::Axe() {
    AxeLevel(AxeLevel() + 1);
    // The level is already stored by now, so a hero without a game manager or analytics still gets
    // his axe.
    if (gm && gm->analyticsManager) gm->analyticsManager->BuyAxe();
}

bool TobrinControl::HasAxe() { return AxeLevel() > 0; }
// Bow and rope buy nothing yet; they answer from the axe so the camp panel closes them with it.
bool TobrinControl::HasBow() { return AxeLevel() > 0; }
bool TobrinControl::HasRope() { return AxeLevel() > 0; }

void TobrinControl::SetOnPauseWithDelay(int seconds) { StartSequence(SetOnPauseSequence(seconds)); }

engine::Sequence TobrinControl::SetOnPauseSequence(int seconds) {
    _onPause = true;
    co_await engine::Wait(static_cast<float>(seconds));
}

void TobrinControl::SetOnPause() { _onPause = true; }
void TobrinControl::UnSetOnPause() { _onPause = false; }
void TobrinControl::CancelWork() {
    _atWork = false;
    // The cell no longer in work stays a cell the player can tap again.
    if (_workTile && _workTile->state == MyTileState::InProcess) _workTile->state = MyTileState::Unselected;
    _workTile.reset();
}

void TobrinControl::Reset() {
    // A step of the old walk still under way would carry him back onto the old route, which on
    // the new map may be water.
    engine::Tweens::Kill(gameObject);
    gameObject->SetPosition({0, 0.85f, 0});
    _backpack = 0;
    CancelWork();
    Power(RemoteConfigManager::GetTobrinStartPower());
    Speed(RemoteConfigManager::GetTobrinStartSpeed());
    FreeSkillPoints(0);
    AxeLevel(0);
    BowLevel(0);
    RopeLevel(0);
    _isOnBase = true;
}

// LoadState must build exactly the same keys, including "FreeSkillPoint3", which has no underscore
// before the day, unlike "Power_3".
void TobrinControl::SaveState(int day) {
    std::string d = std::to_string(day);
    PlayerPrefs::SetInt("Power_" + d, Power());
    PlayerPrefs::SetInt("Speed_" + d, Speed());
    PlayerPrefs::SetInt("Axe_" + d, AxeLevel());
    PlayerPrefs::SetInt("FreeSkillPoint" + d, FreeSkillPoints());
    PlayerPrefs::SetInt("Rope_" + d, RopeLevel());
    PlayerPrefs::SetInt("Bow_" + d, BowLevel());
    engine::Vector3 p = gameObject->GetPosition();
    PlayerPrefs::SetString("Position_" + d,
                           "{\"x\":" + FloatText(p.x) + ",\"y\":" + FloatText(p.y) + ",\"z\":" + FloatText(p.z) + "}");
}

void TobrinControl::LoadState(int day) {
    std::string d = std::to_string(day);
    Power(StoredStat("Power_" + d, Power()));
    Speed(StoredStat("Speed_" + d, Speed()));
    AxeLevel(StoredStat("Axe_" + d, AxeLevel()));
    FreeSkillPoints(StoredStat("FreeSkillPoint" + d, FreeSkillPoints()));
    RopeLevel(StoredStat("Rope_" + d, RopeLevel()));
    BowLevel(StoredStat("Bow_" + d, BowLevel()));
    std::string pos = PlayerPrefs::GetString("Position_" + d, "");
    engine::Vector3 at{0, 0, 0};
    if (!pos.empty()) {
        // A damaged snapshot position puts the hero at the camp rather than failing the resume.
        auto j = nlohmann::json::parse(pos, nullptr, false);
        // Far off any map (or not numbers) is as unreadable as broken text.
        auto coordinate = [&j](const char* name, float& out) {
            auto it = j.find(name);
            if (it == j.end()) return true;
            if (!it->is_number()) return false;
            double v = it->get<double>();
            out = static_cast<float>(v);
            return std::isfinite(v) && std::fabs(v) <= kMaxSavedCoordinate;
        };
        engine::Vector3 read{0, 0, 0};
        if (j.is_object() && coordinate("x", read.x) && coordinate("y", read.y) && coordinate("z", read.z))
            at = read;
        else
            engine::Debug::LogWarning("Tobrin's saved position for day " + d + " (Position_" + d +
                                      ") is unreadable or off the map, he starts at the camp: " + pos.substr(0, 80));
    }
    engine::Tweens::Kill(gameObject);
    gameObject->SetPosition(at);
    _backpack = 0;
    CancelWork();
    _onPause = false;
    _isOnBase = true;
}
