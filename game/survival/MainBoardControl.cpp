#include "game/survival/MainBoardControl.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/menus/GameControls.h"
#include "game/menus/MenuControl.h"
#include "game/menus/SettingsButtonsControl.h"
#include "game/survival/BoardLinks.h"
#include "game/survival/CampControl.h"
#include "game/survival/ClockControl.h"
#include "game/survival/MealControl.h"
#include "game/survival/MessageControl.h"
#include "game/survival/WoodControl.h"

#if __has_include("game/survival/Unit.h")
#include "game/survival/Unit.h"
#define FEN_HAS_UNIT 1
#else
#define FEN_HAS_UNIT 0
#endif

namespace {
constexpr const char* kCurrentDay = "CurrentDay";
// The day whose new-day message is open: a restart shows it again instead of losing it.
constexpr const char* kPendingNewDay = "PendingNewDay";
}  // namespace

int MainBoardControl::GetCurrentDay() const { return engine::PlayerPrefs::GetInt(kCurrentDay, 0); }
void MainBoardControl::SetCurrentDay(int day) { engine::PlayerPrefs::SetInt(kCurrentDay, day); }
int MainBoardControl::PendingNewDay() { return engine::PlayerPrefs::GetInt(kPendingNewDay, 0); }

void MainBoardControl::Load() {
    Show();
    Initialize();
}

void MainBoardControl::Initialize() {
    SetGameManagerLink();
    // Each part subscribes as it initialises: this order is the order of every shared event's
    // listeners (wood burns, then food is eaten, then the fire tile, then the animals move).
    clock->Initialize();
#if FEN_HAS_TOBRIN
    tobrin->Initialize();
#endif
    wood->Initialize();
    meal->Initialize();
#if FEN_HAS_GROUND
    ground->Initialize();
#endif
#if FEN_HAS_WAYPOINTS
    targets->Initialize();
#endif
    controls->Initialize();
    camp->Initialize();
#if FEN_HAS_NIGHT
    nightCover->Initialize();
#endif
#if FEN_HAS_BATTLE
    battle->Initialize();
#endif
#if FEN_HAS_PATHCALC
    pathCalculator->Initialize();
#endif
    gm->menu->Initialize();

    _winDaysCount = RemoteConfigManager::GetWinDaysCount();

    auto& events = *gm->eventManager;
    events.OnNight.AddListener(this, &MainBoardControl::OnNightEvent);
    events.OnRestartEvent.AddListener(this, &MainBoardControl::Reset);
    events.Reset.AddListener(this, &MainBoardControl::Reset);
    events.OnStartNewGameEvent.AddListener(this, &MainBoardControl::Reset);
    events.OnNewDay.AddListener(this, &MainBoardControl::NewDayEvent);

    if (gm->isFirstRun) {
#if FEN_HAS_GROUND
        ground->LoadTutorialMap();
#endif
    } else {
        if (GetCurrentDay() != 0) {
            LoadPreviousDay();
        } else {
#if FEN_HAS_GROUND
            ground->LoadRandomMap();
#endif
        }
#if FEN_HAS_NIGHT
        nightCover->DayTurn();
#endif
        // The application ended while the new-day message was open: the night's snapshot is
        // resumed above, and the player confirms the new day again.
        int day = GetCurrentDay();
        if (day != 0 && PendingNewDay() == day) ShowNewDay(_winDaysCount - day, meal->TobrinIsStarving());
    }
    FEN_TRY(gm->soundManager.get(), PlayMainTheme());
}

void MainBoardControl::OnNightEvent() { StartSequence(NightProcess()); }

engine::Sequence MainBoardControl::NightProcess() {
    // The first step runs inside the clock's hour update, without a check.
    gm->SetOnPause();
    FEN_TRY(gm->soundManager.get(), MonstersPlay());
    bool check = false;
    while (true) {
        if (check && CheckEndGame()) {
#if FEN_HAS_NIGHT
            nightCover->FullCover();
#endif
            co_await engine::Wait(0.5f);
            ShowEndGame(LostNightMessage);
            co_return;
        }
        check = true;
        if (!clock->IsNight()) break;
        clock->AddMinute();
        co_await engine::Wait(0.09f);
    }

    if (gm->isFirstRun) FEN_TRY(gm->tutorial.get(), AfterNight());
    int day = GetCurrentDay() + 1;
    // The morning is saved under the new number before the counter moves, so an application
    // that ends with the message open resumes this game's morning, never an older game's
    // snapshot of the same number.
    SaveDay(day);
    int win = RemoteConfigManager::GetWinDaysCount();
    _winDaysCount = win;
    bool victory = day >= win;
    engine::PlayerPrefs::SetInt(kPendingNewDay, victory ? 0 : day);
    SetCurrentDay(day);
    clock->SetClock();
    if (victory)
        ShowEndGame(VictoryMessage);
    else
        ShowNewDay(win - day, meal->TobrinIsStarving());
}

bool MainBoardControl::CheckEndGame() {
#if FEN_HAS_GROUND && FEN_HAS_TOBRIN
    if (!ground->CheckOnBase(tobrin->gameObject->GetPosition())) return true;
    tobrin->UnLoadBackpack();
#endif
    if (wood->Quantity == 0) return true;
    return meal->CheckStarvation();
}

void MainBoardControl::NewDayEvent() {
#if FEN_HAS_GROUND
    ground->SpawnAnimals();
#endif
#if FEN_HAS_TOBRIN
    tobrin->SetFreeSkillPoints();
#endif
    int day = GetCurrentDay();
    SaveDay(day);
    engine::PlayerPrefs::SetInt(kPendingNewDay, 0);
    FEN_TRY(gm->analyticsManager.get(), NewDay(day));
}

void MainBoardControl::SaveDay(int day) {
#if FEN_HAS_GROUND
    ground->SaveState(day);
#endif
#if FEN_HAS_TOBRIN
    tobrin->SaveState(day);
#endif
    camp->SaveState(day);
    wood->SaveState(day);
    meal->SaveState(day);
}

void MainBoardControl::LoadPreviousDay() {
    int day = GetCurrentDay();
#if FEN_HAS_GROUND
    ground->LoadState(day);
#endif
#if FEN_HAS_TOBRIN
    tobrin->LoadState(day);
#endif
    camp->LoadState(day);
    wood->LoadState(day);
    meal->LoadState(day);
    clock->SetHours(RemoteConfigManager::GetMorningHour());
    FEN_TRY(gm->soundManager.get(), MonstersStop());
    if (gm->menu && gm->menu->settings) gm->menu->settings->SlideShow();
}

void MainBoardControl::StartBattle(Unit* attacker, Unit* defender) {
    gm->SetOnPause();
#if FEN_HAS_UNIT
    _enemy = defender;
#endif
#if FEN_HAS_BATTLE
    battle->StartBattle(attacker, defender);
#else
    (void)attacker;
    (void)defender;
#endif
}

void MainBoardControl::EndBattle(bool isWin) {
    if (isWin) {
#if FEN_HAS_UNIT
        int value = static_cast<int>(_enemy->type);
        meal->Add(value);
#if FEN_HAS_TOBRIN
        if (value >= 7) tobrin->SetFreeSkillPoints();
#endif
        engine::Destroy(_enemy->gameObject);
        _enemy.reset();
#endif
        if (gm->isFirstRun) FEN_TRY(gm->tutorial.get(), AfterBattle());
        return;
    }
    gm->SetOnPause();
#if FEN_HAS_NIGHT
    nightCover->FullCover();
#endif
    ShowEndGame(LostBattleMessage);
    gm->eventManager->EndGameEvent.Invoke();
#if FEN_HAS_PATHCALC
    pathCalculator->HidePanel();
#endif
}

void MainBoardControl::Reset() {
    SetCurrentDay(0);
    engine::PlayerPrefs::SetInt(kPendingNewDay, 0);
    clock->SetClock();
}

namespace {
// The dialog container shows the message panel once it has the operation; until then the
// board's own panel is filled directly.
MessageControl* BoardMessages(GameManager& gm) {
    if (auto* scene = engine::Scene::Current()) return scene->FindComponent<MessageControl>();
    (void)gm;
    return nullptr;
}
}  // namespace

void MainBoardControl::ShowEndGame(const std::string& message) {
    [&](auto* dialogs) {
        if constexpr (requires { dialogs->ShowEndGame(message); }) {
            dialogs->ShowEndGame(message);
        } else if (auto* m = BoardMessages(*gm)) {
            m->ShowEndGame(message);
        }
    }(gm->dialogControl.get());
}

void MainBoardControl::ShowNewDay(int daysCount, const std::string& tip) {
    [&](auto* dialogs) {
        if constexpr (requires { dialogs->ShowNewDay(daysCount, tip); }) {
            dialogs->ShowNewDay(daysCount, tip);
        } else if (auto* m = BoardMessages(*gm)) {
            m->ShowEndDay(std::to_string(daysCount) + " nights \n left." + tip);
        }
    }(gm->dialogControl.get());
}
