#pragma once
// Turns map files into tiles and tiles into map files: the shipped level maps and the tutorial
// map (text resources), the map of each day (a save file), the authoring output, a random level
// for a new game (remembered under "CurrentMapIndex"), and after every load except the
// tutorial's a rescan of the path graph before OnMapLoadedEvent. Owned and called by the ground.
//
// A map file is a JSON list of TilemapData, the ground map's record first; each cell refers to
// its tile by the tile's index in levelTileList, so the palette's order is the file format.
//
// A day's save that is missing, holds no map, cannot be read or passes the size a map may have
// (its span, its tile count, cells far out) gives no map, and LoadSave says why (its caller
// decides what the player gets); an unreadable or oversized one is first renamed
// "<file>.unreadable-<timestamp>" so that later saves cannot overwrite it. One that is there but
// could not be read this time (no access, too many open files) stays, and the rest of the run
// saves nothing (SaveFolder::KeepSavedGame), so the next start can resume it. A shipped level that
// is missing or broken is replaced by the next one that loads, a missing tutorial map by a
// level, and either is reported through the error sink. One that could not be read this time is
// replaced the same way for this run only: the chosen level stays "CurrentMapIndex", and without
// the tutorial the run saves nothing, so the next start is a first run again.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/tilemap/LevelTile.h"
#include "engine/tilemap/Tilemap.h"
#include "game/core/GameComponent.h"
#include "game/world/TilemapData.h"

class TilemapManager : public GameComponent {
public:
    // The saved maps by object name, in insertion order (ground, then obstacles).
    std::vector<std::pair<std::string, engine::Ref<engine::Tilemap>>> tilemaps;
    // The palette; never reorder it.
    std::vector<engine::TileRef> levelTileList;
    engine::Ref<engine::Tilemap> _groundMap;
    engine::Ref<engine::Tilemap> _obstaclesMap;
    int _saveDay = 0;
    int mapsCount = 4;
    int Level = 1;

    void Initialize();
    void LoadTutorialMap();
    void LoadRandomMap();
    void ReloadCurrentMap();
    void LoadLevel();
    void CreateSave(int day);
    // "" when the day's map was loaded, else why not.
    std::string LoadSave(int day);
    std::string LoadSave();
    void CreateLevel();
    void CreateTutorial();
    void ClearMap();
    void SetLevel(int level) { _saveDay = level; }

    // The records of the saved maps as they stand (what SaveMap writes).
    std::vector<TilemapData> BuildRecords();
    // Sets the maps from records (the loader's core, without reading a file).
    void LoadData(const std::vector<TilemapData>& records);
    // Why the records cannot be a map ("" when they can): more cells than a 512 by 512 map has
    // (a cell counts once whatever its layers hold), a layer with more tiles than that, a layer
    // spanning more than 512 cells a side, or a cell far out of the int range.
    static std::string CheckMapLimits(const std::vector<TilemapData>& records);
    static std::string SaveFileName(int day);
    static std::string LevelResourceName(int index);

private:
    int GetCurrentMapIndex() const;
    void SetCurrentMapIndex(int value);
    engine::Tilemap* FindMap(const std::string& key) const;
    std::string LoadSavedMap(const std::string& path, const std::string& name);
    std::string LoadLevelMap(const std::string& name);
    // `failedThisTime`, when given, tells a read that failed this time (the resource may be
    // sound) from a missing or broken one.
    std::string LoadLevelMapNoRescan(const std::string& name, bool* failedThisTime = nullptr);
    // Level `index`, or else the first other level that loads (then remembered as the current
    // one, unless `index` could only not be read this time); the failure is reported. False
    // when no level loads at all.
    bool LoadLevelOrAnother(int index);
    // Why the records give no map ("" when the ground map got tiles).
    std::string Load(const std::vector<TilemapData>& records, const std::string& name);
    void Report(const std::string& problem);
    // Reads a file's records; a file that cannot be read is logged with its name and gives none.
    template <class Read>
    std::vector<TilemapData> ReadRecords(const std::string& name, Read read);
    void SaveMap(const std::string& path);
    engine::Sequence RescanMaps();
};
