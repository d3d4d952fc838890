#pragma once
// The whole game scene as the game builds it, with its GameManager's start-up held back, a fresh
// preference store, a data folder of its own and the tuning defaults. The board is built but not
// linked: tests that need the camp or the wood link it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/pathfinding/PathFinder.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tilemap/Tilemap.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/driver/DriverCommands.h"
#include "game/driver/StateReport.h"
#include "game/scene/GameScene.h"
#include "game/survival/CampControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/WoodControl.h"
#include "game/tuning/RemoteConfigManager.h"
#include "game/wildlife/AnimalSpawnControl.h"
#include "game/world/GroundControl.h"
#include "game/world/NightControl.h"
#include "game/world/PointInfoControl.h"
#include "game/world/TileControl.h"
#include "game/world/TilemapManager.h"
#include "game/world/WorldLayout.h"

class WorldTest : public ::testing::Test {
protected:
    // Palette indices of the scene's levelTileList.
    enum Palette { kGround, kTree, kOak, kStump, kWater, kSwamp, kCamp, kFire, kFireOut, kCleared, kRocky, kRock };

    engine::Scene scene;
    GameManager* gm = nullptr;
    EventManager* events = nullptr;
    GroundControl* ground = nullptr;
    TilemapManager* manager = nullptr;
    NightControl* night = nullptr;
    AnimalSpawnControl* animals = nullptr;
    PointInfoControl* panel = nullptr;
    engine::PathFinder* finder = nullptr;
    engine::Tilemap* groundMap = nullptr;
    engine::Tilemap* obstaclesMap = nullptr;
    engine::Tilemap* coverMap = nullptr;
    MainBoardControl* builtBoard = nullptr;
    std::filesystem::path dataDir;

    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("fenwatch-world-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::AppPaths::Configure("fenwatch-test", dataDir.string());
        engine::PlayerPrefs::Open(":memory:");
        RemoteConfigManager::ReadLocalRemoteSettings();  // the built-in defaults
        engine::Random::Seed(11);
        engine::Debug::ClearEntries();
        engine::Debug::SetConsole(false);

        scene.MakeCurrent();
        SceneOptions options;
        // The world is tested on its own: the board is set aside until a test links it, and taps
        // reach neither a route nor the tutorial.
        options.mayMiss = {"gm.mainBoard", "gm.tutorial"};
        options.beforeWake = [this](SceneContext& ctx) {
            // The GameManager's object stays inactive, so its start-up never runs.
            ctx.gm->gameObject->SetActive(false);
            GameManager::instance = ctx.gm;
            builtBoard = ctx.gm->mainBoard.get();
            ctx.gm->mainBoard = nullptr;
            ctx.gm->tutorial = nullptr;
            ctx.scene.FindComponent<GroundControl>()->_path = nullptr;
            // The loading screen leaves when the start-up ends; without one, taps reach the map.
            ctx.canvas->Find("Loading")->SetActive(false);
        };
        gm = GameScene::Build(scene, options).gm;
        events = gm->eventManager.get();

        ground = scene.FindComponent<GroundControl>();
        manager = scene.FindComponent<TilemapManager>();
        night = scene.FindComponent<NightControl>();
        animals = scene.FindComponent<AnimalSpawnControl>();
        panel = scene.FindComponent<PointInfoControl>();
        finder = scene.FindComponent<engine::PathFinder>();
        groundMap = ground->_ground.get();
        obstaclesMap = manager->_obstaclesMap.get();
        coverMap = ground->_cover.get();
        // Linked as their Initialize would; tests initialise what they exercise.
        ground->gm = gm;
        night->gm = gm;
        animals->gm = gm;
        manager->Initialize();
    }

    void TearDown() override {
        GameManager::instance = nullptr;
        StateReport::Clear();
        DriverCommands::Clear();
        engine::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // Links the built board with a wood stock.
    WoodControl* LinkBoard(int wood) {
        gm->mainBoard = builtBoard;
        builtBoard->wood->Quantity = wood;
        return builtBoard->wood.get();
    }

    // Sets the camp's fire level (the board must be linked).
    void LinkCamp(int level) { engine::PlayerPrefs::SetInt("FireLevel", level); }

    const engine::TileRef& Tile(Palette p) const { return manager->levelTileList[p]; }

    // Fills the rectangle with plain ground (min and max inclusive).
    void FillGround(engine::Vector3Int lo, engine::Vector3Int hi, Palette p = kGround) {
        for (int x = lo.x; x <= hi.x; ++x)
            for (int y = lo.y; y <= hi.y; ++y) groundMap->SetTile({x, y, 0}, Tile(p));
    }

    TileControl* TileAt(engine::Vector3Int cell) const {
        engine::GameObject* obj = groundMap->GetInstantiatedObject(cell);
        return obj ? obj->GetComponent<TileControl>() : nullptr;
    }
    engine::Vector3 Centre(engine::Vector3Int cell) const { return groundMap->GetCellCenterWorld(cell); }

    // Runs frames until the scaled clock has moved by `seconds`.
    void Advance(float seconds) {
        const double end = scene.time.time + seconds;
        while (scene.time.time < end - 1e-6) scene.Step(1.0f / 60.0f);
    }
    int LogCount(const std::string& fragment) const {
        int n = 0;
        for (const auto& e : engine::Debug::Entries())
            if (e.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
};
