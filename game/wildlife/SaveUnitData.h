#pragma once
// One record of the day's animal file: where an animal was spawned or loaded and its kind
// ({"position":{"x":..,"y":..,"z":..},"type":13}).
#include "engine/core/Math.h"
#include "game/wildlife/UnitType.h"

struct SaveUnitData {
    engine::Vector3 position{};
    UnitType type = UnitType::MOUSE;
};

template <class Json>
void to_json(Json& j, const SaveUnitData& d) {
    j = Json::object();
    Json p = Json::object();
    p["x"] = d.position.x;
    p["y"] = d.position.y;
    p["z"] = d.position.z;
    j["position"] = std::move(p);
    j["type"] = static_cast<int>(d.type);
}

template <class Json>
void from_json(const Json& j, SaveUnitData& d) {
    const Json& p = j.at("position");
    d.position = {p.at("x").template get<float>(), p.at("y").template get<float>(), p.value("z", 0.0f)};
    d.type = static_cast<UnitType>(j.at("type").template get<int>());
}
