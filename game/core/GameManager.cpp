#include "game/core/GameManager.h"

#include <exception>
#include <memory>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "game/core/ColorManager.h"
#include "game/core/DayKey.h"
#include "game/core/ErrorsHandlerManager.h"
#include "game/core/EventManager.h"
#include "game/core/FontsManager.h"
#include "game/core/GameLoader.h"
#include "game/core/GameSettings.h"
#include "game/core/StartupServices.h"

#ifndef FENWATCH_VERSION
#define FENWATCH_VERSION "0.0.0"
#endif

GameManager* GameManager::instance = nullptr;

GameManager::GameManager() = default;

GameManager::~GameManager() {
    if (instance == this) instance = nullptr;
    ForgetStoreReports();
}

std::string GameManager::ApplicationVersion() { return FENWATCH_VERSION; }

void GameManager::Awake() {
    try {
        if (instance && instance != this) {
            engine::Destroy(gameObject);
            return;
        }
        instance = this;
        // The sink reports through its gm; link it before anything can fail.
        if (errors && !errors->gm) errors->gm = this;
        // One scene lives for the whole process, so surviving scene loads needs nothing here.
        SetFrameRate();
        loader->Initialize();
        auto& services = StartupServices::Get();
        services.ReadLocalRemoteSettings();
        if (services.IsInternetReachable()) {
            // Listening first: an answer that comes at once must not be missed.
            services.LoadEvent().AddListener(this, &GameManager::OnDataLoadEvent);
            _listening = true;
            InitOnlineServices();
            _timeout = StartSequence(OnlineTimeoutSequence());
        } else {
            InitManagers();
        }
    } catch (const std::exception& e) {
        ReportStartFailure(e.what());
    } catch (...) {
        ReportStartFailure("unknown failure");
    }
}

void GameManager::ReportStartFailure(const std::string& what) {
    // The sink records into the preference store, which may be what failed: the log has it too.
    engine::Debug::LogError("[GameManager] " + what);
    try {
        errors->HandleException("[GameManager]", what, engine::LogType::Error);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("[GameManager] the error sink failed too: ") + e.what());
    }
}

void GameManager::RunChainReported() {
    try {
        InitManagers();
    } catch (const std::exception& e) {
        ReportStartFailure(e.what());
    } catch (...) {
        ReportStartFailure("unknown failure");
    }
}

void GameManager::OnDestroy() {
    if (_listening) StartupServices::Get().LoadEvent().RemoveListener(this, &GameManager::OnDataLoadEvent);
    _listening = false;
    if (instance == this) instance = nullptr;
    ForgetStoreReports();
}

void GameManager::ForgetStoreReports() {
    // The store outlives the scene; its reports must not reach a destroyed manager.
    if (_chainStarted && engine::PlayerPrefs::IsOpen()) engine::PlayerPrefs::Store().SetProblemObserver({});
}

void GameManager::SetFrameRate() {
    // The window is portrait by construction; only the frame rate needs setting.
    engine::Time::SetTargetFrameRate(60);
}

void GameManager::InitOnlineServices() { StartSequence(OnlineServicesSequence()); }

engine::Sequence GameManager::OnlineServicesSequence() {
    // Shared with the completion, which may come after this sequence has ended.
    struct Start {
        bool done = false;
        bool started = false;
    };
    auto start = std::make_shared<Start>();
    StartupServices::Get().StartOnlineServices(isTest ? "test" : "production", [start](bool ok) {
        start->started = ok;
        start->done = true;
    });
    // The frame's `start` keeps it alive; the wait captures a plain pointer.
    const Start* state = start.get();
    if (!state->done) co_await engine::WaitUntil([state] { return state->done; });
    if (!start->started) throw std::runtime_error("the online services did not start");
    StartupServices::Get().LoadFromServer();
}

engine::Sequence GameManager::OnlineTimeoutSequence() {
    co_await engine::WaitUnscaled(kOnlineStartTimeout);
    if (_chainStarted) co_return;
    engine::Debug::LogWarning("No remote configuration within " +
                              std::to_string(static_cast<int>(kOnlineStartTimeout)) +
                              " s: starting with the cached tuning values");
    RunChainReported();
}

void GameManager::OnDataLoadEvent() {
    if (_chainStarted) {
        engine::Debug::Log("Tuning values updated after start-up; the start-up chain has run already");
        return;
    }
    // The raiser is the fetch's completion, which nothing above would catch: report here.
    RunChainReported();
}

void GameManager::InitManagers() {
    if (_chainStarted) return;
    _chainStarted = true;
    if (_timeout) StopSequence(_timeout);
    // A late answer must not start the chain again.
    if (_listening) StartupServices::Get().LoadEvent().RemoveListener(this, &GameManager::OnDataLoadEvent);
    _listening = false;

    links.initializeAnalytics();
    loader->SetSliderPosition(5, "ANM...");
    settings->Initialize();
    loader->SetSliderPosition(5, "STN...");
    links.initializeContent();
    loader->SetSliderPosition(5, "CM...");
    fonts = std::make_unique<FontsManager>();
    fonts->Initialize();
    loader->SetSliderPosition(5, "FNT...");
    links.initializeDialogs();
    loader->SetSliderPosition(5, "DLG...");
    colorManager->Initialize();
    loader->SetSliderPosition(5, "CLRM...");
    links.initializeSounds();
    loader->SetSliderPosition(5, "SND...");
    links.initializeAppReview();
    loader->SetSliderPosition(5, "GRW...");
    // Once the dialogs work: what the start found wrong with the store (damaged, emptied, files
    // beside it that are not files) and what the game does about it is told, and so is a store
    // that will not keep this run's progress, or that starts refusing writes later (a full disk, a
    // lock held by another process).
    auto& store = engine::PlayerPrefs::Store();
    if (!store.openReport().empty() && errors)
        errors->HandleException("[Preferences]", store.openReport(), engine::LogType::Error);
    if (!store.persistent() && errors)
        errors->HandleException("[Preferences]", store.problem(), engine::LogType::Error);
    store.SetProblemObserver([this](const std::string& problem) {
        if (errors) errors->HandleException("[Preferences]", problem, engine::LogType::Error);
    });
    CheckFirstRun();
}

void GameManager::CheckFirstRun() {
    isFirstRun = false;
    const std::string versionKey = DayKey::isFirstRun + ApplicationVersion();
    if (engine::PlayerPrefs::HasKey(DayKey::isFirstRun) && !isTest) {
        LoadMainBoard();
        return;
    }
    isFirstRun = true;
    links.startTutorial();
    eventManager->Reset.Invoke();
    engine::PlayerPrefs::SetInt(DayKey::isFirstRun, 0);
    engine::PlayerPrefs::SetInt(versionKey, 0);
}

void GameManager::LoadMainBoard() {
    _state = GameState::TimeIsOff;
    eventManager->OnStop.Invoke();
    links.loadMainBoard();
}

void GameManager::SetOnPause() {
    _state = GameState::TimeIsOff;
    eventManager->OnStop.Invoke();
}

void GameManager::SetOnPlay() {
    _state = GameState::TimeIsOn;
    eventManager->OnPlay.Invoke();
}

void GameManager::RestartGame() { eventManager->OnRestartEvent.Invoke(); }

void GameManager::StartNewGame() {
    SetOnPause();
    eventManager->OnStartNewGameEvent.Invoke();
}

void GameManager::GetReward(AdUnitType unitType) {
    if (unitType == AdUnitType::LOAD) links.loadPreviousDay();
}

void GameManager::OnApplicationPause(bool paused) {
    engine::Debug::Log(std::string("OnApplicationPause: ") + (paused ? "True" : "False"));
    if (paused) {
        engine::Time::SetTimeScale(0);
        return;
    }
    engine::Time::SetTimeScale(1);
    if (eventManager) eventManager->CheckOfflineTimer.Invoke();
}

void GameManager::OnApplicationQuit() {
    engine::Debug::Log("OnApplicationQuit");
    engine::Tweens::KillAll(false);
    links.sessionEnd();
    // This callback comes from the scene's own quit, which is already under way: asking again
    // would call every component's quit callback a second time.
}
