/*
 * Registers the commands that tap the world or load a level, and the state sections for the map
 * and the point panel. Both tap commands parse their numbers and end in ClickWorld, which turns a
 * world point into an interface click; tap-cell first converts the cell to its centre. The map
 * section walks three tilemaps and reads the level from the same preference that load-level
 * writes. The tilemaps, panel and manager are captured as Refs at registration and tested on each
 * call, as a scene may lack them.
 */
#include "game/driver/WorldCommands.h"

#include <cmath>

#include <exception>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/driver/DriverCommands.h"
#include "game/driver/StateReport.h"
#include "game/wildlife/AnimalSpawnControl.h"
#include "game/world/GroundControl.h"
#include "game/world/PointInfoControl.h"
#include "game/world/TileControl.h"
#include "game/world/TilemapManager.h"

namespace {

const char* KindName(MyTileType t) {
    switch (t) {
        case MyTileType::Ground: return "Ground";
        case MyTileType::Tree: return "Tree";
        case MyTileType::Oak: return "Oak";
        case MyTileType::Obstacle: return "Obstacle";
        case MyTileType::Camp: return "Camp";
        case MyTileType::Bonfire: return "Bonfire";
        case MyTileType::Stump: return "Stump";
        case MyTileType::Water: return "Water";
        case MyTileType::Swamp: return "Swamp";
    }
    // Reached when the value is none of the named kinds, so the cell still gets a text.
    return "?";
}

const char* StateName(MyTileState s) {
    switch (s) {
        case MyTileState::Unselected: return "Unselected";
        case MyTileState::Selected: return "Selected";
        case MyTileState::InProcess: return "InProcess";
    }
    return "?";
}

// Appends to `out` without clearing it, so callers pass an empty vector and index it only after a
// true result. On failure `why` holds the reason, and `out` may already hold the numbers read
// before the bad one.
bool ParseNumbers(const std::vector<std::string>& args, std::size_t count, std::vector<double>& out, std::string& why) {
    if (args.size() != count) {
        why = "expects " + std::to_string(count) + " numbers";
        return false;
    }
    for (const auto& a : args) {
        try {
            std::size_t used = 0;
            double v = std::stod(a, &used);
            // stod stops at the first character it can't use, so "3x" would pass as 3. Comparing
            // the used length refuses it, and the throw leads to the same message as a text that
            // is no number or is out of range.
            if (used != a.size()) throw std::invalid_argument(a);
            out.push_back(v);
        } catch (const std::exception&) {
            why = "not a number: " + a;
            return false;
        }
    }
    return true;
}

// A pointer click at a world point, through the interface's pointer routing (an element over
// the point takes it first, as on a phone).
std::string ClickWorld(engine::Scene* scene, engine::Vector3 world) {
    engine::CameraView view = engine::Camera::MainView(scene);
    // The point takes two steps: the camera turns world into canvas pixels, then the canvas turns
    // those into the layout units that ClickAt is given here.
    engine::Vector2 layout = engine::ui::Canvas::FromPixels(view.WorldToCanvas(world.xy()));
    engine::GameObject* taker = engine::ui::EventSystem::Of(*scene).ClickAt(layout);
    engine::Debug::Log("Tap at (" + std::to_string(world.x) + ", " + std::to_string(world.y) + ") went to " +
                       (taker ? taker->Path() : std::string("nothing")));
    // The answer is empty even when nothing took the click; what took it is found only in the log.
    return "";
}

nlohmann::ordered_json CellJson(engine::Vector3Int c) {
    nlohmann::ordered_json j;
    j["x"] = c.x;
    j["y"] = c.y;
    return j;
}

}  // namespace

void RegisterWorldCommands(SceneContext& ctx) {
    engine::Scene* scene = &ctx.scene;
    engine::Ref<GroundControl> ground = scene->FindComponent<GroundControl>();
    engine::Ref<TilemapManager> manager = scene->FindComponent<TilemapManager>();
    engine::Ref<PointInfoControl> panel = scene->FindComponent<PointInfoControl>();

    DriverCommands::Add("tap-cell", [scene, ground](const std::vector<std::string>& args) -> std::string {
        std::vector<double> v;
        std::string why;
        if (!ParseNumbers(args, 2, v, why)) return "tap-cell X Y: " + why;
        if (!ground || !ground->_ground) return "tap-cell: no ground";
        // Written as a negated "within" test so that NaN, which stod accepts and which fails every
        // comparison, is refused too. The limit also keeps the casts below inside the range of a
        // 32-bit int.
        if (!(std::fabs(v[0]) <= 1e9 && std::fabs(v[1]) <= 1e9)) return "tap-cell X Y: cells lie within 1000000000";
        engine::Vector3Int cell{static_cast<int>(v[0]), static_cast<int>(v[1]), 0};
        // The cast drops the fraction, so 2.5 becomes 2, differs from the input and is refused
        // instead of tapping cell 2.
        if (cell.x != v[0] || cell.y != v[1]) return "tap-cell X Y: cells are whole numbers";
        return ClickWorld(scene, ground->_ground->GetCellCenterWorld(cell));
    });
    DriverCommands::Add("tap-world", [scene](const std::vector<std::string>& args) -> std::string {
        std::vector<double> v;
        std::string why;
        if (!ParseNumbers(args, 2, v, why)) return "tap-world X Y: " + why;
        return ClickWorld(scene, {static_cast<float>(v[0]), static_cast<float>(v[1]), 0});
    });

    // Test tooling: play a given shipped level, as a restart of that level would.
    DriverCommands::Add("load-level", [ground](const std::vector<std::string>& args) -> std::string {
        std::vector<double> v;
        std::string why;
        if (!ParseNumbers(args, 1, v, why)) return "load-level N: " + why;
        const int n = static_cast<int>(v[0]);
        // The ground and its map manager are tested before mapsCount is read, so a scene without
        // them gets the same answer as a level out of range. A fraction such as 1.5 is refused
        // because it differs from n.
        if (n != v[0] || n < 1 || !ground || !ground->_mapManager || n > ground->_mapManager->mapsCount)
            return "load-level N: N is a level number from 1 to the number of levels";
        // Stored before the reload below. The "map" section reads the same key, so its "level"
        // changes at this point, whatever the cells show.
        engine::PlayerPrefs::SetInt("CurrentMapIndex", n);
        // As the restart does, the old map's animals go with it rather than stand on the new one
        // until it is scanned.
        if (ground->_animals) ground->_animals->Reset();
        ground->ReloadCurrentMap();
        return "";
    });

    StateReport::Add("map", [ground, manager]() {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        // Falls back to level 1 when no level has been stored yet.
        j["level"] = engine::PlayerPrefs::GetInt("CurrentMapIndex", 1);
        nlohmann::ordered_json cells = nlohmann::ordered_json::array();
        nlohmann::ordered_json obstacles = nlohmann::ordered_json::array();
        nlohmann::ordered_json cover = nlohmann::ordered_json::array();
        // A missing tilemap leaves its list an empty array, so "cells", "obstacles" and "cover"
        // are there in any case.
        if (ground && ground->_ground) {
            ground->_ground->ForEachTile([&](engine::Vector3Int c, const engine::TileRef& tile) {
                nlohmann::ordered_json cell = CellJson(c);
                cell["tile"] = tile->name;
                engine::GameObject* obj = ground->_ground->GetInstantiatedObject(c);
                // A cell whose tile has no object, or whose object has no TileControl, keeps just
                // x, y and tile; readers can't count on "kind", "state", "wood" or "hours".
                if (TileControl* t = obj ? obj->GetComponent<TileControl>() : nullptr) {
                    cell["kind"] = KindName(t->type);
                    cell["state"] = StateName(t->state);
                    cell["wood"] = t->woodCount;
                    cell["hours"] = t->timeOnTile;
                }
                cells.push_back(std::move(cell));
            });
        }
        if (manager && manager->_obstaclesMap)
            manager->_obstaclesMap->ForEachTile([&](engine::Vector3Int c, const engine::TileRef& tile) {
                nlohmann::ordered_json cell = CellJson(c);
                cell["tile"] = tile->name;
                obstacles.push_back(std::move(cell));
            });
        if (ground && ground->_cover)
            ground->_cover->ForEachTile([&](engine::Vector3Int c, const engine::TileRef& tile) {
                nlohmann::ordered_json cell = CellJson(c);
                cell["tile"] = tile->name;
                cover.push_back(std::move(cell));
            });
        j["cells"] = std::move(cells);
        j["obstacles"] = std::move(obstacles);
        j["cover"] = std::move(cover);
        return j;
    });

    StateReport::Add("pointPanel", [panel]() {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        // Asks for the state in the hierarchy, so a panel that is itself active under a hidden
        // parent counts as not shown.
        const bool shown = panel && panel->gameObject->activeInHierarchy();
        j["shown"] = shown;
        nlohmann::ordered_json texts = nlohmann::ordered_json::object();
        texts["wood"] = panel && panel->_woodText ? panel->_woodText->text : "";
        texts["time"] = panel && panel->_timeText ? panel->_timeText->text : "";
        j["texts"] = std::move(texts);
        // The position is reported whether or not the panel is shown, and a missing panel gives a
        // default vector, so "shown" has to be read first.
        engine::Vector3 p = panel ? panel->gameObject->GetPosition() : engine::Vector3{};
        nlohmann::ordered_json pos = nlohmann::ordered_json::object();
        pos["x"] = p.x;
        pos["y"] = p.y;
        j["position"] = std::move(pos);
        return j;
    });
}
