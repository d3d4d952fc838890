/*
 * Turns game happenings into named events with text parameters and hands them to three adapters,
 * which are rebuilt whenever the tuning values load. A report clears the shared parameter table,
 * adds the base values, then its own, and sends the table to the event adapter before the economy
 * one. GuardedReport and OpenReport hold this sequence, and the reports that need more steps spell
 * it out. A missing adapter throws, so the send helpers must run inside a wrapper or try block
 * that catches it. Since the table is shared, reports must not overlap.
 */
#include "game/services/AnalyticsManager.h"

#include <cmath>
#include <ctime>
#include <exception>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/ErrorsHandlerManager.h"
#include "game/services/AnalyticsKey.h"
#include "game/services/AttributionManager.h"
#include "game/services/EconomyAnalyticsManager.h"
#include "game/services/EventAnalyticsManager.h"
#include "game/tuning/RemoteConfigManager.h"

using engine::PlayerPrefs;
namespace Key = AnalyticsKey;

namespace {
// The first-run date is kept in the same text form as the error reporter's dates.
constexpr const char* kDateFormat = "%m/%d/%Y %H:%M:%S";

// Local time as text. The format gives 19 characters and a terminator, which fits the 32-byte
// buffer. GetDayAfterFirstRun parses with the same format, so changing it would make stored dates
// unreadable.
std::string NowText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, kDateFormat, &local);
    return buf;
}

std::string BoolText(bool b) { return b ? "True" : "False"; }

// Kinds other than LOAD are reported by number, so a kind with the value 2 is sent as "2".
std::string AdUnitTypeName(AdUnitType t) {
    if (t == AdUnitType::LOAD) return "LOAD";
    return std::to_string(static_cast<int>(t));
}
}  // namespace

void AnalyticsManager::Initialize() {
    try {
        SetGameManagerLink();
        // Removing before adding keeps one subscription when Initialize runs again; two would
        // build the adapters twice per load.
        RemoteConfigManager::LoadEvent.RemoveListener(this, &AnalyticsManager::OnRemoteConfigApply);
        RemoteConfigManager::LoadEvent.AddListener(this, &AnalyticsManager::OnRemoteConfigApply);
        // Builds the adapters now, since the next LoadEvent may be long in coming and the send
        // helpers throw without them.
        OnRemoteConfigApply();
    } catch (const std::exception& e) {
        // Falls back to the debug log, because the failure may come before gm or its error manager
        // is there.
        if (gm && gm->errors)
            gm->errors->HandleException("[Analytics Init]", e.what(), engine::LogType::Error);
        else
            engine::Debug::LogError(std::string("[Analytics Init] ") + e.what());
    }
}

// LoadEvent belongs to RemoteConfigManager and not to this object, so a listener left behind would
// be called on a destroyed component.
void AnalyticsManager::OnDestroy() {
    RemoteConfigManager::LoadEvent.RemoveListener(this, &AnalyticsManager::OnRemoteConfigApply);
}

// An adapter is made even when its switch is off; the switch is passed in for the adapter to deal
// with. If a step throws, the adapters already replaced stay new and the later ones keep their
// former state.
void AnalyticsManager::OnRemoteConfigApply() {
    try {
        isAttribution = RemoteConfigManager::GetAttributionEnable();
        attribution = std::make_shared<AttributionManager>(isAttribution, attributionToken);
        isEconomyAnalytics = RemoteConfigManager::GetEconomyAnalyticsEnable();
        economyAnalytics = std::make_shared<EconomyAnalyticsManager>(isEconomyAnalytics, economyAndroidToken);
        isEventAnalytics = RemoteConfigManager::GetEventAnalyticsEnable();
        eventAnalytics = std::make_shared<EventAnalyticsManager>(isEventAnalytics);
    } catch (const std::exception& e) {
        ReportWarning("[AnalytiscRemoteConfig]", e.what());
        // Closes the guarded reports and SessionEnd. The unguarded ones go on with whatever
        // adapters exist.
        isEnabled = false;
    }
}

void AnalyticsManager::ReportWarning(const std::string& label, const std::string& what) {
    if (gm && gm->errors)
        gm->errors->HandleException(label, what, engine::LogType::Warning);
    else
        engine::Debug::LogWarning(label + " " + what);
}

// Catches only what derives from std::exception; anything else passes through to the caller.
void AnalyticsManager::Guarded(const char* label, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& e) {
        ReportWarning(label, e.what());
    }
}

void AnalyticsManager::Logged(const std::string& text, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& e) {
        engine::Debug::Log(text + " (" + e.what() + ")");
    }
}

// Answers 0 and stores the present time on the first call. Its own failures end here with -1, so
// the report that asked is still sent, with "-1" as its day count.
int AnalyticsManager::GetDayAfterFirstRun() {
    try {
        if (!PlayerPrefs::HasKey(Key::FirstRunDate)) {
            PlayerPrefs::SetString(Key::FirstRunDate, NowText());
            return 0;
        }
        const std::string stored = PlayerPrefs::GetString(Key::FirstRunDate);
        std::tm then{};
        const char* end = strptime(stored.c_str(), kDateFormat, &then);
        // Text left over after the date counts as unreadable too, not just a failed parse. The
        // throw lands in the catch below.
        if (!end || *end != '\0') throw std::runtime_error("unreadable first-run date \"" + stored + "\"");
        // A negative value makes mktime work out whether daylight saving applied on that day; zero
        // would claim it did not and could shift the result by an hour.
        then.tm_isdst = -1;
        const std::time_t t = std::mktime(&then);
        if (t == static_cast<std::time_t>(-1)) throw std::runtime_error("unreadable first-run date \"" + stored + "\"");
        // Whole days, the fraction dropped towards zero.
        return static_cast<int>(std::trunc(std::difftime(std::time(nullptr), t) / 86400.0));
    } catch (const std::exception& e) {
        ReportWarning("[GetDayAfterFirstRun]", e.what());
        return -1;
    }
}

// Sets a value by name. A known name is overwritten in place, so names stay unique and keep the
// order in which they were first added.
void AnalyticsManager::Add(const std::string& name, std::string value) {
    for (auto& [k, v] : parameters)
        if (k == name) {
            v = std::move(value);
            return;
        }
    parameters.emplace_back(name, std::move(value));
}

void AnalyticsManager::AddFullBase(int sessionId, int gameId) {
    Add(Key::_param_dayAfterFirstRun, std::to_string(GetDayAfterFirstRun()));
    Add(Key::_param_sessionID, std::to_string(sessionId));
    Add(Key::_param_gameId, std::to_string(gameId));
}

void AnalyticsManager::AddShortBase(int sessionId) {
    Add(Key::_param_dayAfterFirstRun, std::to_string(GetDayAfterFirstRun()));
    Add(Key::_param_sessionID, std::to_string(sessionId));
}

// Throws when the adapter is missing. In SendBoth this call comes first, so a failure here also
// keeps the event from the economy adapter.
void AnalyticsManager::SendEvent(const std::string& name) {
    if (!eventAnalytics) throw std::runtime_error("no event analytics adapter");
    eventAnalytics->LogEventWithParameters(name, parameters);
}

void AnalyticsManager::SendEconomy(const std::string& name) {
    if (!economyAnalytics) throw std::runtime_error("no economy analytics adapter");
    economyAnalytics->SendCustomEvent(name, parameters);
}

void AnalyticsManager::GuardedReport(const char* label, const std::string& event, bool fullBase,
                                     const engine::AnalyticsParameters& more) {
    // Tested before anything else, so closed guards leave the preferences untouched and don't
    // store the first-run date.
    if (!BothGuards()) return;
    Guarded(label, [&] {
        const int session = PlayerPrefs::GetInt(Key::SessionID, 0);
        const int game = fullBase ? PlayerPrefs::GetInt(Key::GameID, 0) : 0;
        // The table still holds the previous report's values; without this they would go out with
        // the new event.
        parameters.clear();
        if (fullBase)
            AddFullBase(session, game);
        else
            AddShortBase(session);
        // Added after the base, so an entry that shares a base name would replace the base value.
        for (const auto& [name, value] : more) Add(name, value);
        SendBoth(event);
    });
}

void AnalyticsManager::OpenReport(const std::string& failureText, const std::string& event,
                                  const engine::AnalyticsParameters& more, const std::function<void()>& after) {
    Logged(failureText, [&] {
        const int session = PlayerPrefs::GetInt(Key::SessionID, 0);
        // These reports work out the days before they clear the table.
        const std::string days = std::to_string(GetDayAfterFirstRun());
        parameters.clear();
        Add(Key::_param_dayAfterFirstRun, days);
        Add(Key::_param_sessionID, std::to_string(session));
        for (const auto& [name, value] : more) Add(name, value);
        SendBoth(event);
        // Reached only when both sends went through, as a throw in either skips it.
        if (after) after();
    });
}

// Exactly one of the two flags is "True": a start from the settings sends FromSetting "True" and
// FromEndGame "False".
void AnalyticsManager::StartNewGame(bool isSettings) {
    GuardedReport("[AnalytiscRemoteConfig]", Key::action_GameStart, true,
                  {{Key::_param_FromSetting, BoolText(isSettings)}, {Key::_param_FromEndGame, BoolText(!isSettings)}});
}

void AnalyticsManager::WinGame() { SingleEvent(Key::action_GameWin); }

void AnalyticsManager::LooseGame(int day, EndGameType type) {
    GuardedReport("[AnalytiscRemoteConfig]", Key::action_GameEnd, true,
                  {{Key::_param_day, std::to_string(day)}, {Key::_param_endGameType, EndGameTypeName(type)}});
}

// Won and lost battles carry the same BATTLE reason; only the event name tells them apart.
void AnalyticsManager::BattleReport(const char* eventName, int day, UnitType enemy) {
    GuardedReport("[AnalytiscRemoteConfig]", eventName, true,
                  {{Key::_param_day, std::to_string(day)},
                   {Key::_param_endGameType, EndGameTypeName(EndGameType::BATTLE)},
                   {Key::_param_endGameEnemy, UnitTypeName(enemy)}});
}

void AnalyticsManager::LooseBattle(int day, UnitType enemy) { BattleReport(Key::action_LooseBattle, day, enemy); }
void AnalyticsManager::WinBattle(int day, UnitType enemy) { BattleReport(Key::action_WinBattle, day, enemy); }

void AnalyticsManager::NewDay(int day) {
    GuardedReport("[NewDay]", Key::action_NewDay, true, {{Key::_param_day, std::to_string(day)}});
}

void AnalyticsManager::LoadPreviousDay() { GuardedReport("[action_BonfireOpen]", Key::action_LoadPreviousDay, true); }
void AnalyticsManager::SingleEvent(const std::string& eventCode) {
    GuardedReport("[AnalytiscRemoteConfig]", eventCode, true);
}
// Uses the short base, so the event carries no game number.
void AnalyticsManager::BuyAxe() { GuardedReport("[BuyAxe]", Key::action_BuyAxe, false); }
void AnalyticsManager::CampLevelUp() { GuardedReport("[action_BonfireOpen]", Key::action_CampLevelUp, false); }
void AnalyticsManager::RestartFromSettings() {
    GuardedReport("[AnalytiscRemoteConfig]", Key::_RestartFromSettings, false);
}

void AnalyticsManager::SessionEnd() {
    // Tests isEnabled alone, so session ends are reported even while custom events are off.
    if (!isEnabled) return;
    Guarded("[SessionEnd]", [&] {
        const int session = PlayerPrefs::GetInt(Key::SessionID, 0), game = PlayerPrefs::GetInt(Key::GameID, 0);
        const int games = PlayerPrefs::GetInt(Key::SessionGameCount, 0);
        parameters.clear();
        AddFullBase(session, game);
        Add(Key::_param_SessionGameCount, std::to_string(games));
        // The session summary goes to the economy adapter only. If that throws, the quit event
        // below is skipped as well.
        SendEconomy(Key::action_SessionEnd);
        // Starting afresh keeps the session's game count out of the quit event.
        parameters.clear();
        AddFullBase(session, game);
        SendBoth(Key::action_ApplicationQuit);
    });
}

// Unguarded reports.

void AnalyticsManager::StartSession() {
    Guarded("[StartSession]", [&] {
        // The counter starts from 0, so the first session is number 1. It is stored before
        // sending, so a failed send still uses up the number and later reports read the same one.
        const int session = PlayerPrefs::GetInt(Key::SessionID, 0) + 1;
        PlayerPrefs::SetInt(Key::SessionID, session);
        parameters.clear();
        AddShortBase(session);
        SendBoth(Key::action_SessionStart);
        // Checked after the sends, so a missing attribution adapter doesn't hold back the session
        // event.
        if (!attribution) throw std::runtime_error("no attribution adapter");
        attribution->SendAttributionEvent(sessionStartEventToken);
    });
}

void AnalyticsManager::LevelUP(int level) {
    try {
        const int session = PlayerPrefs::GetInt(Key::SessionID, 0);
        parameters.clear();
        AddShortBase(session);
        Add(Key::_param_level, std::to_string(level));
        // Goes to the event adapter only; the economy adapter gets the level through its own
        // LevelUP call, without the table.
        SendEvent(Key::_param_level);
        if (!economyAnalytics) throw std::runtime_error("no economy analytics adapter");
        economyAnalytics->LevelUP(level);
    } catch (const std::exception&) {
        // A level-up report is not worth a warning.
    }
}

void AnalyticsManager::ShowRewarded(AdUnitType counter) {
    OpenReport("ShowRewarded: AdUnitType", Key::action_RewardedAdShow,
               {{Key::_param_rewardedsource, AdUnitTypeName(counter)}});
}

void AnalyticsManager::Tutorial(int step) {
    // The event carries just the short base; the step number reaches the economy adapter alone,
    // once both sends have succeeded.
    OpenReport("Analytics Tutorial error", Key::_tutorialOpen, {}, [this, step] {
        if (!economyAnalytics) throw std::runtime_error("no economy analytics adapter");
        economyAnalytics->Tutorial(step);
    });
}

void AnalyticsManager::OnFacebbok() { OpenReport("OnFacebbok error", Key::action_FacebookClick); }
void AnalyticsManager::PrivacyClick() { OpenReport("PrivacyClick error", Key::action_PrivacyClick); }
void AnalyticsManager::OnOtherGames() { OpenReport("OnOtherGames error", Key::action_OtherGamesClick); }

void AnalyticsManager::ErrorEvent(const std::string& logString, const std::string& type) {
    // Its own table, so a report that fails half-way keeps its own parameters; and its own
    // failures stay in the debug log, since error reporting is what called it.
    try {
        // Unlike SendEvent this doesn't throw, so errors raised before the adapters are built are
        // dropped quietly.
        if (!eventAnalytics) return;
        engine::AnalyticsParameters error = {{Key::_param_errorLogString, logString}, {Key::_param_errorType, type}};
        eventAnalytics->LogEventWithParameters(Key::action_Error, error);
    } catch (const std::exception& e) {
        engine::Debug::Log(std::string("Analytics error event failed: ") + e.what());
    }
}
