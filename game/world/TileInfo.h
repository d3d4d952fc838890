#pragma once
// One cell of a map file: the palette index of its tile and the cell ("id", "position").
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "game/core/JsonHelper.h"

struct TileInfo {
    int id = 0;
    engine::Vector3Int position{};

    TileInfo() = default;
    TileInfo(engine::Vector3Int pos, int guid) : id(guid), position(pos) {}
};

// Keys in the order the file holds them; missing keys read as 0, unknown keys are ignored. A
// member that is not a whole number in int range makes the record unreadable.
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
    if (!j.is_object()) throw MalformedJson("a cell is not an object: " + JsonHelper::Excerpt(j));
    t.id = JsonHelper::WholeMember(j, "id", 0);
    t.position = {};
    if (auto it = j.find("position"); it != j.end()) {
        if (!it->is_object())
            throw MalformedJson("a cell's \"position\" is not an object: " + JsonHelper::Excerpt(*it));
        t.position.x = JsonHelper::WholeMember(*it, "x", 0);
        t.position.y = JsonHelper::WholeMember(*it, "y", 0);
        t.position.z = JsonHelper::WholeMember(*it, "z", 0);
    }
}
