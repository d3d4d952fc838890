#include "game/world/TilemapManager.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <tuple>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/pathfinding/PathFinder.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/ErrorsHandlerManager.h"
#include "game/core/EventManager.h"
#include "game/core/FileHandler.h"
#include "game/core/GameManager.h"
#include "game/core/SaveFolder.h"
#include "game/tuning/RemoteConfigManager.h"
#include "game/world/TileControl.h"
#include "game/world/TileType.h"

namespace fs = std::filesystem;

namespace {
const char* kCurrentMapIndex = "CurrentMapIndex";

// The shipped maps span a few dozen cells; a file far beyond these is damaged or hostile: the
// path graph holds an entry per cell of the ground's bounding box, and every tile costs an object
// (a full square of this span already takes some 600 MB).
constexpr long long kMaxMapSpan = 512;
constexpr std::size_t kMaxMapTiles = std::size_t{512} * 512;
// Cells stay well inside int so that neighbours, distances and cube coordinates cannot overflow.
constexpr int kMaxCellCoordinate = 1 << 20;
}  // namespace

std::string TilemapManager::CheckMapLimits(const std::vector<TilemapData>& records) {
    // Cells, not tiles: the ground of a cell and the obstacle on it are one cell of the map.
    std::vector<std::tuple<int, int, int>> cells;
    for (const auto& record : records) {
        if (record.tiles.size() > kMaxMapTiles)
            return "the map '" + record.key + "' holds more than " + std::to_string(kMaxMapTiles) +
                   " tiles, more than a map may hold";
        if (record.tiles.empty()) continue;
        long long minX = record.tiles[0].position.x, maxX = minX;
        long long minY = record.tiles[0].position.y, maxY = minY;
        for (const auto& info : record.tiles) {
            const engine::Vector3Int& p = info.position;
            auto far = [](int v) { return v > kMaxCellCoordinate || v < -kMaxCellCoordinate; };
            if (far(p.x) || far(p.y) || far(p.z))
                return "the cell (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
                       ") of '" + record.key + "' lies too far out";
            minX = std::min<long long>(minX, p.x);
            maxX = std::max<long long>(maxX, p.x);
            minY = std::min<long long>(minY, p.y);
            maxY = std::max<long long>(maxY, p.y);
            cells.emplace_back(p.x, p.y, p.z);
        }
        if (maxX - minX + 1 > kMaxMapSpan || maxY - minY + 1 > kMaxMapSpan)
            return "the map '" + record.key + "' spans " + std::to_string(maxX - minX + 1) + " by " +
                   std::to_string(maxY - minY + 1) + " cells, more than " + std::to_string(kMaxMapSpan) + " a side";
    }
    std::sort(cells.begin(), cells.end());
    const auto distinct = static_cast<std::size_t>(std::unique(cells.begin(), cells.end()) - cells.begin());
    if (distinct > kMaxMapTiles)
        return "more than " + std::to_string(kMaxMapTiles) + " cells, more than a map may hold";
    return "";
}

namespace {
// The cast accepts any int, so the switch is the real check. A kind added to TileType must be
// added here as well, or LoadData throws on maps that use it.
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
        case TileType::Corn: return true;
    }
    return false;
}
}  // namespace

std::string TilemapManager::SaveFileName(int day) { return "save_" + std::to_string(day) + ".txt"; }
std::string TilemapManager::LevelResourceName(int index) { return "Level_" + std::to_string(index); }

int TilemapManager::GetCurrentMapIndex() const { return engine::PlayerPrefs::GetInt(kCurrentMapIndex, 1); }
void TilemapManager::SetCurrentMapIndex(int value) { engine::PlayerPrefs::SetInt(kCurrentMapIndex, value); }

// Starts from an empty list, so repeated calls add no duplicates. The keys are the objects' names:
// renaming a tile-map object cuts it off from the files already written.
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
    bool thisTime = false;
    std::string problem = LoadLevelMapNoRescan("tutorial", &thisTime);
    if (problem.empty()) {
        // No rescan sequence and no announcement, but a graph left from a map loaded before
        // would send the hero over this map's water: the graph follows the map at once.
        if (engine::PathFinder* finder = engine::PathFinder::Active()) finder->Scan();
        return;
    }
    // A level is a playable first run; the tutorial's own steps simply find no map of theirs.
    if (thisTime) {
        // Only this run is without the tutorial: it plays from memory, so that the first run is
        // not stored as done and the next start begins with the tutorial.
        SaveFolder::SaveNothingThisRun(problem, "the tutorial map could not be read; this run's changes are not saved");
        problem +=
            "; a level is played this time, and nothing of this run is saved: the next start begins the tutorial";
    } else {
        problem += "; a level is played instead";
    }
    Report(problem);
    LoadRandomMap();
}

void TilemapManager::LoadRandomMap() {
    Initialize();
    // Stored before loading, so that ReloadCurrentMap brings the same level back;
    // LoadLevelOrAnother overwrites it when a different level has to stand in.
    SetCurrentMapIndex(engine::Random::Range(1, mapsCount + 1));
    LoadLevelOrAnother(GetCurrentMapIndex());
    // Started even when no level could be loaded, because the sequence is also what raises
    // OnMapLoadedEvent.
    StartSequence(RescanMaps());
}

void TilemapManager::ReloadCurrentMap() {
    Initialize();
    LoadLevelOrAnother(GetCurrentMapIndex());
    StartSequence(RescanMaps());
}

bool TilemapManager::LoadLevelOrAnother(int index) {
    bool thisTime = false;
    std::string problem = LoadLevelMapNoRescan(LevelResourceName(index), &thisTime);
    if (problem.empty()) return true;
    for (int other = 1; other <= mapsCount; ++other) {
        if (other == index) continue;
        if (LoadLevelMapNoRescan(LevelResourceName(other)).empty()) {
            // A level that could not be read this time stays the chosen one: a restart and the
            // next start try it again. One that is broken for good gives way to the other.
            if (!thisTime) SetCurrentMapIndex(other);
            Report(problem + "; level " + std::to_string(other) +
                   (thisTime ? " is played this time" : " is played instead"));
            return true;
        }
    }
    Report(problem + "; no other level could be loaded either");
    return false;
}

void TilemapManager::LoadLevel() {
    Initialize();
    LoadLevelMap(LevelResourceName(Level));
}

// Remembers the day, so that LoadSave without an argument reads this save back.
void TilemapManager::CreateSave(int day) {
    _saveDay = day;
    SaveMap(FileHandler::GetSavePath(SaveFileName(day)));
}

std::string TilemapManager::LoadSave(int day) {
    return LoadSavedMap(FileHandler::GetSavePath(SaveFileName(day)), SaveFileName(day));
}

std::string TilemapManager::LoadSave() { return LoadSave(_saveDay); }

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
        // Passed on after logging, because the callers differ: LoadSavedMap moves the file aside,
        // while LoadLevelMapNoRescan turns the error into its result text.
        throw;
    }
}

std::string TilemapManager::Load(const std::vector<TilemapData>& records, const std::string& name) {
    // Refused before a tile is set: the map keeps what it had and the caller reports the file.
    if (std::string problem = CheckMapLimits(records); !problem.empty()) throw std::length_error(problem);
    LoadData(records);
    std::size_t groundTiles = 0;
    const std::string groundName = _groundMap ? _groundMap->gameObject->name : "";
    for (const auto& record : records)
        if (record.key == groundName) groundTiles += record.tiles.size();
    if (groundTiles == 0) return "The map file '" + name + "' holds no map";
    return "";
}

std::string TilemapManager::LoadSavedMap(const std::string& path, const std::string& name) {
    std::string problem;
    std::error_code ec;
    // Only a file known to be absent is missing; one that cannot even be looked at is read, and
    // the read says why it fails.
    if (fs::symlink_status(path, ec).type() == fs::file_type::not_found) {
        problem = "The save '" + name + "' is missing";
    } else {
        try {
            problem = Load(ReadRecords(name, [&] { return FileHandler::ReadListFromSave<TilemapData>(path); }), name);
        } catch (const std::exception& e) {
            if (std::string why = FileHandler::FailedThisTime(e); !why.empty()) {
                // Not damage: the file stays, and nothing this run does may save over its game.
                problem = "The save '" + name + "' could not be read (" + why + "); it is kept as it is";
                SaveFolder::KeepSavedGame(problem);
            } else {
                // Kept under another name: the next saves of that day number must not overwrite it.
                std::string aside = path + ".unreadable-" + engine::AppPaths::AsideStamp();
                fs::rename(path, aside, ec);
                problem = "The save '" + name + "' could not be read (" + e.what() + ")" +
                          (ec ? "; it could not be moved aside: " + ec.message() : "; it is kept as '" + aside + "'");
            }
        }
    }
    StartSequence(RescanMaps());
    return problem;
}

std::string TilemapManager::LoadLevelMap(const std::string& name) {
    std::string problem = LoadLevelMapNoRescan(name);
    StartSequence(RescanMaps());
    return problem;
}

std::string TilemapManager::LoadLevelMapNoRescan(const std::string& name, bool* failedThisTime) {
    try {
        return Load(ReadRecords(name, [&] { return FileHandler::ReadListFromResource<TilemapData>(name); }), name);
    } catch (const std::exception& e) {
        const std::string why = FileHandler::FailedThisTime(e);
        if (failedThisTime) *failedThisTime = !why.empty();
        return "The map '" + name + "' could not be loaded: " + (why.empty() ? e.what() : why);
    }
}

// The log comes first and needs no game manager, so the problem is recorded even when there is no
// error sink to pass it to.
void TilemapManager::Report(const std::string& problem) {
    engine::Debug::LogError("[TilemapManager] " + problem);
    if (gm && gm->errors) gm->errors->HandleException("[TilemapManager]", problem, engine::LogType::Error);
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
                control->woodCount = RemoteConfigManager::GetTreeWood();
                control->timeOnTile = static_cast<float>(RemoteConfigManager::GetTimeOnTree());
            } else {
                control->woodCount = RemoteConfigManager::GetOakWood();
                control->timeOnTile = RemoteConfigManager::GetTimeOnOak();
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
            // The upper limits are exclusive: a minimum of -6 and a width of 13 give cells -6 to
            // 6. Only depth 0 is read, so tiles at another z are not saved.
            for (int x = b.xMin(); x < b.xMax(); ++x)
                for (int y = b.yMin(); y < b.yMax(); ++y) {
                    engine::TileRef tile = map->GetTile({x, y, 0});
                    if (!tile) continue;
                    // The first match wins, so a tile listed twice is saved under its lower index;
                    // a tile outside the palette gets no entry.
                    for (std::size_t i = 0; i < levelTileList.size(); ++i)
                        if (levelTileList[i] == tile) {
                            data.tiles.emplace_back(engine::Vector3Int{x, y, 0}, static_cast<int>(i));
                            break;
                        }
                }
        }
        // Added even without cells, so that loading the file later clears that map instead of
        // leaving old tiles on it.
        records.push_back(std::move(data));
    }
    return records;
}

void TilemapManager::SaveMap(const std::string& path) {
    // A failed write goes to the caller: the board decides what a day without its map means.
    FileHandler::SaveToJSON<TilemapData>(BuildRecords(), path);
}

// Listeners hear of the map only after both waits and the scan, so code that starts a load must
// not count on OnMapLoadedEvent having fired when the call returns. The event is raised even if no
// path finder is active.
engine::Sequence TilemapManager::RescanMaps() {
    co_await engine::Wait(0.1f);
    if (engine::PathFinder* finder = engine::PathFinder::Active()) finder->Scan();
    co_await engine::Wait(0.1f);
    engine::Debug::Log("Path graph rescanned");
    if (gm && gm->eventManager) gm->eventManager->OnMapLoadedEvent.Invoke();
}
