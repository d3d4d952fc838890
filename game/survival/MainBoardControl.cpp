#include "game/survival/MainBoardControl.h"

#include <algorithm>
#include <climits>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/ErrorsHandlerManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/survival/BoardLinks.h"
#include "game/survival/CampControl.h"
#include "game/survival/ClockControl.h"
#include "game/survival/MealControl.h"
#include "game/survival/MessageControl.h"
#include "game/survival/TobrinControl.h"
#include "game/survival/Unit.h"
#include "game/survival/WoodControl.h"
#include "game/tuning/RemoteConfigManager.h"
#include "game/ui/DialogControl.h"
#include "game/ui/SoundManager.h"
#include "game/world/GroundControl.h"
#include "game/world/NightControl.h"

namespace {
constexpr const char* kCurrentDay = "CurrentDay";
// The day whose new-day message is open: a restart shows it again instead of losing it.
constexpr const char* kPendingNewDay = "PendingNewDay";
}  // namespace

// A negative stored counter is damage: it counts as the first day.
int MainBoardControl::GetCurrentDay() const { return std::max(0, engine::PlayerPrefs::GetInt(kCurrentDay, 0)); }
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
    tobrin->Initialize();
    wood->Initialize();
    meal->Initialize();
    ground->Initialize();
    BoardLinks::InitializeTargets(targets);
    BoardLinks::InitializeControls(controls);
    camp->Initialize();
    nightCover->Initialize();
    BoardLinks::InitializeBattle(battle);
    BoardLinks::InitializePathCalculator(pathCalculator);
    BoardLinks::InitializeMenu(gm);

    _winDaysCount = RemoteConfigManager::GetWinDaysCount();

    auto& events = *gm->eventManager;
    events.OnNight.AddListener(this, &MainBoardControl::OnNightEvent);
    events.OnRestartEvent.AddListener(this, &MainBoardControl::Reset);
    events.Reset.AddListener(this, &MainBoardControl::Reset);
    events.OnStartNewGameEvent.AddListener(this, &MainBoardControl::Reset);
    events.OnNewDay.AddListener(this, &MainBoardControl::NewDayEvent);

    if (int stored = engine::PlayerPrefs::GetInt(kCurrentDay, 0); stored < 0)
        engine::Debug::LogWarning("Stored CurrentDay " + std::to_string(stored) + " is negative; playing day 0");

    if (gm->isFirstRun) {
        ground->LoadTutorialMap();
    } else {
        if (GetCurrentDay() != 0) {
            LoadPreviousDay();
        } else {
            ground->LoadRandomMap();
        }
        nightCover->DayTurn();
        // The application ended while the new-day message was open: the night's snapshot is
        // resumed above, and the player confirms the new day again.
        int day = GetCurrentDay();
        if (day != 0 && PendingNewDay() == day) ShowMorning(day);
    }
    if (gm->soundManager) gm->soundManager->PlayMainTheme();
}

void MainBoardControl::OnNightEvent() { StartSequence(NightProcess()); }

engine::Sequence MainBoardControl::NightProcess() {
    // The first step runs inside the clock's hour update, without a check.
    gm->SetOnPause();
    if (gm->soundManager) gm->soundManager->MonstersPlay();
    bool check = false;
    while (true) {
        if (check && CheckEndGame()) {
            // Play pressed during the night must not run the clock under the loss.
            gm->SetOnPause();
            nightCover->FullCover();
            co_await engine::Wait(0.5f);
            ShowEndGame(LostNightMessage);
            co_return;
        }
        check = true;
        if (!clock->IsNight()) break;
        clock->AddMinute();
        co_await engine::Wait(0.09f);
    }

    if (gm->isFirstRun) BoardLinks::TutorialAfterNight(gm);
    int day = GetCurrentDay();
    if (day < INT_MAX)
        ++day;
    else
        engine::Debug::LogWarning("CurrentDay is at its limit and stays there");
    // The morning is saved under the new number before the counter moves, so an application
    // that ends with the message open resumes this game's morning, never an older game's
    // snapshot of the same number.
    bool victory = day >= RemoteConfigManager::GetWinDaysCount();
    // One transaction: a kill leaves either the old night or the whole morning, never half.
    engine::PlayerPrefs::Batch([&] {
        SaveDay(day);
        engine::PlayerPrefs::SetInt(kPendingNewDay, victory ? 0 : day);
        SetCurrentDay(day);
    });
    clock->SetClock();
    // Play pressed during the night must not run the new day before the player confirms it.
    gm->SetOnPause();
    ShowMorning(day);
}

void MainBoardControl::ShowMorning(int day) {
    // A counter that reaches or passes the win count wins; the nights left are never below 1.
    int win = RemoteConfigManager::GetWinDaysCount();
    _winDaysCount = win;
    if (day >= win)
        ShowEndGame(VictoryMessage);
    else
        ShowNewDay(win - day, meal->TobrinIsStarving());
}

bool MainBoardControl::CheckEndGame() {
    if (!ground->CheckOnBase(tobrin->gameObject->GetPosition())) return true;
    tobrin->UnLoadBackpack();
    if (wood->Quantity == 0) return true;
    return meal->CheckStarvation();
}

void MainBoardControl::NewDayEvent() {
    int day = GetCurrentDay();
    // The point, the snapshot and the end of the pending morning are one transaction: a kill
    // inside the confirmation leaves the morning to confirm again, never a point granted twice.
    engine::PlayerPrefs::Batch([&] {
        ground->SpawnAnimals();
        tobrin->SetFreeSkillPoints();
        SaveDay(day);
        engine::PlayerPrefs::SetInt(kPendingNewDay, 0);
    });
    gm->analyticsManager->NewDay(day);
}

void MainBoardControl::SaveDay(int day) {
    ground->SaveState(day);
    tobrin->SaveState(day);
    camp->SaveState(day);
    wood->SaveState(day);
    meal->SaveState(day);
}

void MainBoardControl::LoadPreviousDay() {
    int day = GetCurrentDay();
    // The first day has no snapshot by design; any later day without its map would leave the
    // bare camp, and the next night's save would make that permanent: a new game instead.
    std::string problem = ground->LoadState(day);
    if (!problem.empty() && day != 0) {
        problem += "; day " + std::to_string(day) + " cannot be resumed and a new game starts";
        engine::Debug::LogError("[MainBoardControl] " + problem);
        if (gm->errors) gm->errors->HandleException("[MainBoardControl]", problem, engine::LogType::Error);
        gm->StartNewGame();
        return;
    }
    tobrin->LoadState(day);
    camp->LoadState(day);
    wood->LoadState(day);
    meal->LoadState(day);
    clock->SetHours(RemoteConfigManager::GetMorningHour());
    if (gm->soundManager) gm->soundManager->MonstersStop();
    BoardLinks::SlideShowSettings(gm);
}

void MainBoardControl::StartBattle(Unit* attacker, Unit* defender) {
    gm->SetOnPause();
    _enemy = defender;
    BoardLinks::StartBattle(battle, attacker, defender);
}

void MainBoardControl::EndBattle(bool isWin) {
    if (isWin) {
        // The enemy's kind is the food it gives; anything larger than a mouse gives a point.
        int value = static_cast<int>(_enemy->type);
        meal->Add(value);
        if (value >= 7) tobrin->SetFreeSkillPoints();
        engine::Destroy(_enemy->gameObject);
        _enemy.reset();
        if (gm->isFirstRun) BoardLinks::TutorialAfterBattle(gm);
        return;
    }
    gm->SetOnPause();
    nightCover->FullCover();
    ShowEndGame(LostBattleMessage);
    gm->eventManager->EndGameEvent.Invoke();
    BoardLinks::HideTripPanel(pathCalculator);
}

void MainBoardControl::Reset() {
    SetCurrentDay(0);
    engine::PlayerPrefs::SetInt(kPendingNewDay, 0);
    clock->SetClock();
}

namespace {
// The board's message panel, for a scene without a dialog container.
MessageControl* BoardMessages() {
    auto* scene = engine::Scene::Current();
    return scene ? scene->FindComponent<MessageControl>() : nullptr;
}
}  // namespace

void MainBoardControl::ShowEndGame(const std::string& message) {
    // Whatever the player picks after a tutorial lost is a normal game, never a locked menu.
    if (gm->isFirstRun) BoardLinks::TutorialOnGameLost(gm);
    if (gm->dialogControl)
        gm->dialogControl->ShowEndGame(message);
    else if (auto* m = BoardMessages())
        m->ShowEndGame(message);
}

void MainBoardControl::ShowNewDay(int daysCount, const std::string& tip) {
    if (gm->dialogControl)
        gm->dialogControl->ShowNewDay(daysCount, tip);
    else if (auto* m = BoardMessages())
        m->ShowEndDay(std::to_string(daysCount) + " nights \n left." + tip);
}
