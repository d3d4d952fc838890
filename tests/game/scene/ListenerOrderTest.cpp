// The game-wide events' listeners in the order the whole scene subscribes them. Several rules
// rest on that order (wood burns before food is eaten, both before the fire check, the animals
// move last; at nightfall the map is cleared and covered before the board's night sequence; a
// new game resets every part before the board's own reset), and it follows only from the order
// in which the parts initialise: moving a part's set-up elsewhere must not change it.
#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/menus/GameTimeControl.h"
#include "game/menus/SettingsButtonsControl.h"
#include "game/menus/TutorialControl.h"
#include "game/routes/PathCalculator.h"
#include "game/routes/PathLineControl.h"
#include "game/routes/TobrinMoveControl.h"
#include "game/routes/WaypointsControl.h"
#include "game/survival/CampControl.h"
#include "game/survival/ClockControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/MealControl.h"
#include "game/survival/TobrinControl.h"
#include "game/survival/WoodControl.h"
#include "game/ui/SoundManager.h"
#include "game/wildlife/AnimalControl.h"
#include "game/wildlife/AnimalSpawnControl.h"
#include "game/world/GroundControl.h"
#include "game/world/NightControl.h"
#include "support/HeadlessGameTest.h"

namespace {

// A listener as the test can see it: the part it is bound to and the class whose operation it
// runs ("wood GameResource" is the wood's own hourly step, "meal MealControl" the eating). Where
// the operation is public, `exact` also checks which one it is.
struct Listener {
    std::string name;  // the operation the rule names, for the failure message
    // Compared by address only, as the key into `parts`. A base-class pointer finds its part there
    // only while the base sits at the object's own address, as `woodStock` and `wood` need.
    const void* owner = nullptr;
    // The type of the pointer to member, not the member itself: two `void()` operations of one
    // class have the same value here, so this field can't tell them apart.
    const std::type_info* operation = nullptr;
    // Left empty by Op, so it has to be tested before it is called; the second argument is the
    // listener's index in the event.
    std::function<bool(const engine::Event&, std::size_t)> exact;
};

// "void (ClockControl::*)()" -> "ClockControl".
std::string ClassOf(const std::type_info* operation) {
    // A listener with no member-function type still needs a name in the failure text, and the
    // calls below would dereference the null pointer.
    if (!operation) return "(not an operation)";
    int status = 0;
    // The demangler returns a malloc'ed buffer, so it is released with free, not delete.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(operation->name(), nullptr, nullptr, &status),
                                                std::free);
    // On failure the buffer is null and can't be made into a string, so the mangled name is used
    // instead.
    std::string s = status == 0 ? text.get() : operation->name();
    auto open = s.find('(');
    auto close = s.find("::*");
    // For "void (ClockControl::*)()" the parenthesis is at 5 and "::*" at 18, so 12 characters
    // from 6 on give "ClockControl". Text without both marks is returned whole.
    return open != std::string::npos && close != std::string::npos ? s.substr(open + 1, close - open - 1) : s;
}

// T comes from the pointer's static type, not from the object: a `GameResource*` to the wood gives
// "GameResource", a `WoodControl*` would give "WoodControl". The text in `name` is never compared,
// so a wrong one fails no test.
template <class T>
Listener Op(T* owner, const std::string& name) {
    // Only the type is spelled out and no method is named, so this works for operations the test
    // has no access to.
    const std::type_info* type = &typeid(void(T::*)());
    return {ClassOf(type) + "." + name, owner, type, nullptr};
}
// Both arguments must deduce the same T. `wood` with `&GameResource::Reset` would not compile,
// which is why the caller passes a `GameResource*`.
template <class T>
Listener Exact(T* owner, void (T::*op)(), const std::string& name) {
    Listener l = Op(owner, name);
    // Owner and operation are captured by value because the check runs long after this call has
    // returned; the event is handed in only then.
    l.exact = [owner, op](const engine::Event& e, std::size_t i) { return e.ListenerIs(i, owner, op); };
    return l;
}

class ListenerOrderTest : public HeadlessGameTest {
protected:
    // Builds the whole game and lets the first morning come, when the day's animals are out (on a
    // first run, the tutorial's rabbit).
    void Start(bool firstRun) {
        // An in-memory store leaves no file behind. It is opened before Build because the options'
        // prefs are written before the game is created.
        engine::PlayerPrefs::Open(":memory:");
        HeadlessOptions options;
        options.seed = 7;
        // The stored key itself is what skips the tutorial, so the value 0 still means a later
        // run.
        if (!firstRun) options.prefs = {"isFirstRun=int:0"};
        auto& d = Build(options);
        d.scene().StepFrames(300);
        auto& scene = d.scene();
        // These and the pointers below are borrowed from the game just built. They have to be
        // fetched again on each Start, since the next Build makes another game.
        events = d.gm()->eventManager.get();
        sound = d.gm()->soundManager.get();
        board = d.gm()->mainBoard.get();
        tutorial = scene.FindComponent<TutorialControl>();
        clock = scene.FindComponent<ClockControl>();
        hero = scene.FindComponent<TobrinControl>();
        walker = scene.FindComponent<TobrinMoveControl>();
        playButton = scene.FindComponent<GameTimeControl>();
        wood = scene.FindComponent<WoodControl>();
        meal = scene.FindComponent<MealControl>();
        camp = scene.FindComponent<CampControl>();
        ground = scene.FindComponent<GroundControl>();
        spawner = scene.FindComponent<AnimalSpawnControl>();
        route = scene.FindComponent<WaypointsControl>();
        lines = scene.FindComponent<PathLineControl>();
        tripPanel = scene.FindComponent<PathCalculator>();
        night = scene.FindComponent<NightControl>();
        strip = scene.FindComponent<SettingsButtonsControl>();
        // Assigning the whole map drops the previous game's parts and animals, whose addresses
        // could otherwise name the wrong object. Several missing parts would share the null key
        // and leave one entry, which still fails the check below.
        parts = {{sound, "sound"}, {board, "board"},   {tutorial, "tutorial"}, {clock, "clock"},
                 {hero, "hero"},   {walker, "walker"}, {playButton, "play"},   {wood, "wood"},
                 {meal, "meal"},   {camp, "camp"},     {ground, "ground"},     {spawner, "spawner"},
                 {route, "route"}, {lines, "lines"},   {tripPanel, "trip"},    {night, "night"},
                 {strip, "strip"}};
        // An ASSERT in a helper leaves only the helper, so the test has to look at HasFatalFailure
        // after Start.
        for (auto& [part, name] : parts) ASSERT_NE(part, nullptr) << "the scene has no " << name;
        ASSERT_NE(events, nullptr);
        if (firstRun) {
            // The tutorial lets its rabbit out at the step where the hero first sets off.
            tutorial->NextStep(5);
            // The frames let the step take effect, so that the rabbit is among the spawner's items
            // when they are named below.
            d.scene().StepFrames(90);
        }
        // Empty slots are skipped and not counted: items A, null, B become "animal 0" and "animal
        // 1".
        int n = 0;
        for (auto& a : spawner->Items())
            if (a) parts[static_cast<const void*>(a.get())] = "animal " + std::to_string(n++);
    }

    std::string Name(const void* owner, const std::type_info* operation) const {
        // An owner that isn't in the map is shown as "unknown" rather than dropped, so an
        // unexpected listener still breaks the comparison.
        auto part = parts.find(owner);
        return (part == parts.end() ? std::string("unknown") : part->second) + " " + ClassOf(operation);
    }

    void ExpectOrder(const std::string& event, const engine::Event& e, const std::vector<Listener>& order) const {
        std::vector<std::string> expected, seen;
        std::string names;
        for (auto& l : order) {
            expected.push_back(Name(l.owner, l.operation));
            names += " " + l.name;
        }
        // No expected name ends in " (gone)", so a listener whose owner has died fails the
        // comparison even in the right place.
        for (auto& l : e.Listeners()) seen.push_back(Name(l.owner, l.operation) + (l.alive ? "" : " (gone)"));
        EXPECT_EQ(seen, expected) << event << " should run:" << names;
        // After a mismatch the indexes of the two lists no longer correspond, and the exact checks
        // would only add misleading failures.
        if (seen != expected) return;
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i].exact) {
                // This separates operations that look alike by name: in `Reset`, MonstersStop and
                // StopAll both read "sound SoundManager", so swapping them is caught only here.
                EXPECT_TRUE(order[i].exact(e, i)) << event << " listener " << i << " is not " << order[i].name;
            }
    }

    std::map<const void*, std::string> parts;
    EventManager* events = nullptr;
    SoundManager* sound = nullptr;
    MainBoardControl* board = nullptr;
    TutorialControl* tutorial = nullptr;
    ClockControl* clock = nullptr;
    TobrinControl* hero = nullptr;
    TobrinMoveControl* walker = nullptr;
    GameTimeControl* playButton = nullptr;
    WoodControl* wood = nullptr;
    MealControl* meal = nullptr;
    CampControl* camp = nullptr;
    GroundControl* ground = nullptr;
    AnimalSpawnControl* spawner = nullptr;
    WaypointsControl* route = nullptr;
    PathLineControl* lines = nullptr;
    PathCalculator* tripPanel = nullptr;
    NightControl* night = nullptr;
    SettingsButtonsControl* strip = nullptr;
};

}  // namespace

// On a first run (the tutorial) and on a later one (the main board at once).
TEST_F(ListenerOrderTest, EveryGameWideEventRunsItsListenersInTheOrderTheRulesRestOn) {
    for (bool firstRun : {true, false}) {
        SCOPED_TRACE(firstRun ? "first run" : "later run");
        Start(firstRun);
        if (HasFatalFailure()) return;
        // The base-class pointers make Op and Exact deduce GameResource, the class whose operation
        // the stocks subscribe.
        GameResource* woodStock = wood;
        GameResource* foodStock = meal;

        // The meal is listed twice, first as "meal GameResource" for the stock's hourly step, then
        // as "meal MealControl" for the eating. The animals are appended after these four, so two
        // animals make six listeners.
        std::vector<Listener> hourly = {Op(woodStock, "OnHourUpdate (burns wood)"), Op(foodStock, "OnHourUpdate"),
                                        Op(meal, "Eat"), Exact(camp, &CampControl::CheckFire, "CheckFire")};
        int animals = 0;
        for (auto& a : spawner->Items()) {
            if (!a) continue;
            ++animals;
            AnimalControl* animal = a.get();
            // The tutorial's rabbit keeps to its own walk.
            bool tutorialAnimal = events->OnHouerUpdate.CountOf(animal, &AnimalControl::MoveTutorial) > 0;
            // An animal subscribed with neither operation also lands in the Move case; the
            // expected list is then longer than the real one and the test fails.
            hourly.push_back(tutorialAnimal ? Exact(animal, &AnimalControl::MoveTutorial, "MoveTutorial")
                                            : Exact(animal, &AnimalControl::Move, "Move"));
        }
        // With no animals the four fixed listeners alone would match, and the rule that animals
        // move last would go untested.
        EXPECT_GT(animals, 0) << "the morning brings animals to move";

        std::vector<Listener> nightfall;
        // The tutorial's listener is expected only on a first run, and then ahead of all the
        // others.
        if (firstRun) nightfall.push_back(Op(tutorial, "OnNight"));
        for (auto& l : std::vector<Listener>{
                 Exact(spawner, &AnimalSpawnControl::Reset, "Reset"), Exact(lines, &PathLineControl::Clear, "Clear"),
                 Exact(night, &NightControl::ShowNightCover, "ShowNightCover"),
                 Exact(tripPanel, &PathCalculator::HidePanel, "HidePanel"),
                 Exact(strip, &SettingsButtonsControl::SlideHide, "SlideHide"), Op(board, "OnNightEvent")})
            nightfall.push_back(l);

        struct Case {
            const char* event;
            // A reference to the live event, so a case is valid only while this pass's game
            // exists.
            const engine::Event& e;
            std::vector<Listener> order;
        };
        // `hourly` and `nightfall` are copied in here, so they must be complete by now. A restart
        // reloads the current map, while a new game loads a random one and also stops the
        // monsters' sound, resets the walker and calls the strip's OnNewGame. In both, and in
        // `Reset`, the board comes last.
        const std::vector<Case> cases = {
            {"OnPlay",
             events->OnPlay,
             {Op(clock, "OnPlayEvent"), Op(hero, "UnSetOnPause"),
              Exact(walker, &TobrinMoveControl::StartMove, "StartMove"),
              Exact(playButton, &GameTimeControl::SetState, "SetState")}},
            {"OnStop",
             events->OnStop,
             {Op(clock, "OnStopEvent"), Op(hero, "SetOnPause"), Exact(walker, &TobrinMoveControl::StopMove, "StopMove"),
              Exact(playButton, &GameTimeControl::SetState, "SetState")}},
            {"OnHouerUpdate", events->OnHouerUpdate, hourly},
            {"OnNight", events->OnNight, nightfall},
            {"OnEvening",
             events->OnEvening,
             {Exact(sound, &SoundManager::Beep, "Beep"),
              Exact(night, &NightControl::ShowEveningCover, "ShowEveningCover")}},
            {"OnNewDay",
             events->OnNewDay,
             {Exact(sound, &SoundManager::MonstersStop, "MonstersStop"),
              Exact(night, &NightControl::HideNightCover, "HideNightCover"),
              Exact(strip, &SettingsButtonsControl::SlideShow, "SlideShow"), Op(board, "NewDayEvent")}},
            {"OnTobrinWorkStop",
             events->OnTobrinWorkStop,
             {Op(hero, "CancelWork"), Exact(walker, &TobrinMoveControl::GetNextPointPath, "GetNextPointPath")}},
            {"OnRestartEvent",
             events->OnRestartEvent,
             {Exact(clock, &ClockControl::Reset, "Reset"), Exact(hero, &TobrinControl::Reset, "Reset"),
              Exact(woodStock, &GameResource::Reset, "Reset"), Exact(foodStock, &GameResource::Reset, "Reset"),
              Exact(ground, &GroundControl::ReloadCurrentMap, "ReloadCurrentMap"),
              Exact(spawner, &AnimalSpawnControl::Reset, "Reset"),
              Exact(route, &WaypointsControl::ClearRoute, "ClearRoute"), Exact(camp, &CampControl::Reset, "Reset"),
              Exact(board, &MainBoardControl::Reset, "Reset")}},
            {"OnStartNewGameEvent",
             events->OnStartNewGameEvent,
             {Exact(sound, &SoundManager::MonstersStop, "MonstersStop"), Exact(clock, &ClockControl::Reset, "Reset"),
              Exact(hero, &TobrinControl::Reset, "Reset"), Exact(woodStock, &GameResource::Reset, "Reset"),
              Exact(foodStock, &GameResource::Reset, "Reset"),
              Exact(ground, &GroundControl::LoadRandomMap, "LoadRandomMap"),
              Exact(spawner, &AnimalSpawnControl::Reset, "Reset"), Exact(walker, &TobrinMoveControl::Reset, "Reset"),
              Exact(route, &WaypointsControl::ClearRoute, "ClearRoute"), Exact(camp, &CampControl::Reset, "Reset"),
              Op(strip, "OnNewGame"), Exact(board, &MainBoardControl::Reset, "Reset")}},
            {"EndGameEvent",
             events->EndGameEvent,
             {Exact(sound, &SoundManager::MonstersStop, "MonstersStop"),
              Exact(route, &WaypointsControl::Clear, "Clear"), Exact(night, &NightControl::FullCover, "FullCover")}},
            {"Reset",
             events->Reset,
             {Exact(sound, &SoundManager::MonstersStop, "MonstersStop"),
              Exact(sound, &SoundManager::StopAll, "StopAll"), Exact(clock, &ClockControl::Reset, "Reset"),
              Exact(hero, &TobrinControl::Reset, "Reset"), Exact(woodStock, &GameResource::Reset, "Reset"),
              Exact(foodStock, &GameResource::Reset, "Reset"),
              Exact(route, &WaypointsControl::ClearRoute, "ClearRoute"), Exact(camp, &CampControl::Reset, "Reset"),
              Exact(night, &NightControl::ShowResetCover, "ShowResetCover"),
              Exact(board, &MainBoardControl::Reset, "Reset")}},
            {"OnMapLoadedEvent",
             events->OnMapLoadedEvent,
             {Exact(spawner, &AnimalSpawnControl::SpawnAnimalsOnMap, "SpawnAnimalsOnMap"),
              Exact(night, &NightControl::HideNightCover, "HideNightCover")}},
        };
        // ExpectOrder fails without stopping the test, so one run reports every event whose order
        // has changed.
        for (auto& c : cases) ExpectOrder(c.event, c.e, c.order);
    }
}
