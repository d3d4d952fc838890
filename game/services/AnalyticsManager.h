#pragma once
// The one place that reports what the player does. Each report builds one named event with
// text parameters (the base parameters first: days since the first report, the session
// counter, the game number) and passes it to the event and the economy analytics adapters;
// the session start also sends an attribution event. The three adapters are made anew at every
// tuning load, from the tuning switches and the tokens the scene sets.
//
// Most reports are guarded by isEnabled and isCustomEventEnabled, which nothing in play sets:
// those send and store nothing. The tutorial steps, the rewarded-advert display and the link
// clicks are not guarded. Every report catches its own failures and reports them as warnings.
// Called from game code on the main thread through gm->analyticsManager.
#include <functional>
#include <memory>
#include <string>

#include "engine/services/AnalyticsRecorder.h"
#include "game/core/GameComponent.h"
#include "game/core/GameManager.h"
#include "game/core/UnitType.h"
#include "game/services/EndGameType.h"

class AttributionManager;
class EconomyAnalyticsManager;
class EventAnalyticsManager;

class AnalyticsManager : public GameComponent {
public:
    std::shared_ptr<EconomyAnalyticsManager> economyAnalytics;
    std::string economyAndroidToken;
    std::string economyIosToken;
    std::string attributionToken;
    std::shared_ptr<AttributionManager> attribution;
    std::shared_ptr<EventAnalyticsManager> eventAnalytics;
    // The attribution event token of a session start.
    std::string sessionStartEventToken;

    // Links the GameManager, listens to the tuning loads and makes the adapters once now.
    void Initialize();
    void OnDestroy() override;

    void StartNewGame(bool isSettings);
    void LooseBattle(int day, UnitType enemy);
    void WinBattle(int day, UnitType enemy);
    void NewDay(int day);
    void LoadPreviousDay();
    void BuyAxe();
    void CampLevelUp();
    void RestartFromSettings();
    void SessionEnd();
    void StartSession();
    void LevelUP(int level);
    void ShowRewarded(AdUnitType counter);
    void Tutorial(int step);
    void OnFacebbok();
    void PrivacyClick();
    void OnOtherGames();
    // Error reporting's hook: the failure's label and level name, sent on their own.
    void ErrorEvent(const std::string& logString, const std::string& type);

    // Tests only: the two guards that nothing in play sets.
    void SetGuardsForTest(bool enabled, bool customEvents) {
        isEnabled = enabled;
        isCustomEventEnabled = customEvents;
    }

private:
    void WinGame();
    void LooseGame(int day, EndGameType type);
    void SingleEvent(const std::string& eventCode);
    void OnRemoteConfigApply();
    int GetDayAfterFirstRun();

    bool BothGuards() const { return isEnabled && isCustomEventEnabled; }
    // Runs `body`; a failure goes to error reporting with `label` as a warning.
    void Guarded(const char* label, const std::function<void()>& body);
    // Runs `body`; a failure goes to the debug log as `text`.
    void Logged(const std::string& text, const std::function<void()>& body);
    void ReportWarning(const std::string& label, const std::string& what);
    void AddFullBase(int sessionId, int gameId);
    void AddShortBase(int sessionId);
    void Add(const std::string& name, std::string value);
    void SendEvent(const std::string& name);
    void SendEconomy(const std::string& name);
    void SendBoth(const std::string& name) {
        SendEvent(name);
        SendEconomy(name);
    }
    void BattleReport(const char* eventName, int day, UnitType enemy);
    // A report behind both guards: the full or the short base, then `more`, to both services.
    void GuardedReport(const char* label, const std::string& event, bool fullBase,
                       const engine::AnalyticsParameters& more = {});
    // An unguarded report on the short base, to both services, then `after`; a failure goes to
    // the debug log as `failureText`.
    void OpenReport(const std::string& failureText, const std::string& event,
                    const engine::AnalyticsParameters& more = {}, const std::function<void()>& after = nullptr);

    engine::AnalyticsParameters parameters;
    bool isInitialized = false;
    bool isEnabled = false;
    bool isCustomEventEnabled = false;
    bool isAttribution = false;
    bool isEconomyAnalytics = false;
    bool isEventAnalytics = false;
};
