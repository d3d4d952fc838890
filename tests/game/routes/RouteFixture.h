#pragma once
// A route control, its display, the trip panel and a walker on a small fixed hex grid, built by
// the game's route builder in a scene of its own. The GameManager never runs its start-up (its
// object stays inactive) and there is no hero component, so the walker moves its own object and
// the hero's work is played by raising OnTobrinWorkStop by hand.
//
//   y  1   . . . . . . . . . . # .    x from -4 to 7; '#' blocks x = 6, so x = 7 is an island
//   y  0  . . . . C . . . . . # .     C: the origin cell, where the hero starts; without a
//   y -1   . . . . . . . . . . # .    ground the only base target is the world origin
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/pathfinding/PathFinder.h"
#include "engine/pathfinding/WalkabilityGrid.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/driver/DriverCommands.h"
#include "game/driver/StateReport.h"
#include "game/routes/PathCalculator.h"
#include "game/routes/PathInfoControl.h"
#include "game/routes/PathLine.h"
#include "game/routes/PathLineControl.h"
#include "game/routes/TobrinMoveControl.h"
#include "game/routes/WaypointPath.h"
#include "game/routes/WaypointsControl.h"
#include "game/scene/Builders.h"
#include "game/scene/Links.h"
#include "game/survival/MainBoardControl.h"
#include "game/tuning/RemoteConfigManager.h"

inline const std::vector<std::string> kRouteRows = {
    "..........#.",
    "..........#.",
    "..........#.",
};

struct RouteFixture {
    engine::Scene scene;
    GameManager* gm = nullptr;
    EventManager* events = nullptr;
    MainBoardControl* board = nullptr;
    engine::PathFinder* finder = nullptr;
    WaypointsControl* route = nullptr;
    PathLineControl* lines = nullptr;
    PathCalculator* panel = nullptr;
    TobrinMoveControl* walker = nullptr;
    engine::GameObject* hero = nullptr;

    // A day of 2.4 s by default: an hour lasts 0.1 s, so a cell takes 0.1 s (6 frames).
    explicit RouteFixture(float dayLength = 2.4f, const std::vector<std::string>& rows = kRouteRows) {
        scene.MakeCurrent();
        engine::PlayerPrefs::Open(":memory:");
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetFloat("_dayLenght", dayLength);
        RemoteConfigManager::ReadLocalRemoteSettings();
        engine::Debug::ClearEntries();

        auto* gmObject = scene.CreateObject("GameManager");
        gmObject->SetActive(false);
        gm = gmObject->AddComponent<GameManager>();
        LinkCore(*gm);
        GameManager::instance = gm;
        events = scene.CreateObject("Events")->AddComponent<EventManager>();
        gm->eventManager = events;
        auto* boardObject = scene.CreateObject("Board");
        boardObject->SetActive(false);
        board = boardObject->AddComponent<MainBoardControl>();
        gm->mainBoard = board;

        SceneContext ctx{scene, SceneOptions{}};
        ctx.gm = gm;
        ctx.root = scene.CreateObject("Game");
        ctx.world = scene.CreateObject("World", ctx.root);
        ctx.canvas = scene.CreateObject("Canvas", ctx.root);
        ctx.canvas->AddComponent<engine::ui::Canvas>();
        ctx.canvas->AddComponent<engine::ui::RectTransform>()->Stretch();
        scene.CreateObject("TopBar", ctx.canvas)->AddComponent<engine::ui::RectTransform>();

        finder = scene.CreateObject("PathFinder", ctx.world)->AddComponent<engine::PathFinder>();
        finder->graph.SetSource(engine::WalkabilityGrid::FromRows(rows, {-4, -1, 0}));

        hero = scene.CreateObject("Tobrin", ctx.world);
        hero->SetPosition(Cell(0, 0));
        walker = hero->AddComponent<TobrinMoveControl>();

        BuildRoutes(ctx);
        route = board->targets.get();
        panel = board->pathCalculator.get();
        lines = route->_line.get();
        route->tobrin = hero;
        route->tobrinMove = walker;
        walker->theWay = route;
        walker->SetNextWaypointDistance(0.4f);  // inside a cell, as the route builder sets it

        panel->Initialize();
        route->Initialize();
    }
    ~RouteFixture() {
        StateReport::Clear();
        DriverCommands::Clear();
        if (GameManager::instance == gm) GameManager::instance = nullptr;
    }

    engine::Vector3 Cell(int x, int y) { return finder->graph.CellToPoint({x, y, 0}); }
    engine::Vector3Int CellOf(engine::Vector3 p) { return finder->graph.PointToCell(p); }
    engine::GameObject* Tap(int x, int y) { return route->AddPoint(Cell(x, y)); }
    // One frame: the requests submitted before it complete.
    void Frame() { scene.Step(1.0f / 60.0f); }
    void Play() { gm->SetOnPlay(); }
    void Pause() { gm->SetOnPause(); }
    template <class F>
    bool RunUntil(F condition, int limit = 60 * 60) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }

    // The cells of a slot's points, in order.
    std::vector<engine::Vector3Int> Cells(const engine::ABPath& slot) {
        std::vector<engine::Vector3Int> out;
        for (auto& p : slot.vectorPath) out.push_back(CellOf(p));
        return out;
    }
    // Per drawn leg: its line's point count and its marker's text ("-" for none).
    std::vector<std::pair<int, std::string>> Drawn() {
        std::vector<std::pair<int, std::string>> out;
        for (auto& leg : lines->DrawnLegs())
            out.push_back({leg.line->_line->positionCount(), leg.info ? leg.info->text->text : "-"});
        return out;
    }
    std::size_t Markers() const { return route->Points().size(); }
};
