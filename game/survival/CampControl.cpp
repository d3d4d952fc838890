#include "game/survival/CampControl.h"

#include <algorithm>
#include <string>

#include "engine/storage/PlayerPrefs.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/WoodControl.h"
#include "game/tuning/RemoteConfigManager.h"
#include "game/world/GroundControl.h"

namespace {
constexpr const char* kFireLevel = "FireLevel";
std::string DayKey(int day) { return "Camp_" + std::to_string(day); }

// A stored level outside 1 to the highest top level the tuning takes is damage: the camp's
// rings, its wood per hour and the night's cover are all worked out from it. The current top
// level does not bound it: a game saved at level 3 stays at 3 when the top level is lowered.
int ValidLevel(int stored) { return std::clamp(stored, 1, RemoteConfigManager::kMaxCampLevel); }
}  // namespace

int CampControl::Level() {
    _level = ValidLevel(engine::PlayerPrefs::GetInt(kFireLevel, 1));
    return _level;
}

void CampControl::SetLevel(int v) {
    _level = v;
    engine::PlayerPrefs::SetInt(kFireLevel, v);
}

void CampControl::Initialize() {
    SetGameManagerLink();
    auto& events = *gm->eventManager;
    events.OnRestartEvent.AddListener(this, &CampControl::Reset);
    events.OnStartNewGameEvent.AddListener(this, &CampControl::Reset);
    events.OnHouerUpdate.AddListener(this, &CampControl::CheckFire);
    events.Reset.AddListener(this, &CampControl::Reset);
}

void CampControl::CheckFire() {
    bool out = gm->mainBoard->wood->Quantity == 0;
    _fireLit = !out;
    gm->mainBoard->ground->SetFireTile(out);
}

int CampControl::GetLevel() { return Level(); }

// The burn is cut to a whole number before multiplying: a tuning value of 2.9 at level 3 gives 6,
// not 8.
int CampControl::GetWoodPerHour() { return Level() * static_cast<int>(RemoteConfigManager::GetWoodPerHour()); }

// Does not test the maximum level itself; CampInfoControl::OnFireUp does so before calling.
void CampControl::LevelUp() {
    SetLevel(Level() + 1);
    int level = Level();
    gm->mainBoard->ground->SetCampTiles(level);
    gm->analyticsManager->CampLevelUp();
}

void CampControl::Reset() {
    SetLevel(1);
    CheckFire();
}

void CampControl::SaveState(int day) { engine::PlayerPrefs::SetInt(DayKey(day), Level()); }

void CampControl::LoadState(int day) { SetLevel(ValidLevel(engine::PlayerPrefs::GetInt(DayKey(day), Level()))); }
