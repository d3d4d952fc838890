#pragma once
// One record of the day's animal file: where an animal was spawned or loaded and its kind
// ({"position":{"x":..,"y":..,"z":..},"type":13}).
#include "engine/core/Math.h"
#include "game/core/JsonHelper.h"
#include "game/core/UnitType.h"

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
    // A coordinate beyond float range or not finite would reach the physics as infinity.
    const Json& p = j.at("position");
    if (!p.is_object()) throw MalformedJson("an animal's \"position\" is not an object: " + JsonHelper::Excerpt(p));
    if (!p.contains("x") || !p.contains("y")) throw MalformedJson("an animal's \"position\" lacks x or y");
    d.position = {JsonHelper::FiniteFloatMember(p, "x", 0.0f), JsonHelper::FiniteFloatMember(p, "y", 0.0f),
                  JsonHelper::FiniteFloatMember(p, "z", 0.0f)};
    if (!j.contains("type")) throw MalformedJson("an animal lacks its \"type\"");
    d.type = static_cast<UnitType>(JsonHelper::WholeMember(j, "type", 0));
}
