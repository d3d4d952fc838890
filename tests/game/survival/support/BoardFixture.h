#pragma once
// The whole game scene as the game builds it, in a scene of its own, with an in-memory preference store and a
// GameManager that never runs its start-up chain (its object stays inactive), so a test sets the tuning and the
// stored counters first and then loads the board by hand.
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "game/core/EventManager.h"
#include "game/core/FileHandler.h"
#include "game/core/GameManager.h"
#include "game/driver/DriverCommands.h"
#include "game/driver/StateReport.h"
#include "game/menus/GameControls.h"
#include "game/menus/MenuControl.h"
#include "game/menus/SettingsButtonsControl.h"
#include "game/menus/TutorialControl.h"
#include "game/routes/PathCalculator.h"
#include "game/routes/WaypointsControl.h"
#include "game/scene/GameScene.h"
#include "game/scene/Links.h"
#include "game/services/AnalyticsManager.h"
#include "game/survival/CampControl.h"
#include "game/survival/ClockControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/MealControl.h"
#include "game/survival/MessageControl.h"
#include "game/survival/TobrinControl.h"
#include "game/survival/Unit.h"
#include "game/survival/WoodControl.h"
#include "game/tuning/RemoteConfigManager.h"
#include "game/world/GroundControl.h"
#include "game/world/NightControl.h"
#include "game/world/TilemapManager.h"

// One data folder per test process, so the saves of one board are there for the next board of
// the same test and never land in the real data folder.
inline const std::string& BoardDataFolder() {
    struct Folder {
        std::string path;
        Folder() {
            std::string tmpl = (std::filesystem::temp_directory_path() / "fenwatch-board-XXXXXX").string();
            path = mkdtemp(tmpl.data());
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static Folder folder;
    return folder.path;
}

struct BoardFixture {
    engine::Scene scene;
    GameManager* gm = nullptr;
    EventManager* events = nullptr;
    MainBoardControl* board = nullptr;

    explicit BoardFixture(const std::map<std::string, float>& floats = {}, const std::map<std::string, int>& ints = {},
                          bool keepStore = false) {
        scene.MakeCurrent();
        engine::AppPaths::Configure("fenwatch", BoardDataFolder());
        if (!keepStore) {
            engine::PlayerPrefs::Open(":memory:");
            engine::PlayerPrefs::DeleteAll();
        }
        for (auto& [k, v] : floats) engine::PlayerPrefs::SetFloat(k, v);
        for (auto& [k, v] : ints) engine::PlayerPrefs::SetInt(k, v);
        RemoteConfigManager::ReadLocalRemoteSettings();
        engine::Debug::ClearEntries();

        SceneOptions options;
        options.beforeWake = [](SceneContext& ctx) {
            // The GameManager's object stays inactive, so its start-up chain never runs.
            ctx.gm->gameObject->SetActive(false);
            GameManager::instance = ctx.gm;
        };
        SceneContext ctx = GameScene::Build(scene, options);
        gm = ctx.gm;
        events = gm->eventManager.get();
        board = gm->mainBoard.get();
    }
    ~BoardFixture() {
        StateReport::Clear();
        DriverCommands::Clear();
        if (GameManager::instance == gm) GameManager::instance = nullptr;
    }

    // What LoadMainBoard does: the game stopped, then the board.
    // A stored day stands for a day that was saved: without its map file the board would
    // start a new game, so a shipped level stands in for the map when there is none.
    void Load() {
        int day = engine::PlayerPrefs::GetInt("CurrentDay", 0);
        std::string save = FileHandler::GetSavePath(TilemapManager::SaveFileName(day));
        if (day > 0 && !std::filesystem::exists(save))
            FileHandler::WriteFile(save, *engine::Resources::LoadText("Level_1"));
        gm->SetOnPause();
        board->Load();
    }

    ClockControl& clock() { return *board->clock; }
    WoodControl& wood() { return *board->wood; }
    MealControl& meal() { return *board->meal; }
    CampControl& camp() { return *board->camp; }
    MessageControl& messages() { return *scene.FindComponent<MessageControl>(); }
    GameControls& controls() { return *board->controls; }
    MenuControl& menu() { return *gm->menu; }

    // Frames until the resource sequences have settled.
    void Settle(int frames = 120) { scene.StepFrames(frames); }
    // Runs frames until the condition holds; false after the limit.
    template <class F>
    bool RunUntil(F condition, int limit = 60 * 600) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            scene.Step(1.0f / 60.0f);
        }
        return condition();
    }
};
