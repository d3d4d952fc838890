#pragma once
// The whole game built headless past its first day's spawn, with the wildlife's parts at hand
// and a stand-in creature whose battle numbers a test chooses.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/scene/WildlifeParts.h"
#include "game/survival/ClockControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/MealControl.h"
#include "game/survival/TobrinControl.h"
#include "game/survival/Unit.h"
#include "game/wildlife/AnimalControl.h"
#include "game/wildlife/AnimalSpawnControl.h"
#include "game/wildlife/BattleBoard.h"
#include "game/world/GroundControl.h"
#include "support/HeadlessGameTest.h"

// A creature with chosen numbers.
struct StandIn : Unit {
    int power = 20, maxHp = 100;
    float speed = 10;
    int GetPower() override { return power; }
    int GetMaxHP() override { return maxHp; }
    float GetSpeed() override { return speed; }
    int GetDamage() override { return power; }
};

class WildlifeTest : public HeadlessGameTest {
protected:
    void Start(std::vector<std::string> prefs = {}, std::uint64_t seed = 7) {
        engine::PlayerPrefs::DeleteAll();  // a fresh install: day 0, no saved day to resume
        HeadlessOptions options;
        options.seed = seed;
        options.prefs = {"isFirstRun=int:0"};
        options.prefs.insert(options.prefs.end(), prefs.begin(), prefs.end());
        Build(options);
        Run(1);
    }

    GameManager& gm() { return *driver->gm(); }
    MainBoardControl& board() { return *gm().mainBoard; }
    AnimalSpawnControl& spawner() { return *board().ground->_animals; }
    BattleBoard& battle() { return *board().battle; }
    TobrinControl& hero() { return *board().tobrin; }
    EventManager& events() { return *gm().eventManager; }

    // The spawner's children that are neither destroyed nor about to be.
    std::vector<AnimalControl*> Live() {
        std::vector<AnimalControl*> out;
        for (const auto& child : spawner().gameObject->children())
            if (child->IsAlive() && !child->IsDestroyQueued())
                if (auto* a = child->GetComponent<AnimalControl>()) out.push_back(a);
        return out;
    }
    // An animal of that kind made from the scene's template, as the spawner makes one.
    AnimalControl* Place(UnitType kind, engine::Vector3 at) {
        for (auto& t : AnimalTemplates())
            if (t.type == kind) {
                auto* obj = driver->scene().Instantiate(t.templateObject, at, spawner().gameObject);
                auto* a = obj->GetComponent<AnimalControl>();
                a->Initialize();
                a->position = at;
                return a;
            }
        return nullptr;
    }
    StandIn* MakeStandIn(UnitType type, int power, int maxHp, float speed) {
        auto* obj = driver->scene().CreateObject("StandIn");
        auto* s = obj->AddComponent<StandIn>();
        s->type = type;
        s->power = power;
        s->maxHp = maxHp;
        s->speed = speed;
        return s;
    }
    // Clears the day's animals now (as a reset does at the frame's end).
    void ClearAnimals() {
        spawner().Reset();
        driver->scene().FlushDestroys();
    }
    // One frame of exactly one fixed step.
    void Step() { driver->scene().Step(driver->scene().time.fixedDeltaTime); }
};
