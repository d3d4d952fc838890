#pragma once
// Populates the map with animals and keeps them for the day. Each new day it spawns the day's
// mix (bears for the first slots as the days go by, wolves for the last five, foxes before them,
// rabbits only when the count is above ten plus the day), records the spawn points and kinds in
// the day's file "animals_{day}.txt", recreates a saved day's animals at their spawn points, and
// clears every animal at night, on a restart, on a new game and whenever a map has loaded. It
// also places the tutorial's rabbit and answers whether an animal stands at a tapped point.
// Owned by the ground, which initialises it; every animal is a child of the spawner's object.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/core/GameComponent.h"
#include "game/core/UnitType.h"
#include "game/wildlife/SaveUnitData.h"

class GroundControl;
class AnimalControl;

// Which object template makes which kind of animal (scene configuration).
struct UnitTypeToTemplate {
    UnitType type = UnitType::MOUSE;
    engine::Template templateObject;
};

class AnimalSpawnControl : public GameComponent {
public:
    // The kinds the day's mix can ask for; the template list must hold each.
    static constexpr UnitType kSpawnedKinds[] = {UnitType::RABBIT, UnitType::FOX, UnitType::WOLF, UnitType::BEAR};

    // Refuses (logs an error and keeps no templates) a list that lacks a spawned kind, so
    // a broken scene shows at start-up instead of failing in the middle of a spawn.
    void Initialize(GroundControl* ground);
    void SpawnAnimalsOnMap();
    void SpawnAnimals();
    void Reset();
    void SpawnTutorialAnimal();
    // True when an animal's stored position lies less than 0.5 from the point in the plane.
    bool AnimalOnPosition(engine::Vector3 searchPosition) const;
    // Writes the day's records; throws what the write met (FileHandlerError).
    void SaveState(int day);
    // Removes the day's file (absent is fine); throws FileAccessError.
    void DiscardState(int day);
    void LoadState(int day);

    // The kind that slot i of n takes on that day.
    static UnitType KindForSlot(int i, int n, int day);
    static std::string FileName(int day) { return "animals_" + std::to_string(day) + ".txt"; }

    // Scene configuration.
    void SetTemplates(std::vector<UnitTypeToTemplate> templates) { _templates = std::move(templates); }
    // For the state report and tests: the live list (entries of destroyed animals read empty)
    // and the day's records.
    const std::vector<engine::Ref<AnimalControl>>& Items() const { return _items; }
    const std::vector<SaveUnitData>& Records() const { return _saveUnitData; }
    bool TemplatesRefused() const { return _refused; }

private:
    const UnitTypeToTemplate* TemplateOf(UnitType type) const;
    int CurrentDay() const;
    // The records of the day's file; a file that cannot be read, holds too many animals or puts
    // one off the map is reported, moved aside as "<file>.unreadable-<timestamp>" and gives none.
    // One that is there but could not be read this time is reported and stays, and the rest of
    // the run saves nothing (SaveFolder::KeepSavedGame).
    std::vector<SaveUnitData> ReadDayFile(int day);
    void Report(const std::string& problem);
    // Why the records cannot be a day's animals ("" when they can).
    std::string CheckRecords(const std::vector<SaveUnitData>& records) const;
    // Instantiates the kind at the point as a child of this object and initialises it.
    AnimalControl* Place(UnitType type, engine::Vector3 point);

    std::vector<UnitTypeToTemplate> _templates;
    int _animalsCount = 0;
    engine::Ref<GroundControl> _ground;
    std::vector<SaveUnitData> _saveUnitData;
    std::vector<engine::Ref<AnimalControl>> _items;
    bool _refused = false;
};
