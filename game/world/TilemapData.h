#pragma once
// One map of a map file: the name of the tile-map object it belongs to and its cells ("key",
// "tiles"). A file holds the ground map's record first, then the obstacles map's.
#include <string>
#include <vector>

#include "game/world/TileInfo.h"

struct TilemapData {
    std::string key;
    std::vector<TileInfo> tiles;
};

template <class Json>
void to_json(Json& j, const TilemapData& d) {
    j = Json::object();
    j["key"] = d.key;
    Json tiles = Json::array();
    for (const auto& t : d.tiles) tiles.push_back(Json(t));
    j["tiles"] = std::move(tiles);
}

template <class Json>
void from_json(const Json& j, TilemapData& d) {
    d.key = j.value("key", std::string());
    d.tiles.clear();
    if (auto it = j.find("tiles"); it != j.end() && it->is_array())
        for (const auto& t : *it) d.tiles.push_back(t.template get<TileInfo>());
}
