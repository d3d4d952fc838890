#pragma once
// The game's time base. While the game plays, each fixed step adds its length to a running
// total; past half a game hour the total drops to 0 and the stored half-hour counter
// ("Current15") goes up, and every second half hour the hour turns: OnHouerUpdate, then
// OnEvening two hours before nightfall, then OnNight at nightfall. Shows the time and the day
// counter in two captions. The main board initialises it first of its parts and drives it
// through the night with AddMinute; the battle's run-away calls AddHour; the hero's work and
// the walker read the hour length from GetOneHourTickCount.
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/core/GameComponent.h"

class ClockControl : public GameComponent {
public:
    engine::Ref<engine::ui::Text> hours;  // "8:00", "20:30"
    engine::Ref<engine::ui::Text> days;   // the stored day counter

    void Initialize();
    void FixedUpdate() override;

    // Refreshes both captions.
    void SetClock();
    // Half an hour later, with the hour update when the hour turns (the fast night).
    void AddMinute();
    // An hour later outside the half-hour step; the half-hour counter stays.
    void AddHour();
    // Sets the hour and refreshes the captions; raises nothing.
    void SetHours(float i);
    bool IsNight() const;
    // Seconds of running clock per game hour; never 0.
    float GetOneHourTickCount() const { return hourLenghtInSeconds; }
    void Reset();
    // Adds hours without events or wrap.
    void AddHours(int i);
    float GetCurrentHour() const { return CurrentHour; }
    void Stop() { _isStop = true; }
    bool IsStopped() const { return _isStop; }

    static constexpr float DefaultDayLenght = 80.0f;

private:
    void MinutesUpdate();
    void HourUpdate();
    void OnPlayEvent() { _isStop = false; }
    void OnStopEvent() { _isStop = true; }
    void UpdateUI() { SetClock(); }
    float Current15() const;
    void SetCurrent15(float v);

    bool _isStop = true;
    float dayLenghtInSeconds = DefaultDayLenght;
    float hourLenghtInSeconds = DefaultDayLenght / 24;
    float _m15minutes = DefaultDayLenght / 48;
    float nightHour = 20;
    float morningHour = 8;
    float deltaTime = 0;
    float CurrentHour = 8;
};
