#pragma once
// Builds the whole game headless through the composition root, on an in-memory preference store,
// with the start-up's outside services replaceable by a double.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/EventManager.h"
#include "game/core/GameLoader.h"
#include "game/core/GameManager.h"
#include "game/core/StartupServices.h"
#include "game/driver/HeadlessDriver.h"

// The remote configuration and online services as a test drives them: the reachability answer,
// the start of the services and the fetch complete only when the test says so.
class FakeStartupServices : public StartupServices {
public:
    bool reachable = true;
    bool startAtOnce = true;  // false: the start completes when the test calls FinishStart
    bool startSucceeds = true;
    int localReads = 0;
    int fetches = 0;
    std::vector<std::string> environments;
    std::function<void(bool)> pendingStart;
    engine::Event loadEvent;

    void ReadLocalRemoteSettings() override {
        ++localReads;
        loadEvent.Invoke();
    }
    bool IsInternetReachable() override { return reachable; }
    void StartOnlineServices(const std::string& environment, std::function<void(bool)> done) override {
        environments.push_back(environment);
        if (startAtOnce)
            done(startSucceeds);
        else
            pendingStart = std::move(done);
    }
    void LoadFromServer() override { ++fetches; }
    engine::Event& LoadEvent() override { return loadEvent; }

    void FinishStart(bool ok) {
        auto done = std::move(pendingStart);
        pendingStart = nullptr;
        if (done) done(ok);
    }
    // The fetch completes: its values are stored and LoadEvent is raised.
    void Answer() { loadEvent.Invoke(); }
};

class StartupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Open(":memory:");
        engine::Debug::ClearEntries();
        engine::Debug::SetConsole(false);
    }
    void TearDown() override {
        driver.reset();
        StartupServices::Set(nullptr);
        engine::PlayerPrefs::Close();
        engine::Debug::SetConsole(true);
    }

    // Builds the game; `beforeWake` runs after the builders, before the GameManager's creation step.
    // The parts a test removes on purpose, so that the scene's wiring check lets them miss.
    std::set<std::string> mayMiss;
    void Start(bool isTest = false, std::function<void(SceneContext&)> beforeWake = nullptr) {
        HeadlessOptions options;
        options.scene.isTest = isTest;
        options.scene.mayMiss = mayMiss;
        options.scene.beforeWake = [this, beforeWake](SceneContext& ctx) {
            // Count the raises of the events start-up makes, from before the creation step on.
            auto* em = ctx.gm->eventManager.get();
            em->Reset.AddListener([this] { ++resets; });
            em->OnStop.AddListener([this] { ++stops; });
            GameLoader* l = ctx.gm->loader.get();
            l->changed.AddListener([this, l] { labels.push_back(l->logText); });
            if (beforeWake) beforeWake(ctx);
        };
        driver = std::make_unique<HeadlessDriver>(options);
    }
    void UseOnline() {
        services = std::make_shared<FakeStartupServices>();
        StartupServices::Set(services);
    }
    GameManager& gm() { return *GameManager::instance; }
    GameLoader& loader() { return *gm().loader; }
    engine::Scene& scene() { return driver->scene(); }
    void Seconds(float s) { scene().AdvanceSeconds(s); }

    std::unique_ptr<HeadlessDriver> driver;
    std::shared_ptr<FakeStartupServices> services;
    int resets = 0;
    int stops = 0;
    std::vector<std::string> labels;
};

inline const std::vector<std::string> kChainLabels{"ANM...", "STN...",  "CM...",  "FNT...",
                                                   "DLG...", "CLRM...", "SND...", "GRW..."};
