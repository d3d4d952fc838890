/*
 * Turns running time into half hours and hours and raises the hourly, evening and night events.
 * FixedUpdate and AddMinute both raise the stored half-hour counter and go through MinutesUpdate,
 * which calls HourUpdate when an hour is complete and then redraws the captions. The hour itself
 * is held in memory, the half hour in the preference store. The clock stands still after
 * Initialize until OnPlay arrives.
 */
#include "game/survival/ClockControl.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/DayKey.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/tuning/RemoteConfigManager.h"

namespace {
constexpr const char* kCurrent15 = "Current15";
constexpr const char* kCurrentDay = DayKey::CurrentDay;
}  // namespace

float ClockControl::Current15() const { return engine::PlayerPrefs::GetFloat(kCurrent15, 0); }
void ClockControl::SetCurrent15(float v) { engine::PlayerPrefs::SetFloat(kCurrent15, v); }

void ClockControl::Initialize() {
    SetGameManagerLink();
    dayLenghtInSeconds = RemoteConfigManager::GetDayLenght();
    // A day of no length would make every hour 0 s and the hero's work and walk divide by it.
    if (!(dayLenghtInSeconds > 0) || !std::isfinite(dayLenghtInSeconds)) {
        engine::Debug::LogWarning(
            fmt::format("[ClockControl] day length {} refused, using {}", dayLenghtInSeconds, DefaultDayLenght));
        dayLenghtInSeconds = DefaultDayLenght;
    }
    nightHour = RemoteConfigManager::GetNightHour();
    morningHour = RemoteConfigManager::GetMorningHour();
    CurrentHour = morningHour;
    // With the default 80 s day an hour lasts about 3.33 s and a half hour about 1.67 s.
    hourLenghtInSeconds = dayLenghtInSeconds / 24;
    _m15minutes = hourLenghtInSeconds * 0.5f;
    auto& events = *gm->eventManager;
    events.OnPlay.AddListener(this, &ClockControl::OnPlayEvent);
    events.OnStop.AddListener(this, &ClockControl::OnStopEvent);
    events.OnRestartEvent.AddListener(this, &ClockControl::Reset);
    events.OnStartNewGameEvent.AddListener(this, &ClockControl::Reset);
    events.Reset.AddListener(this, &ClockControl::Reset);
    _isStop = true;
    SetClock();
}

void ClockControl::FixedUpdate() {
    if (_isStop) return;
    deltaTime += engine::Time::deltaTime();
    if (deltaTime > _m15minutes) {
        // What exceeded the half hour is dropped, not carried over.
        SetCurrent15(Current15() + 1);
        deltaTime = 0;
        MinutesUpdate();
    }
}

void ClockControl::MinutesUpdate() {
    float c = Current15();
    // From 8:00 the first half hour makes the counter 1 and shows 8:30; the second makes it 2,
    // turns the hour to 9 and clears the counter. Zero is excluded because it is even too.
    if (std::fmod(c, 2.0f) == 0 && c != 0) {
        HourUpdate();
        // Only after every listener of the hour has run; a half hour added inside is lost.
        SetCurrent15(0);
    }
    SetClock();
}

void ClockControl::HourUpdate() {
    CurrentHour += 1;
    auto& events = *gm->eventManager;
    events.OnHouerUpdate.Invoke();
    // Hours are compared for equality, so they must meet in whole steps: with nightfall at 20,
    // evening is raised at 18 and night at 20.
    if (CurrentHour == nightHour - 2) events.OnEvening.Invoke();
    if (CurrentHour == nightHour) events.OnNight.Invoke();
    // Wrapped after the events, so listeners of midnight see 24, not 0.
    if (CurrentHour == 24) CurrentHour = 0;
}

void ClockControl::AddMinute() {
    // Neither _isStop nor the running total is looked at, which lets the board step through the
    // night while the game is paused.
    SetCurrent15(Current15() + 1);
    MinutesUpdate();
}

void ClockControl::AddHour() {
    HourUpdate();
    SetClock();
}

void ClockControl::SetHours(float i) {
    CurrentHour = i;
    SetClock();
}

bool ClockControl::IsNight() const {
    // Two ranges, since night spans midnight: with 20 and 8, hours 20 to 24 and 0 up to but not
    // including 8 are night.
    return (CurrentHour <= 24 && CurrentHour >= nightHour) || CurrentHour < morningHour;
}

void ClockControl::Reset() {
    _isStop = true;
    CurrentHour = 8;
    SetClock();
}

void ClockControl::AddHours(int i) {
    CurrentHour += static_cast<float>(i);
    SetClock();
}

void ClockControl::SetClock() {
    if (hours) hours->text = fmt::format("{}:{}", CurrentHour, Current15() == 0 ? "00" : "30");
    // The day is read from the store at each redraw, so code that changes it must call SetClock to
    // show it.
    if (days) days->text = std::to_string(engine::PlayerPrefs::GetInt(kCurrentDay, 0));
}
