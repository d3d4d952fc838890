#include "game/survival/MainBoardControl.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/DayKey.h"
#include "game/core/ErrorsHandlerManager.h"
#include "game/core/EventManager.h"
#include "game/core/FileHandler.h"
#include "game/core/GameManager.h"
#include "game/services/AnalyticsManager.h"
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
constexpr const char* kCurrentDay = DayKey::CurrentDay;
constexpr const char* kPendingNewDay = DayKey::PendingNewDay;
constexpr const char* kLastSavedDay = DayKey::LastSavedDay;

// What a day file's write met, or "".
template <class Write>
std::string TryWrite(Write write) {
    try {
        write();
        return "";
    } catch (const std::exception& e) {
        return e.what();
    }
}
}  // namespace

// A negative stored counter is damage: it counts as the first day.
int MainBoardControl::GetCurrentDay() const { return std::max(0, engine::PlayerPrefs::GetInt(kCurrentDay, 0)); }
void MainBoardControl::SetCurrentDay(int day) { engine::PlayerPrefs::SetInt(kCurrentDay, day); }
int MainBoardControl::PendingNewDay() { return engine::PlayerPrefs::GetInt(kPendingNewDay, 0); }

int MainBoardControl::LastSavedDay() const {
    return std::max(0, engine::PlayerPrefs::GetInt(kLastSavedDay, GetCurrentDay()));
}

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
    links.initializeTargets();
    links.initializeControls();
    camp->Initialize();
    nightCover->Initialize();
    links.initializeBattle();
    links.initializePathCalculator();
    links.initializeMenu();

    _winDaysCount = RemoteConfigManager::GetWinDaysCount();

    auto& events = *gm->eventManager;
    events.OnNight.AddListener(this, &MainBoardControl::OnNightEvent);
    events.OnRestartEvent.AddListener(this, &MainBoardControl::Reset);
    events.Reset.AddListener(this, &MainBoardControl::Reset);
    events.OnStartNewGameEvent.AddListener(this, &MainBoardControl::Reset);
    events.OnNewDay.AddListener(this, &MainBoardControl::NewDayEvent);

    if (int stored = engine::PlayerPrefs::GetInt(kCurrentDay, 0); stored < 0)
        engine::Debug::LogWarning("Stored CurrentDay " + std::to_string(stored) + " is negative; playing day 0");

    // A store kept before the last saved day was: every day it counted has its files.
    if (!engine::PlayerPrefs::HasKey(kLastSavedDay)) engine::PlayerPrefs::SetInt(kLastSavedDay, GetCurrentDay());

    if (gm->isFirstRun) {
        ground->LoadTutorialMap();
    } else {
        if (GetCurrentDay() != 0) {
            LoadPreviousDay();
        } else {
            ground->LoadRandomMap();
            // A level map carries the first level's camp; a fire raised on a first day (which
            // has no snapshot) before a restart is drawn as it burns.
            if (int level = camp->GetLevel(); level > 1) ground->SetCampTiles(level);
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
            // Play pressed during the night must not run the clock under the loss, nor Play
            // pressed in the wait before its message.
            _awaitsAnswer = true;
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

    if (gm->isFirstRun) links.tutorialAfterNight();
    int day = GetCurrentDay();
    if (day < INT_MAX)
        ++day;
    else
        engine::Debug::LogWarning("CurrentDay is at its limit and stays there");
    // The morning is saved under the new number before the counter moves, so an application
    // that ends with the message open resumes this game's morning, never an older game's
    // snapshot of the same number. The map file goes first and the store's transaction last:
    // a kill leaves either the old night or the whole morning, never half. The animals come
    // with the confirmation; a victory has none, so its empty list is written now.
    bool victory = day >= RemoteConfigManager::GetWinDaysCount();
    std::string problem = CommitDay([&] {
        std::string failed = TryWrite([&] { ground->SaveMap(day); });
        if (failed.empty() && victory) failed = TryWrite([&] { ground->SaveAnimals(day); });
        SaveSnapshot(day);
        // A morning without its map is not resumed: a restart goes back to the last saved day.
        engine::PlayerPrefs::SetInt(kPendingNewDay, victory || !failed.empty() ? 0 : day);
        SetCurrentDay(day);
        if (victory && failed.empty()) engine::PlayerPrefs::SetInt(kLastSavedDay, day);
        return failed;
    });
    clock->SetClock();
    // Play pressed during the night must not run the new day before the player confirms it.
    gm->SetOnPause();
    ShowMorning(day);
    ReportUnsavedDay(day, problem);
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
    _awaitsAnswer = false;
    int day = GetCurrentDay();
    // Only a morning left to confirm has its map on the disk.
    bool mapSaved = day != 0 && PendingNewDay() == day;
    // The animal file first, then the point, the snapshot and the end of the pending morning in
    // one transaction: a kill inside the confirmation leaves the morning to confirm again (the
    // animal file it left is dropped at the restart), never a point or a spawn granted twice.
    std::string problem = CommitDay([&] {
        ground->SpawnAnimals();
        tobrin->SetFreeSkillPoints();
        std::string failed = TryWrite([&] { ground->SaveAnimals(day); });
        SaveSnapshot(day);
        engine::PlayerPrefs::SetInt(kPendingNewDay, 0);
        if (mapSaved && failed.empty()) engine::PlayerPrefs::SetInt(kLastSavedDay, day);
        return failed;
    });
    ReportUnsavedDay(day, problem);
    gm->analyticsManager->NewDay(day);
}

void MainBoardControl::SaveSnapshot(int day) {
    tobrin->SaveState(day);
    camp->SaveState(day);
    wood->SaveState(day);
    meal->SaveState(day);
}

std::string MainBoardControl::CommitDay(const std::function<std::string()>& writes) {
    std::string problem;
    try {
        engine::PlayerPrefs::Batch([&] { problem = writes(); });
    } catch (const std::exception& e) {
        // The store refused the day: play goes on with what the game holds.
        problem = e.what();
    }
    return problem;
}

void MainBoardControl::ReportUnsavedDay(int day, const std::string& problem) {
    if (problem.empty()) return;
    int saved = LastSavedDay();
    std::string text =
        "Day " + std::to_string(day) + " could not be saved (" + problem + "); play goes on, and " +
        (saved == 0 ? std::string("a restart starts a new game") : "a restart resumes day " + std::to_string(saved));
    engine::Debug::LogError("[MainBoardControl] " + text);
    try {
        if (gm->errors) gm->errors->HandleException("[MainBoardControl]", text, engine::LogType::Error);
    } catch (const std::exception& e) {
        // The sink records into the store; one that refuses must not stop the day as well.
        engine::Debug::LogError(std::string("[MainBoardControl] the failure could not be reported: ") + e.what());
    }
}

void MainBoardControl::LoadPreviousDay() {
    // The lost day's route would stay on the map and be walked from the resumed position; its
    // cells are deselected while they are still the map's.
    links.clearRoute();
    _awaitsAnswer = false;
    int day = GetCurrentDay();
    if (day != 0 && PendingNewDay() == day) {
        // A morning to confirm: any animal file of the day is from a confirmation that was cut
        // short (or an older game), and the confirmation spawns the day's animals afresh.
        try {
            ground->DiscardAnimals(day);
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("[MainBoardControl] ") + e.what());
        }
    } else if (int saved = LastSavedDay(); saved < day) {
        // The day's files were not all written: the last day that has them is resumed.
        engine::Debug::LogWarning("[MainBoardControl] day " + std::to_string(day) + " was not saved whole; day " +
                                  std::to_string(saved) + " is resumed");
        CommitDay([&] {
            SetCurrentDay(saved);
            engine::PlayerPrefs::SetInt(kPendingNewDay, 0);
            return std::string();
        });
        day = saved;
        if (day == 0) {
            gm->StartNewGame();
            return;
        }
    }
    // The first day has no snapshot by design; any later day without its map would leave the
    // bare camp, and the next night's save would make that permanent: a new game instead.
    std::string problem = ground->LoadState(day);
    if (!problem.empty() && day != 0) {
        // A file that could not be read this time holds the run off the disk: the new game is
        // played from memory and the next start tries the same day again.
        problem += FileHandler::SavesHeld()
                       ? "; nothing is saved in this run, a new game is played meanwhile, and the next start "
                         "resumes day " +
                             std::to_string(day)
                       : "; day " + std::to_string(day) + " cannot be resumed and a new game starts";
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
    links.slideShowSettings();
}

void MainBoardControl::StartBattle(Unit* attacker, Unit* defender) {
    gm->SetOnPause();
    _enemy = defender;
    links.startBattle(attacker, defender);
}

void MainBoardControl::EndBattle(bool isWin) {
    if (isWin) {
        // The enemy's kind is the food it gives; anything larger than a mouse gives a point.
        int value = static_cast<int>(_enemy->type);
        meal->Add(value);
        if (value >= 7) tobrin->SetFreeSkillPoints();
        engine::Destroy(_enemy->gameObject);
        _enemy.reset();
        if (gm->isFirstRun) links.tutorialAfterBattle();
        return;
    }
    gm->SetOnPause();
    nightCover->FullCover();
    ShowEndGame(LostBattleMessage);
    gm->eventManager->EndGameEvent.Invoke();
    links.hideTripPanel();
}

void MainBoardControl::Reset() {
    _awaitsAnswer = false;
    // Together: a kill in between must not leave an earlier game's saved day beside day 0.
    engine::PlayerPrefs::Batch([] {
        engine::PlayerPrefs::SetInt(kCurrentDay, 0);
        engine::PlayerPrefs::SetInt(kPendingNewDay, 0);
        engine::PlayerPrefs::SetInt(kLastSavedDay, 0);
    });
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
    _awaitsAnswer = true;
    // Whatever the player picks after a tutorial lost is a normal game, never a locked menu.
    if (gm->isFirstRun) links.tutorialOnGameLost();
    if (gm->dialogControl)
        gm->dialogControl->ShowEndGame(message);
    else if (auto* m = BoardMessages())
        m->ShowEndGame(message);
}

void MainBoardControl::ShowNewDay(int daysCount, const std::string& tip) {
    _awaitsAnswer = true;
    if (gm->dialogControl)
        gm->dialogControl->ShowNewDay(daysCount, tip);
    else if (auto* m = BoardMessages())
        m->ShowEndDay(std::to_string(daysCount) + " nights \n left." + tip);
}
