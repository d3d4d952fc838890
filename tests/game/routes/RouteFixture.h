#pragma once
// A route control, its display, the trip panel and a walker on a small fixed hex grid, in the
// whole game scene as the game builds it. The GameManager never runs its start-up (its object
// stays inactive), the board has no ground and no clock, and the hero object has no hero
// component, so the walker moves its own object and the hero's work is played by raising
// OnTobrinWorkStop by hand.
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
#include "game/scene/GameScene.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/TobrinControl.h"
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

        SceneOptions options;
        // Without a ground the only base target is the world origin; without a hero component the
        // walker moves its own object and a test plays the hero's work by hand; without a clock an
        // hour is the tuned day length over 24.
        options.mayMiss = {"mainBoard.ground", "mainBoard.tobrin", "mainBoard.clock"};
        options.beforeWake = [this, &rows](SceneContext& ctx) {
            // The GameManager's object stays inactive, so its start-up never runs.
            ctx.gm->gameObject->SetActive(false);
            GameManager::instance = ctx.gm;
            board = ctx.gm->mainBoard.get();
            board->ground = nullptr;
            board->clock = nullptr;
            route = board->targets.get();
            walker = route->tobrinMove.get();
            walker->returnedToBase = nullptr;
            hero = route->tobrin.get();
            if (auto* tobrin = board->tobrin.get()) {
                tobrin->tobrinMove = nullptr;
                ctx.scene.Destroy(tobrin);
                ctx.scene.FlushDestroys();
            }
            board->tobrin = nullptr;
            finder = ctx.scene.FindComponent<engine::PathFinder>();
            finder->graph.SetSource(engine::WalkabilityGrid::FromRows(rows, {-4, -1, 0}));
            hero->SetPosition(Cell(0, 0));
        };
        gm = GameScene::Build(scene, options).gm;
        events = gm->eventManager.get();
        panel = board->pathCalculator.get();
        lines = route->_line.get();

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
