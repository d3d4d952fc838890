/*
 * Tests the sound manager alone in a small scene, with stepped time in place of a running game.
 * Every sound gets its own named source, and the tests ask which of them play, at what volume and
 * since when. Start stores the switches and initializes the manager; calls or game events then set
 * off volume ramps and timed sequences, and Frames moves them on. Source volumes and the
 * listener's volume are separate: the sound switch acts on the listener, while the ramps write to
 * the sources.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/scene/Links.h"
#include "game/ui/SoundItem.h"
#include "game/ui/SoundManager.h"

using engine::AudioListener;
using engine::AudioSource;
using engine::PlayerPrefs;

namespace {

// Eight frames make one second, so Frames(24) is exactly 3 s with no rounding.
constexpr float kFrame = 0.125f;  // exact in binary: ramps move by 1/16 a frame

// A sound manager with one long source per sound (two ghosts), a GameManager that is never
// woken (so no start-up chain runs) and the three switches stored as each test wants.
class SoundManagerTest : public ::testing::Test {
protected:
    // Objects are created between BeginLoad and EndLoad. The "Sound" object has to exist before
    // the first call of Source, which looks it up as the parent.
    void SetUp() override {
        PlayerPrefs::Open(":memory:");
        PlayerPrefs::DeleteAll();
        scene.BeginLoad();
        auto* gmObj = scene.CreateObject("GameManager");
        gmObj->SetActive(false);
        gm = gmObj->AddComponent<GameManager>();
        LinkCore(*gm);
        events = gmObj->AddComponent<EventManager>();
        auto* settings = gmObj->AddComponent<GameSettings>();
        settings->_settins = {{SettingItemType::SOUND, "Sound", true},
                              {SettingItemType::MUSIC, "Music", true},
                              {SettingItemType::BEEP, "Alarm", true}};
        gm->eventManager = events;
        gm->settings = settings;
        auto* obj = scene.CreateObject("Sound");
        sm = obj->AddComponent<SoundManager>();
        sm->mainThemes = {Source("theme")};
        sm->mainBacks = {Source("ambient")};
        sm->ghosts = {Source("ghost1"), Source("ghost2")};
        sm->steps = {Source("step")};
        sm->punchs = {Source("punch")};
        sm->miss = {Source("miss")};
        sm->chops = {Source("chop")};
        sm->alarm = Source("alarm");
        sm->select = Source("select");
        sm->heal = Source("heal");
        sm->click = Source("click");
        sm->win = Source("win");
        sm->lose = Source("lose");
        scene.EndLoad();
        gm->soundManager = sm;
        // Set by hand, as this GameManager is not woken, and before the first frame so the
        // components can find it there. TearDown has to clear it again, because the object goes
        // away with the scene.
        GameManager::instance = gm;
        scene.StepFrames(1, kFrame);
    }
    void TearDown() override { GameManager::instance = nullptr; }

    // Creates a source under "Sound" and files it by name, so names must be unique or the map
    // loses the earlier one. The clip lasts 60 s, longer than any test here runs, so a source does
    // not fall silent by reaching its end. It has no samples, as only the playing state and time
    // matter.
    AudioSource* Source(const std::string& name) {
        auto* obj = scene.CreateObject(name, scene.Find("Sound"));
        auto* src = obj->AddComponent<AudioSource>();
        src->clip = std::make_shared<engine::AudioClip>(name, 60.0f, [] { return std::vector<float>{}; });
        sources[name] = src;
        return src;
    }
    // The switches are stored first, since Initialize is what puts them into force. It can be
    // called again within a test to change them.
    void Start(bool sound, bool music, bool beep = true) {
        PlayerPrefs::SetInt("SOUND", sound ? 1 : 0);
        PlayerPrefs::SetInt("MUSIC", music ? 1 : 0);
        PlayerPrefs::SetInt("BEEP", beep ? 1 : 0);
        sm->Initialize();
    }
    void Frames(int n) { scene.StepFrames(n, kFrame); }
    // Names come out in alphabetical order, as the map is sorted, which lets a test compare whole
    // lists. A source muted by the listener still counts as playing.
    std::vector<std::string> Playing() const {
        std::vector<std::string> out;
        for (auto& [name, src] : sources)
            if (src->isPlaying()) out.push_back(name);
        return out;
    }
    // The source's own volume, without the listener's. An unknown name throws from at().
    float Vol(const std::string& name) { return sources.at(name)->volume; }
    bool Plays(const std::string& name) { return sources.at(name)->isPlaying(); }
    // Seconds since the source last started.
    float Since(const std::string& name) { return sources.at(name)->time(); }

    engine::Scene scene;
    GameManager* gm = nullptr;
    EventManager* events = nullptr;
    SoundManager* sm = nullptr;
    std::map<std::string, AudioSource*> sources;
};

TEST_F(SoundManagerTest, EffectsFollowTheSoundSwitch) {
    struct Case {
        SoundType type;
        std::vector<std::string> plays;
    };
    const Case cases[] = {
        {SoundType::button, {"click"}}, {SoundType::select, {"select"}}, {SoundType::unselect, {"select"}},
        {SoundType::miss, {"miss"}},    {SoundType::punch, {"punch"}},   {SoundType::heal, {"heal"}},
        {SoundType::steps, {"step"}},   {SoundType::shoping, {"chop"}},  {SoundType::alarm, {"alarm"}},
    };
    for (bool on : {true, false}) {
        Start(on, false);
        EXPECT_FLOAT_EQ(AudioListener::volume(), on ? 1.0f : 0.0f);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(SoundTypeName(c.type)) + (on ? " on" : " off"));
            sm->PlaySound(c.type);
            EXPECT_EQ(Playing(), on ? c.plays : std::vector<std::string>{});
            // Every source is also stopped directly after StopAll, so that no effect is still
            // playing when the next case compares the full list.
            sm->StopAll();
            for (auto& [n, s] : sources) s->Stop();
        }
    }
    EXPECT_TRUE(Playing().empty());
}

TEST_F(SoundManagerTest, RandomEffectsDrawFromTheWholeArray) {
    Start(true, false);
    // The array is replaced after Start, so the draw has to use its current contents and size.
    sm->punchs = {Source("punch_a"), Source("punch_b"), Source("punch_c")};
    std::map<std::string, int> heard;
    // With even, independent draws the chance of missing one of three sounds in 60 tries is about
    // 3 * (2/3)^60, far below one in a billion.
    for (int i = 0; i < 60; ++i) {
        sm->Punch();
        for (auto& name : Playing()) ++heard[name];
        for (auto& [n, src] : sources) src->Stop();
    }
    EXPECT_EQ(heard.size(), 3u);
    for (auto& [name, count] : heard) EXPECT_GT(count, 0) << name;
}

TEST_F(SoundManagerTest, ThemeRampsUpToPointFourAndAmbientToOneInTwoSeconds) {
    Start(true, true);
    sm->PlayMainTheme();
    EXPECT_TRUE(Plays("theme"));
    EXPECT_TRUE(Plays("ambient"));
    EXPECT_FLOAT_EQ(Vol("theme"), 0);
    EXPECT_FLOAT_EQ(Vol("ambient"), 0);
    Frames(8);  // one second
    // Halfway through the 2 s ramp both stand at half their targets: 0.4 / 2 = 0.2 and 1 / 2 =
    // 0.5.
    EXPECT_FLOAT_EQ(Vol("theme"), 0.2f);
    EXPECT_FLOAT_EQ(Vol("ambient"), 0.5f);
    Frames(8);
    EXPECT_FLOAT_EQ(Vol("theme"), 0.4f);
    EXPECT_FLOAT_EQ(Vol("ambient"), 1.0f);
    sources["theme"]->volume = 0.9f;  // the ramp has ended: nothing writes any more
    Frames(4);
    EXPECT_FLOAT_EQ(Vol("theme"), 0.9f);
}

TEST_F(SoundManagerTest, MusicOffStopsAtOnceAndRampsDownFromPointSeven) {
    Start(true, true);
    sm->PlayMainTheme();
    // 2.5 s, so the 2 s ramp up is over and the theme stands at 0.4 before the music is switched
    // off.
    Frames(20);
    sm->ChangeMusic(false);
    EXPECT_FALSE(Plays("theme"));
    EXPECT_FALSE(Plays("ambient"));
    // The way down starts from a fixed 0.7 and not from the 0.4 just reached: the volume jumps up
    // at once, on a source that has already stopped. One second later it is at 0.7 / 2 = 0.35.
    EXPECT_FLOAT_EQ(Vol("theme"), 0.7f);
    EXPECT_FLOAT_EQ(Vol("ambient"), 1.0f);
    Frames(8);
    EXPECT_FLOAT_EQ(Vol("theme"), 0.35f);
    EXPECT_FLOAT_EQ(Vol("ambient"), 0.5f);
    Frames(8);
    EXPECT_FLOAT_EQ(Vol("theme"), 0);
    EXPECT_FLOAT_EQ(Vol("ambient"), 0);
    // The music switch works on the sources alone; the listener keeps its volume, so effects can
    // still be heard.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);

    sm->ChangeMusic(true);  // back on: from the start, ramped up again
    EXPECT_TRUE(Plays("theme"));
    Frames(16);
    EXPECT_FLOAT_EQ(Vol("theme"), 0.4f);
    EXPECT_FLOAT_EQ(Vol("ambient"), 1.0f);
}

TEST_F(SoundManagerTest, SoundOffAtStartThemePlaysSilentlyUntilSoundTurnsOn) {
    Start(false, true);
    sm->PlayMainTheme();
    // With the sound off the theme is not held back: it plays and ramps while the listener, at 0,
    // keeps it inaudible.
    EXPECT_TRUE(Plays("theme"));
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
    Frames(16);
    EXPECT_FLOAT_EQ(Vol("ambient"), 1);

    sm->ChangeSound(true);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    EXPECT_TRUE(Plays("theme"));
    EXPECT_FLOAT_EQ(Since("theme"), 0);  // played again from the beginning
    // The ambient source already stood at 1, so this ramp ends at once and touches nothing.
    Frames(16);
    EXPECT_FLOAT_EQ(Vol("ambient"), 1);

    sm->ChangeSound(false);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
    EXPECT_FALSE(Plays("theme"));
}

TEST_F(SoundManagerTest, MusicSwitchOffMeansNoThemeAtStart) {
    Start(true, false);
    sm->PlayMainTheme();
    EXPECT_TRUE(Playing().empty());
}

TEST_F(SoundManagerTest, TimeScaleZeroStandsRampsAndLoopsStill) {
    Start(true, true);
    sm->PlayMainTheme();
    // Half a second of the 2 s ramp, which puts the ambient source at about a quarter.
    Frames(4);
    sm->MonstersPlay();
    engine::Time::SetTimeScale(0);
    // One frame passes at time scale 0 before the volume is noted, so the comparison covers only
    // frames that ran wholly under the stopped clock.
    Frames(1);
    float held = Vol("ambient");
    Frames(40);
    EXPECT_FLOAT_EQ(Vol("ambient"), held);
    EXPECT_LT(held, 0.5f);
    // Source time runs on while the time scale is 0. The 41 frames make 5.125 s, beyond the 3 s at
    // which a ghost is normally cut off, so a sum above 4 s shows that the sequence stood still.
    EXPECT_GT(Since("ghost1") + Since("ghost2"), 4.0f);  // never cut off, never restarted
    engine::Time::SetTimeScale(1);
    // 1.5 s more completes the ramp that had run 0.5 s before the stop.
    Frames(12);
    EXPECT_FLOAT_EQ(Vol("ambient"), 1);
}

TEST_F(SoundManagerTest, GhostsFollowEachOtherEveryThreeSecondsUntilStopped) {
    Start(true, true);
    sm->MonstersPlay();
    ASSERT_EQ(Playing().size(), 1u);
    std::string first = Playing()[0];
    // 2.875 s, the last frame before the change.
    Frames(23);
    EXPECT_EQ(Playing(), std::vector<std::string>{first});
    Frames(1);  // 3 s: cut off, and the next one starts
    // Which ghost follows is left open; the test asks that exactly one plays and that it has just
    // started.
    ASSERT_EQ(Playing().size(), 1u);
    EXPECT_FLOAT_EQ(Since(Playing()[0]), 0);

    Frames(8);  // 1 s into the second ghost
    sm->MonstersStop();
    EXPECT_TRUE(Playing().empty());
    // 5 s is well past the 3 s wait, so a loop still alive would have shown itself.
    Frames(40);  // the waiting loop woke, found the night over and started nothing
    EXPECT_TRUE(Playing().empty());
    EXPECT_FALSE(sm->IsNight());
}

TEST_F(SoundManagerTest, GameEventsEndTheNightAndResetStopsTheSequences) {
    Start(true, true);
    // Each event must end the night on its own, so the ghosts are started again for every one of
    // them.
    for (engine::Event* ev : {&events->OnNewDay, &events->OnStartNewGameEvent, &events->EndGameEvent, &events->Reset}) {
        sm->MonstersPlay();
        ev->Invoke();
        EXPECT_FALSE(sm->IsNight());
        EXPECT_TRUE(Playing().empty());
    }
    // Reset also ends the ramps: the volumes stay where the first step left them.
    sm->PlayMainTheme();
    events->Reset.Invoke();
    Frames(16);
    EXPECT_FLOAT_EQ(Vol("theme"), 0);
    EXPECT_FLOAT_EQ(Vol("ambient"), 0);
    EXPECT_TRUE(Plays("theme"));
}

TEST_F(SoundManagerTest, EveningAlarmBeepsThreeTimesHalfASecondApart) {
    struct Case {
        bool sound, beep, heard;
    };
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << " beep " << c.beep);
        Start(c.sound, false, c.beep);
        events->OnEvening.Invoke();
        EXPECT_EQ(Plays("alarm"), c.heard);
        // The first beep belongs to the event itself, before any frame, so it is counted here and
        // the loop finds the other two.
        int starts = c.heard ? 1 : 0;
        // 24 frames are 3 s, far more than three beeps half a second apart need, so a fourth would
        // be counted too.
        for (int frame = 0; frame < 24; ++frame) {
            float before = Since("alarm");
            Frames(1);
            // A source's time grows while it plays; a smaller value than one frame ago means it
            // was started again.
            if (Plays("alarm") && Since("alarm") < before) ++starts;
        }
        EXPECT_EQ(starts, c.heard ? 3 : 0);
        sources["alarm"]->Stop();
        // Drops whatever listens to the evening event before the next pass initializes the manager
        // again, so no handler from this pass answers the next evening.
        events->OnEvening.RemoveAllListeners();
    }
}

TEST_F(SoundManagerTest, FootstepsFourTimesAndStopStepsEndsEveryRun) {
    Start(false, false);  // the walker's steps ignore the switch (the listener silences them)
    sm->PlaySteps();
    EXPECT_TRUE(Plays("step"));
    float last = 0;
    int starts = 1;
    // 2 s, beyond the last expected step at 1.125 s, so a fifth one would be noticed.
    for (int frame = 0; frame < 16; ++frame) {
        Frames(1);
        if (Since("step") < last) ++starts;
        last = Since("step");
    }
    EXPECT_EQ(starts, 4);  // at 0, 0.375, 0.75 and 1.125 s: each 0.3 s wait ends on the next 1/8 s frame
    sources["step"]->Stop();
    sm->PlaySound(SoundType::steps);  // the effect honours the switch
    EXPECT_FALSE(Plays("step"));

    Start(true, false);
    // Two runs overlap on purpose, and StopSteps has to end both. The source is then stopped by
    // hand, so a run that survived would be seen starting it again within the 2.5 s that follow.
    sm->PlaySteps();
    sm->PlaySteps();
    Frames(1);
    sm->StopSteps();
    sources["step"]->Stop();
    Frames(20);
    EXPECT_FALSE(Plays("step"));
}

TEST_F(SoundManagerTest, SoundItemPlaysItsTypeOnClickAndNeedsAButton) {
    Start(true, false);
    scene.BeginLoad();
    auto* withButton = scene.CreateObject("Ok");
    auto* button = withButton->AddComponent<engine::ui::Button>();
    withButton->AddComponent<SoundItem>()->type = SoundType::heal;
    // An item without a button beside it has nothing to hook into; it must get through loading and
    // a frame without harm and play nothing.
    scene.CreateObject("Plain")->AddComponent<SoundItem>();
    scene.EndLoad();
    Frames(1);
    button->Press();
    EXPECT_EQ(Playing(), std::vector<std::string>{"heal"});
}

}  // namespace
