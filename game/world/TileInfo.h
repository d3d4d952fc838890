#pragma once
// One cell of a map file: the palette index of its tile and the cell ("id", "position").
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

struct TileInfo {
    int id = 0;
    engine::Vector3Int position{};

    TileInfo() = default;
    TileInfo(engine::Vector3Int pos, int guid) : id(guid), position(pos) {}
};

// Keys in the order the file holds them; missing keys read as 0, unknown keys are ignored.
template <class Json>
void to_json(Json& j, const TileInfo& t) {
    j = Json::object();
    j["id"] = t.id;
    Json p = Json::object();
    p["x"] = t.position.x;
    p["y"] = t.position.y;
    p["z"] = t.position.z;
    j["position"] = std::move(p);
}

template <class Json>
void from_json(const Json& j, TileInfo& t) {
    t.id = j.value("id", 0);
    t.position = {};
    if (auto it = j.find("position"); it != j.end()) {
        t.position.x = it->value("x", 0);
        t.position.y = it->value("y", 0);
        t.position.z = it->value("z", 0);
    }
}
