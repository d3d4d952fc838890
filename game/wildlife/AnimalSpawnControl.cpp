/*
 * Turns the day number and the ground's free points into living animals plus a list of records,
 * which SaveState writes and LoadState reads back. Once Initialize has run, events drive it: a
 * loaded map leads to SpawnAnimalsOnMap, which clears the old animals and then spawns for day 0 or
 * reads the file of another day, while night, a new game and a restart only clear. Spawning and
 * loading both build through Place and record the point at once, so a saved day starts again from
 * its spawn points.
 */
#include "game/wildlife/AnimalSpawnControl.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/AppPaths.h"
#include "game/core/ErrorsHandlerManager.h"
#include "game/core/EventManager.h"
#include "game/core/FileHandler.h"
#include "game/core/GameManager.h"
#include "game/core/SaveFolder.h"
#include "game/survival/MainBoardControl.h"
#include "game/tuning/RemoteConfigManager.h"
#include "game/wildlife/AnimalControl.h"
#include "game/world/GroundControl.h"

namespace {
// The tutorial's rabbit starts here, away from the camp.
constexpr engine::Vector3 kTutorialSpawn{3, 3, 0};
}  // namespace

// The game manager link comes first because the listeners are added through gm. The animal count
// is read once here, so a tuning value that changes later does not reach _animalsCount.
void AnimalSpawnControl::Initialize(GroundControl* ground) {
    SetGameManagerLink();
    _animalsCount = RemoteConfigManager::GetAnimalsSpawnCount();
    _ground = ground;
    std::string missing;
    for (UnitType kind : kSpawnedKinds)
        if (!TemplateOf(kind)) missing += (missing.empty() ? "" : ", ") + UnitTypeName(kind);
    if (!missing.empty()) {
        engine::Debug::LogError("Animal templates refused: no template for " + missing + "; no animal will be spawned");
        // With the list empty TemplateOf finds nothing, so Place makes no animal even on a path
        // that does not test _refused. The listeners below are still added.
        _templates.clear();
        _refused = true;
    }
    auto& events = *gm->eventManager;
    events.OnNight.AddListener(this, &AnimalSpawnControl::Reset);
    events.OnStartNewGameEvent.AddListener(this, &AnimalSpawnControl::Reset);
    events.OnRestartEvent.AddListener(this, &AnimalSpawnControl::Reset);
    events.OnMapLoadedEvent.AddListener(this, &AnimalSpawnControl::SpawnAnimalsOnMap);
}

// An entry whose templateObject is empty is passed over and so counts as missing. The result
// points into _templates and holds only until that list changes.
const UnitTypeToTemplate* AnimalSpawnControl::TemplateOf(UnitType type) const {
    for (const auto& t : _templates)
        if (t.type == type && t.templateObject) return &t;
    return nullptr;
}

// The tests run in order, so bears take a slot before wolves and foxes do. With n = 20 on day 3,
// slots 0 to 2 are bears, 3 to 9 rabbits, 10 to 14 foxes and 15 to 19 wolves. With n = 4 on day 0,
// n - 5 is negative and all four are wolves.
UnitType AnimalSpawnControl::KindForSlot(int i, int n, int day) {
    if (i < day) return UnitType::BEAR;
    if (i >= n - 5) return UnitType::WOLF;
    if (i >= n - 10) return UnitType::FOX;
    return UnitType::RABBIT;
}

// Null means the kind has no template, and the callers stop there. An object without an
// AnimalControl is destroyed before the throw, so it does not linger as a child of the spawner.
// The caller still has to run the animal's initialisation and set its position.
AnimalControl* AnimalSpawnControl::Place(UnitType type, engine::Vector3 point) {
    const UnitTypeToTemplate* tpl = TemplateOf(type);
    if (!tpl) return nullptr;
    engine::GameObject* obj = gameObject->scene().Instantiate(tpl->templateObject, point, gameObject);
    auto* animal = obj->GetComponent<AnimalControl>();
    if (!animal) {
        engine::Destroy(obj);
        throw std::runtime_error("The template for " + UnitTypeName(type) + " makes no animal");
    }
    return animal;
}

int AnimalSpawnControl::CurrentDay() const {
    // A ground built without its board (tools, tests) plays day 0.
    return gm && gm->mainBoard ? gm->mainBoard->GetCurrentDay() : 0;
}

void AnimalSpawnControl::SpawnAnimalsOnMap() {
    Reset();
    const int day = CurrentDay();
    // Only day 0 draws a fresh mix here; any other day comes from its file, so loading a map does
    // not reroll its animals.
    if (day != 0)
        LoadState(day);
    else
        SpawnAnimals();
}

// Appends to both lists without clearing them, so a new day relies on an earlier Reset, such as
// the one at night.
void AnimalSpawnControl::SpawnAnimals() {
    if (_refused || !_ground) return;
    const int day = CurrentDay();
    const int n = _animalsCount;
    for (int i = 0; i < n; ++i) {
        const UnitType kind = KindForSlot(i, n, day);
        // The draw looks at base cells and not at other animals, so two may share a point. When it
        // finds nothing, the animals already placed stay.
        auto point = _ground->GetFreePositionForSpawn();
        if (!point) {
            engine::Debug::LogWarning("No free cell to spawn an animal on; the day's spawn stops at animal " +
                                      std::to_string(i));
            return;
        }
        AnimalControl* animal = Place(kind, *point);
        if (!animal) return;
        animal->Initialize();
        // AnimalOnPosition compares this field and not the object's own position, so it must be
        // set for a tap to find the animal before its first move ends.
        animal->position = *point;
        _items.emplace_back(animal);
        // Taken now and not updated afterwards: an animal that moves or is eaten later in the day
        // keeps its record as spawned.
        _saveUnitData.push_back({animal->gameObject->GetPosition(), animal->type});
    }
}

void AnimalSpawnControl::Reset() {
    _items.clear();
    _saveUnitData.clear();
    // Every child goes, not just the animals in _items, so nothing that must outlive the day may
    // be parented to this object.
    for (const auto& child : gameObject->children()) engine::Destroy(child.get());
}

// Adds no record, so the tutorial's rabbit is not written to a day file.
void AnimalSpawnControl::SpawnTutorialAnimal() {
    if (_refused) return;
    AnimalControl* animal = Place(UnitType::RABBIT, kTutorialSpawn);
    if (!animal) return;
    animal->InitializeTutorial();
    _items.emplace_back(animal);
}

bool AnimalSpawnControl::AnimalOnPosition(engine::Vector3 searchPosition) const {
    // Destroyed animals no longer count: a tap on the spot of an eaten one finds nothing.
    for (const auto& item : _items) {
        if (!item) continue;
        const float dx = item->position.x - searchPosition.x, dy = item->position.y - searchPosition.y;
        // Compares squares to spare the root: 0.25 is 0.5 squared. Offsets of 0.3 and 0.3 give
        // 0.18, a hit; 0.4 and 0.4 give 0.32, a miss.
        if (dx * dx + dy * dy < 0.25f) return true;
    }
    return false;
}

void AnimalSpawnControl::SaveState(int day) {
    FileHandler::SaveToJSON(_saveUnitData, FileHandler::GetSavePath(FileName(day)));
}

void AnimalSpawnControl::DiscardState(int day) { FileHandler::RemoveFile(FileHandler::GetSavePath(FileName(day))); }

std::vector<SaveUnitData> AnimalSpawnControl::ReadDayFile(int day) {
    const std::string path = FileHandler::GetSavePath(FileName(day));
    std::string problem;
    try {
        auto records = FileHandler::ReadListFromSave<SaveUnitData>(path);
        // Records that parse but fail this check leave the try block without an exception and are
        // moved aside below like unreadable content.
        problem = CheckRecords(records);
        if (problem.empty()) return records;
    } catch (const std::exception& e) {
        const std::string why = FileHandler::FailedThisTime(e);
        // An exception that is neither a passing read failure nor a FileHandlerError goes on to
        // the caller, and the file stays where it is.
        if (why.empty() && !dynamic_cast<const FileHandlerError*>(&e)) throw;
        if (!why.empty()) {
            // Not damage: the file stays, and nothing this run does may save over the day it holds.
            problem = "The animals of day " + std::to_string(day) + " could not be read (" + why +
                      "); the file is kept as it is and the day goes on without them";
            SaveFolder::KeepSavedGame(problem);
            problem += ": the next start resumes day " + std::to_string(day) + " with them";
            Report(problem);
            return {};
        }
        problem = e.what();
    }
    // Kept under another name, as an unreadable map is: the next save of that day must not
    // overwrite it, and the next start must not meet it again.
    std::error_code ec;
    const std::string aside = path + ".unreadable-" + engine::AppPaths::AsideStamp();
    // The error_code form reports a failed rename through ec instead of throwing, so the day still
    // goes on and only the message differs.
    std::filesystem::rename(path, aside, ec);
    problem = "The animals of day " + std::to_string(day) + " could not be read (" + problem +
              "); the day goes on without them" +
              (ec ? "; the file could not be moved aside: " + ec.message() : "; the file is kept as '" + aside + "'");
    Report(problem);
    return {};
}

void AnimalSpawnControl::Report(const std::string& problem) {
    engine::Debug::LogError("[AnimalSpawnControl] " + problem);
    if (gm && gm->errors) gm->errors->HandleException("[AnimalSpawnControl]", problem, engine::LogType::Error);
}

std::string AnimalSpawnControl::CheckRecords(const std::vector<SaveUnitData>& records) const {
    // A day's spawn never makes more animals than the tuning allows.
    if (records.size() > static_cast<std::size_t>(RemoteConfigManager::kMaxAnimalsSpawnCount))
        return std::to_string(records.size()) + " animals, more than the " +
               std::to_string(RemoteConfigManager::kMaxAnimalsSpawnCount) + " a day can hold";
    // Without a ground or its map, only the number of records is judged.
    const engine::Tilemap* map = _ground ? _ground->_ground.get() : nullptr;
    if (!map) return "";
    for (std::size_t i = 0; i < records.size(); ++i) {
        const engine::Vector3Int cell = map->WorldToCell(records[i].position);
        // Must come before the walkable test, since IsWalkable answers true for a cell that holds
        // nothing at all.
        if (!map->HasTile(cell)) return "animal " + std::to_string(i) + " stands off the map";
        // Spawns are made on walkable cells only: one on water or rock was not written by a spawn.
        if (!_ground->IsWalkable(cell)) return "animal " + std::to_string(i) + " stands where no one can walk";
    }
    return "";
}

void AnimalSpawnControl::LoadState(int day) {
    // Read before the lists are cleared, so an exception leaves them as they were, and before the
    // _refused test, so a bad file is reported even when no animal can be made. Standing animals
    // are not destroyed here; SpawnAnimalsOnMap calls Reset first.
    auto records = ReadDayFile(day);
    _items.clear();
    _saveUnitData.clear();
    if (_refused) return;
    for (const auto& record : records) {
        AnimalControl* animal = Place(record.type, record.position);
        // from_json accepts any whole number as a kind, so an unknown one shows up only here. The
        // animals and records made before it are kept.
        if (!animal) {
            engine::Debug::LogWarning("The animals of day " + std::to_string(day) +
                                      " hold a kind without a template (" + UnitTypeName(record.type) +
                                      "); the load stops there");
            return;
        }
        animal->Initialize();
        animal->position = record.position;
        _items.emplace_back(animal);
        _saveUnitData.push_back({animal->gameObject->GetPosition(), animal->type});
    }
}
