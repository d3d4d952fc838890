/*
 * Checks the survival clock: how fixed steps become half hours, which events a full hour raises,
 * and how the hour is stored, reset and shown. ClockOnly records the events with the hour that
 * listeners see, while the tests read the caption separately, because the two differ at midnight.
 * Time moves either through fixed steps, which count only while the game is playing, or through
 * direct calls such as AddMinute, which work on a stopped clock too.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/BoardFixture.h"

namespace {

// A clock on its own: the board's object is shown but the board is not initialised, so only the
// clock's listeners (and the recorder's) hang on the events.
struct ClockOnly : BoardFixture {
    std::vector<std::string> log;
    explicit ClockOnly(const std::map<std::string, float>& floats = {}) : BoardFixture(floats) {
        // The object is activated before Initialize, and the recorder is added last, behind
        // listeners the clock may have hung on the same events.
        board->gameObject->SetActive(true);
        clock().Initialize();
        events->OnHouerUpdate.AddListener([this] { log.push_back("hour " + Hour()); });
        events->OnEvening.AddListener([this] { log.push_back("evening " + Hour()); });
        events->OnNight.AddListener([this] { log.push_back("night " + Hour()); });
    }
    std::string Hour() { return std::to_string(static_cast<int>(clock().GetCurrentHour())); }
    // One fixed step per frame.
    void FixedSteps(int n) {
        for (int i = 0; i < n; ++i) scene.Step(0.02f);
    }
};

TEST(ClockControl, HalfHourIsTheFirstFixedStepPastItsLength) {
    ClockOnly c;
    c.gm->SetOnPlay();
    c.FixedSteps(83);
    EXPECT_EQ(c.clock().hours->text, "8:00");
    c.FixedSteps(1);
    EXPECT_EQ(c.clock().hours->text, "8:30");
    // The excess is dropped: the next half hour again takes 84 steps.
    c.FixedSteps(83);
    EXPECT_EQ(c.clock().hours->text, "8:30");
    c.FixedSteps(1);
    EXPECT_EQ(c.clock().hours->text, "9:00");
    EXPECT_FLOAT_EQ(c.clock().GetOneHourTickCount(), 80.0f / 24);
}

// 24 half hours of 84 steps lead from 8:00 to 20:00. The expected order also fixes that the hour
// update comes before the evening or night event of the same hour.
TEST(ClockControl, DayFromMorningToNightRaisesTwelveHoursEveningAtEighteenNightAtTwenty) {
    ClockOnly c;
    c.gm->SetOnPlay();
    c.FixedSteps(24 * 84);
    std::vector<std::string> expected;
    for (int h = 9; h <= 20; ++h) {
        expected.push_back("hour " + std::to_string(h));
        if (h == 18) expected.push_back("evening 18");
        if (h == 20) expected.push_back("night 20");
    }
    EXPECT_EQ(c.log, expected);
    EXPECT_EQ(c.clock().hours->text, "20:00");
}

// AddMinute moves the clock by half an hour, and only the second call, which completes the hour,
// raises an update.
TEST(ClockControl, StoppedClockCountsNothingButDrivenStepsStillWork) {
    ClockOnly c;
    c.FixedSteps(500);
    EXPECT_EQ(c.clock().hours->text, "8:00");
    c.clock().AddMinute();
    EXPECT_EQ(c.clock().hours->text, "8:30");
    c.clock().AddMinute();
    EXPECT_EQ(c.clock().hours->text, "9:00");
    EXPECT_EQ(c.log, std::vector<std::string>{"hour 9"});
    c.gm->SetOnPlay();
    c.gm->SetOnPause();
    c.FixedSteps(500);
    EXPECT_EQ(c.clock().hours->text, "9:00");
}

// The hour is wrapped after its listeners have run: they read 24, while the caption afterwards
// shows 0:00.
TEST(ClockControl, MidnightListenersSeeTwentyFourAndTheCaptionWraps) {
    ClockOnly c;
    c.clock().SetHours(23);
    c.clock().AddMinute();
    c.clock().AddMinute();
    EXPECT_EQ(c.log.back(), "hour 24");
    EXPECT_EQ(c.clock().hours->text, "0:00");
    EXPECT_TRUE(c.clock().IsNight());
}

// The night listener runs inside the AddMinute that completes 20:00. Its own half hour shows as
// 20:30, but the outer call then clears the half-hour mark, in the caption and in the stored
// Current15.
TEST(ClockControl, HalfHourAddedInsideTheHourUpdateIsLost) {
    ClockOnly c;
    std::string seen;
    c.events->OnNight.AddListener([&] {
        c.clock().AddMinute();
        seen = c.clock().hours->text;
    });
    c.clock().SetHours(19);
    c.clock().AddMinute();
    c.clock().AddMinute();
    EXPECT_EQ(seen, "20:30");
    EXPECT_EQ(c.clock().hours->text, "20:00");
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("Current15"), 0.0f);
}

TEST(ClockControl, AddHourKeepsTheHalfHour) {
    ClockOnly c;
    c.clock().AddMinute();  // 8:30
    // Unlike a pair of AddMinute calls, AddHour completes no half hour: 8:30 becomes 9:30, and the
    // hour update is still raised.
    c.clock().AddHour();
    EXPECT_EQ(c.clock().hours->text, "9:30");
    c.clock().AddMinute();  // one half hour ends the new hour
    EXPECT_EQ(c.clock().hours->text, "10:00");
    EXPECT_EQ(c.log, (std::vector<std::string>{"hour 9", "hour 10"}));
}

TEST(ClockControl, StoredHalfHourSurvivesARestart) {
    BoardFixture f({{"Current15", 1.0f}});
    f.board->gameObject->SetActive(true);
    f.clock().Initialize();
    EXPECT_EQ(f.clock().hours->text, "8:30");
}

TEST(ClockControl, ResetUsesEightInitializeAndSetHoursTheMorningHour) {
    ClockOnly c({{"_morningHour", 6.0f}});
    EXPECT_EQ(c.clock().hours->text, "6:00");
    c.clock().AddHours(3);
    c.events->OnStartNewGameEvent.Invoke();
    EXPECT_EQ(c.clock().hours->text, "8:00");
    EXPECT_TRUE(c.clock().IsStopped());
    // SetHours and AddHours raise no events, and AddHours does not wrap: 22 + 5 stays 27.
    c.clock().SetHours(22);
    c.clock().AddHours(5);
    EXPECT_EQ(c.clock().hours->text, "27:00");
    EXPECT_TRUE(c.log.empty());
}

// Night holds from the night hour on and before 8 in the morning, so with a night hour of 20 both
// 0 and 7 are night, while 8 is day.
TEST(ClockControl, NightHoursAndOddNightHours) {
    struct Case {
        float nightHour;
        float hour;
        bool night;
    };
    for (auto [nightHour, hour, night] : {Case{20, 19, false}, Case{20, 20, true}, Case{20, 7, true},
                                          Case{20, 8, false}, Case{20, 0, true}, Case{20.5f, 20, false}}) {
        ClockOnly c({{"_nightHour", nightHour}});
        c.clock().SetHours(hour);
        EXPECT_EQ(c.clock().IsNight(), night) << nightHour << " " << hour;
    }
    // A night hour with a fraction matches no hour update.
    ClockOnly c({{"_nightHour", 20.5f}});
    c.clock().SetHours(19);
    // Six half hours strike 20, 21 and 22, passing 20.5 without equalling it.
    for (int i = 0; i < 6; ++i) c.clock().AddMinute();
    for (auto& line : c.log) EXPECT_EQ(line.rfind("night", 0), std::string::npos);
}

// Zero and negative lengths fall back to 80, hence 80 / 24 per hour, while 48 is accepted and
// gives 2. The accepted case comes last, so it also shows that the earlier warnings do not linger
// in the log.
TEST(ClockControl, DayLengthOfNothingIsRefusedWithAWarning) {
    struct Case {
        float dayLenght;
        float hour;
        bool warned;
    };
    for (auto [dayLenght, hour, warned] :
         {Case{0, 80.0f / 24, true}, Case{-10, 80.0f / 24, true}, Case{48, 2, false}}) {
        ClockOnly c({{"_dayLenght", dayLenght}});
        EXPECT_FLOAT_EQ(c.clock().GetOneHourTickCount(), hour) << dayLenght;
        EXPECT_EQ(engine::Debug::Contains(engine::LogType::Warning, "[ClockControl]"), warned) << dayLenght;
    }
}

}  // namespace
