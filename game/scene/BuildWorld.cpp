#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/pathfinding/PathFinder.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tilemap/LevelTile.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/tilemap/TilemapRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/scene/Builders.h"
#include "game/scene/Links.h"
#include "game/scene/WildlifeParts.h"
#include "game/wildlife/AnimalSpawnControl.h"
#include "game/world/BoardViewControl.h"
#include "game/world/GroundControl.h"
#include "game/world/MyTileType.h"
#include "game/world/NightControl.h"
#include "game/world/PointInfoControl.h"
#include "game/world/PointInfoView.h"
#include "game/world/TileControl.h"
#include "game/world/TileType.h"
#include "game/world/TilemapManager.h"
#include "game/world/UserPointerControl.h"
#include "game/world/WorldLayout.h"

namespace {

// Drawing order in the world: ground, obstacles, cover; what stands on the map above them.
constexpr int kGroundOrder = 0;
constexpr int kObstaclesOrder = 1;
constexpr int kCoverOrder = 2;
constexpr int kPanelOrder = 100;

using engine::Color;
using engine::TileRef;

TileRef MakeTile(const std::string& name, TileType type, const std::string& sprite, MyTileType kind, int wood = 0,
                 float hours = 0, Color color = {1, 1, 1, 1}) {
    auto tile = std::make_shared<engine::LevelTile>();
    tile->name = name;
    tile->Type = static_cast<int>(type);
    tile->sprite = sprite;
    tile->color = color;
    tile->gameObject = engine::Template{name, [kind, wood, hours](engine::GameObject& root) {
                                            auto* control = root.AddComponent<TileControl>();
                                            control->type = kind;
                                            control->woodCount = wood;
                                            control->timeOnTile = hours;
                                        }};
    return tile;
}

// A cover tile: drawn only, no object.
TileRef MakeCover(const std::string& name, const std::string& sprite, Color color) {
    auto tile = std::make_shared<engine::LevelTile>();
    tile->name = name;
    tile->Type = static_cast<int>(TileType::NightCover);
    tile->sprite = sprite;
    tile->color = color;
    return tile;
}

engine::ui::Text* PanelLabel(engine::GameObject& panel, const std::string& name) {
    engine::GameObject* obj = panel.scene().CreateObject(name, &panel);
    auto* text = obj->AddComponent<engine::ui::Text>();
    text->SetEnabled(false);  // held here, drawn by the panel's view
    return text;
}

void SetCoverExtent(engine::Tilemap& cover, const TileRef& tile) {
    const engine::BoundsInt b = WorldLayout::kCoverBounds;
    const engine::Vector3Int lo{b.xMin(), b.yMin(), 0}, hi{b.xMax() - 1, b.yMax() - 1, 0};
    cover.SetTile(lo, tile);
    cover.SetTile(hi, tile);
    cover.SetTile(lo, nullptr);
    cover.SetTile(hi, nullptr);
}

// The camera, kept fitted to the ground map by the board view; until the interface's bars set
// its free area (BuildBoardView) it fits the level into the whole canvas.
void BuildCamera(SceneContext& ctx, engine::Tilemap* groundMap) {
    engine::GameObject* obj = ctx.scene.CreateObject("Main Camera", ctx.world);
    auto* camera = obj->AddComponent<engine::Camera>();
    camera->backgroundColor = engine::Color::Hex(0x1F2A36);
    obj->SetPosition({0, 0, -10});
    auto* view = obj->AddComponent<BoardViewControl>();
    view->camera = camera;
    view->ground = groundMap;
    view->baseBounds = WorldLayout::kLevelBounds;
    view->Fit();
}

// Clicks that no interface element takes reach the ground object; the event system has already
// put the world point under the pointer into the event.
void ConnectPointer(SceneContext& ctx, engine::GameObject* groundObject) {
    engine::Ref<engine::GameObject> target = groundObject;
    engine::ui::EventSystem::Of(ctx.scene).SetWorldRaycaster(
        [target](engine::Vector2, engine::Vector3&) -> engine::GameObject* { return target.get(); });
}

// The point panel: a world object moved above the selected cell, its two labels drawn by a
// world view (not by the interface layer).
PointInfoControl* BuildPointPanel(engine::GameObject& panel) {
    auto* wood = PanelLabel(panel, "Wood");
    auto* time = PanelLabel(panel, "Time");
    auto* info = panel.AddComponent<PointInfoControl>();
    info->_Use = true;
    info->_woodText = wood;
    info->_timeText = time;
    auto* view = panel.AddComponent<PointInfoView>();
    view->woodText = wood;
    view->timeText = time;
    view->sortingOrder = kPanelOrder;
    panel.SetActive(false);
    return info;
}

engine::Tilemap* MakeMap(SceneContext& ctx, const std::string& name) {
    engine::GameObject* obj = ctx.scene.CreateObject(name, ctx.world);
    return obj->AddComponent<engine::Tilemap>();
}

}  // namespace

void BuildWorld(SceneContext& ctx) {
    ctx.world = ctx.scene.CreateObject("World", ctx.root);

    // The palette. Every level, the tutorial map and every day save refer to tiles by their
    // index here, so this order is the map file format: append, never reorder.
    //   0 ground   1 tree    2 oak         3 stump         4 water   5 swamp
    //   6 camp     7 fire    8 fire out    9 cleared ground  10 rocky ground  11 rock
    const Color cleared = Color::Hex(0xD9CDB8);
    const Color rocky = Color::Hex(0xB8BEC6);
    std::vector<TileRef> palette = {
        MakeTile("Ground", TileType::Snow, "hex_snow", MyTileType::Ground),
        MakeTile("Tree", TileType::Tree, "hex_tree", MyTileType::Tree),
        MakeTile("Oak", TileType::Oak, "hex_oak", MyTileType::Oak),
        MakeTile("Stump", TileType::Stump, "hex_stump", MyTileType::Stump, WorldLayout::kStumpWood,
                 WorldLayout::kStumpHours),
        MakeTile("Water", TileType::Water, "hex_water", MyTileType::Water),
        MakeTile("Swamp", TileType::Swamp, "hex_swamp", MyTileType::Swamp),
        MakeTile("Camp", TileType::Camp, "hex_camp", MyTileType::Camp),
        MakeTile("Fire", TileType::Bonfire, "hex_bonfire", MyTileType::Bonfire),
        MakeTile("FireOut", TileType::Bonfire, "hex_bonfire_out", MyTileType::Bonfire),
        MakeTile("Cleared", TileType::Snow, "hex_snow", MyTileType::Ground, 0, 0, cleared),
        MakeTile("RockyGround", TileType::Snow, "hex_snow", MyTileType::Obstacle, 0, 0, rocky),
        MakeTile("Rock", TileType::Snow, "hex_rock", MyTileType::Obstacle),
    };

    // Ground, obstacles and cover, drawn in that order.
    engine::Tilemap* groundMap = MakeMap(ctx, WorldLayout::kGroundMapName);
    engine::Tilemap* obstaclesMap = MakeMap(ctx, WorldLayout::kObstaclesMapName);
    engine::Tilemap* coverMap = MakeMap(ctx, WorldLayout::kCoverMapName);
    groundMap->gameObject->AddComponent<engine::TilemapRenderer>()->sortingOrder = kGroundOrder;
    obstaclesMap->gameObject->AddComponent<engine::TilemapRenderer>()->sortingOrder = kObstaclesOrder;
    coverMap->gameObject->AddComponent<engine::TilemapRenderer>()->sortingOrder = kCoverOrder;

    auto* manager = ctx.scene.CreateObject("TilemapManager", ctx.world)->AddComponent<TilemapManager>();
    manager->levelTileList = palette;
    manager->_groundMap = groundMap;
    manager->_obstaclesMap = obstaclesMap;
    manager->mapsCount = WorldLayout::kMapsCount;

    auto* animals = ctx.scene.CreateObject("Animals", ctx.world)->AddComponent<AnimalSpawnControl>();
    animals->SetTemplates(AnimalTemplates());

    engine::GameObject* panelObj = ctx.scene.CreateObject("PointInfo", ctx.world);
    auto* pointInfo = BuildPointPanel(*panelObj);

    auto* ground = groundMap->gameObject->AddComponent<GroundControl>();
    ground->_animals = animals;
    ground->_mapManager = manager;
    ground->_ground = groundMap;
    ground->_cover = coverMap;
    ground->pointInfo = pointInfo;
    ground->_campTile = palette[6];
    ground->_fireTile = palette[7];
    ground->_fireOffTile = palette[8];
    ground->_stumpTile = palette[3];
    ground->_clearTile = palette[9];
    groundMap->gameObject->AddComponent<UserPointerControl>()->ground = ground;
    LinkWorld(ground->links, *ground, *ground);

    auto* night = ctx.scene.CreateObject("NightCover", ctx.world)->AddComponent<NightControl>();
    night->_cover = coverMap;
    night->_nightTile = MakeCover("Night", "hex_night", {1, 1, 1, 0.92f});
    night->_eveningTile = MakeCover("Evening", "hex_evening", {1, 1, 1, 0.55f});
    night->_foqOfWareTile = MakeCover("Fog", "hex_fog", {1, 1, 1, 0.97f});
    night->_speed = WorldLayout::kCoverStepSeconds;
    // The cover's extent is the level's plus a margin of one cell; it starts clear (the bounds
    // stay after the corner cells are cleared).
    SetCoverExtent(*coverMap, night->_nightTile);
    LinkWorld(night->links, *night, *ground);

    auto* finder = ctx.scene.CreateObject("PathFinder", ctx.world)->AddComponent<engine::PathFinder>();
    finder->graph.SetSource(groundMap, [ground](engine::Vector3Int cell) { return ground->IsWalkable(cell); });

    BuildCamera(ctx, groundMap);
    ConnectPointer(ctx, groundMap->gameObject);
}
