#include "game/world/TilemapManager.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/pathfinding/PathFinder.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/EventManager.h"
#include "game/core/FileHandler.h"
#include "game/core/GameManager.h"
#include "game/world/TileControl.h"
#include "game/world/TileType.h"
#include "game/world/WorldLinks.h"

namespace {
const char* kCurrentMapIndex = "CurrentMapIndex";

bool IsKnownTileType(int t) {
    switch (static_cast<TileType>(t)) {
        case TileType::Snow:
        case TileType::Swamp:
        case TileType::Water:
        case TileType::Bonfire:
        case TileType::Camp:
        case TileType::NightCover:
        case TileType::Stump:
        case TileType::Tree:
        case TileType::Oak:
        case TileType::Meat:
        case TileType::Corn:
            return true;
    }
    return false;
}
}  // namespace

std::string TilemapManager::SaveFileName(int day) { return "save_" + std::to_string(day) + ".txt"; }
std::string TilemapManager::LevelResourceName(int index) { return "Level_" + std::to_string(index); }

int TilemapManager::GetCurrentMapIndex() const { return engine::PlayerPrefs::GetInt(kCurrentMapIndex, 1); }
void TilemapManager::SetCurrentMapIndex(int value) { engine::PlayerPrefs::SetInt(kCurrentMapIndex, value); }

void TilemapManager::Initialize() {
    SetGameManagerLink();
    tilemaps.clear();
    if (_groundMap) tilemaps.emplace_back(_groundMap->gameObject->name, _groundMap);
    if (_obstaclesMap) tilemaps.emplace_back(_obstaclesMap->gameObject->name, _obstaclesMap);
}

engine::Tilemap* TilemapManager::FindMap(const std::string& key) const {
    for (const auto& [name, map] : tilemaps)
        if (name == key) return map.get();
    return nullptr;
}

void TilemapManager::LoadTutorialMap() {
    engine::Debug::Log("Load tutorial map");
    Initialize();
    LoadLevelMapNoRescan("tutorial");
}

void TilemapManager::LoadRandomMap() {
    Initialize();
    SetCurrentMapIndex(engine::Random::Range(1, mapsCount + 1));
    LoadLevelMap(LevelResourceName(GetCurrentMapIndex()));
}

void TilemapManager::ReloadCurrentMap() {
    Initialize();
    LoadLevelMap(LevelResourceName(GetCurrentMapIndex()));
}

void TilemapManager::LoadLevel() {
    Initialize();
    LoadLevelMap(LevelResourceName(Level));
}

void TilemapManager::CreateSave(int day) {
    _saveDay = day;
    SaveMap(FileHandler::GetSavePath(SaveFileName(day)));
}

void TilemapManager::LoadSave(int day) { LoadSavedMap(FileHandler::GetSavePath(SaveFileName(day)), SaveFileName(day)); }

void TilemapManager::LoadSave() { LoadSave(_saveDay); }

void TilemapManager::CreateLevel() {
    SaveMap(FileHandler::GetLevelsFolderPath("level_" + std::to_string(Level) + ".txt"));
}

void TilemapManager::CreateTutorial() { SaveMap(FileHandler::GetLevelsFolderPath("tutorial.txt")); }

void TilemapManager::ClearMap() {
    if (_groundMap) _groundMap->ClearAllTiles();
    if (_obstaclesMap) _obstaclesMap->ClearAllTiles();
}

template <class Read>
std::vector<TilemapData> TilemapManager::ReadRecords(const std::string& name, Read read) {
    try {
        return read();
    } catch (const std::exception& e) {
        // A broken map must not stop the game: it loads nothing, as an empty file would.
        engine::Debug::LogError("Map file '" + name + "' could not be read, nothing loaded: " + e.what());
        return {};
    }
}

void TilemapManager::LoadSavedMap(const std::string& path, const std::string& name) {
    LoadData(ReadRecords(name, [&] { return FileHandler::ReadListFromSave<TilemapData>(path); }));
    StartSequence(RescanMaps());
}

void TilemapManager::LoadLevelMap(const std::string& name) {
    LoadLevelMapNoRescan(name);
    StartSequence(RescanMaps());
}

void TilemapManager::LoadLevelMapNoRescan(const std::string& name) {
    LoadData(ReadRecords(name, [&] { return FileHandler::ReadListFromResource<TilemapData>(name); }));
}

void TilemapManager::LoadData(const std::vector<TilemapData>& records) {
    for (const auto& record : records) {
        engine::Tilemap* map = FindMap(record.key);
        if (!map) {
            engine::Debug::LogError("Found saved data for tilemap called '" + record.key +
                                    "', but Tilemap does not exist in scene.");
            continue;
        }
        map->ClearAllTiles();
        for (const auto& info : record.tiles) {
            if (info.id < 0 || static_cast<std::size_t>(info.id) >= levelTileList.size() ||
                !levelTileList[static_cast<std::size_t>(info.id)]) {
                engine::Debug::LogError("Reference " + std::to_string(info.id) + " could not be found.");
                continue;
            }
            const engine::TileRef& tile = levelTileList[static_cast<std::size_t>(info.id)];
            map->SetTile(info.position, tile);
            if (!IsKnownTileType(tile->Type))
                throw std::out_of_range("tile kind " + std::to_string(tile->Type) + " of '" + tile->name + "'");
            auto type = tile->TypeAs<TileType>();
            if (type != TileType::Tree && type != TileType::Oak) continue;
            engine::GameObject* obj = map->GetInstantiatedObject(info.position);
            TileControl* control = obj ? obj->GetComponent<TileControl>() : nullptr;
            if (!control) continue;
            if (type == TileType::Tree) {
                control->woodCount = WorldLinks::TreeWood();
                control->timeOnTile = WorldLinks::TimeOnTree();
            } else {
                control->woodCount = WorldLinks::OakWood();
                control->timeOnTile = WorldLinks::TimeOnOak();
            }
        }
    }
}

std::vector<TilemapData> TilemapManager::BuildRecords() {
    Initialize();
    std::vector<TilemapData> records;
    for (const auto& [name, map] : tilemaps) {
        TilemapData data;
        data.key = name;
        if (map) {
            engine::BoundsInt b = map->cellBounds();
            for (int x = b.xMin(); x < b.xMax(); ++x)
                for (int y = b.yMin(); y < b.yMax(); ++y) {
                    engine::TileRef tile = map->GetTile({x, y, 0});
                    if (!tile) continue;
                    for (std::size_t i = 0; i < levelTileList.size(); ++i)
                        if (levelTileList[i] == tile) {
                            data.tiles.emplace_back(engine::Vector3Int{x, y, 0}, static_cast<int>(i));
                            break;
                        }
                }
        }
        records.push_back(std::move(data));
    }
    return records;
}

void TilemapManager::SaveMap(const std::string& path) {
    auto records = BuildRecords();
    try {
        FileHandler::SaveToJSON<TilemapData>(records, path);
    } catch (const std::exception& e) {
        // The day goes on without its save rather than stopping half-way through a new day.
        engine::Debug::LogError("Map file '" + path + "' could not be written: " + e.what());
    }
}

engine::Sequence TilemapManager::RescanMaps() {
    co_await engine::Wait(0.1f);
    if (engine::PathFinder* finder = engine::PathFinder::Active()) finder->Scan();
    co_await engine::Wait(0.1f);
    engine::Debug::Log("Path graph rescanned");
    if (gm && gm->eventManager) gm->eventManager->OnMapLoadedEvent.Invoke();
}
