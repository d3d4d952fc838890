/*
 * Builds the managers by hand on an inactive object and links them to each other through the
 * GameManager, so a test can call a single service without the game's start chain. Much of the
 * state is process-wide (preferences, log, service instances, tuning values,
 * GameManager::instance), so SetUp replaces it and TearDown puts it back. Tests act through the
 * raw pointers, step the scene with Frames, and read what the services recorded from JSON lines in
 * the data folder.
 */
#pragma once
// The service managers on their own: a GameManager that never starts (its object stays
// inactive) with its error sink, advertising manager and analytics manager, an in-memory
// preference store, a fresh data folder for the recorders, and fresh stand-in services.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/AttributionService.h"
#include "engine/services/AuthenticationService.h"
#include "engine/services/EconomyAnalyticsService.h"
#include "engine/services/EventAnalyticsService.h"
#include "engine/services/OnlineServices.h"
#include "engine/services/RemoteConfigScriptedService.h"
#include "engine/services/ServiceQueue.h"
#include "engine/services/UrlOpener.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/ErrorsHandlerManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/scene/Links.h"
#include "game/services/AdvertisingManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/PlayerAdsConsent.h"
#include "game/tuning/RemoteConfigManager.h"
#include "support/StandInServices.h"
#include "support/TempDataFolder.h"

class ServicesFixture : public ::testing::Test {
protected:
    // A derived fixture calls this before its own set-up. The store is opened before the tuning
    // values are read, and the services are reset before a test touches them.
    void SetUp() override {
        data = std::make_unique<TempDataFolder>();
        dataDir = data->path();
        engine::PlayerPrefs::Open(":memory:");
        engine::Debug::SetConsole(false);
        engine::Debug::ClearEntries();
        ResetServices();
        auto service = std::make_unique<engine::RemoteConfigScriptedService>();
        // Taken before the move below, which hands ownership to RemoteConfigService; the pointer
        // holds until TearDown clears that instance.
        remote = service.get();
        engine::RemoteConfigService::SetInstance(std::move(service));
        // The event is static, so listeners from an earlier test would otherwise still be called.
        RemoteConfigManager::LoadEvent.RemoveAllListeners();
        RemoteConfigManager::ReadLocalRemoteSettings();

        scene = std::make_unique<engine::Scene>();
        scene->MakeCurrent();
        gmObject = scene->CreateObject("GameManager");
        // Switched off before any component is added, so that none of them starts by itself when
        // frames are stepped.
        gmObject->SetActive(false);
        gm = gmObject->AddComponent<GameManager>();
        LinkCore(*gm);
        GameManager::instance = gm;
        gm->eventManager = gmObject->AddComponent<EventManager>();
        // Placed on an object of its own, which stays active, unlike the managers on gmObject.
        errors = scene->CreateObject("Errors")->AddComponent<ErrorsHandlerManager>();
        errors->gm = gm;
        gm->errors = errors;
        ads = gmObject->AddComponent<AdvertisingManager>();
        gm->ads = ads;
        analytics = gmObject->AddComponent<AnalyticsManager>();
        analytics->economyAndroidToken = "economy-token";
        analytics->attributionToken = "attribution-token";
        analytics->sessionStartEventToken = "session-token";
        gm->analyticsManager = analytics;
    }
    void TearDown() override {
        // Cleared only while it still points at this fixture's manager, and before the scene frees
        // it.
        if (GameManager::instance == gm) GameManager::instance = nullptr;
        // Destroys every object and component, so gm, ads, errors and analytics dangle from here
        // on. The services and preferences are still up while that happens.
        scene.reset();
        ResetServices();
        RemoteConfigManager::LoadEvent.RemoveAllListeners();
        RemoteConfigManager::ClearValues();
        engine::RemoteConfigService::SetInstance(nullptr);
        engine::UrlOpener::SetLauncher(nullptr);
        engine::PlayerPrefs::Close();
        engine::Debug::SetConsole(true);
        // Released last, after the services that record into the folder have been reset.
        data.reset();
    }
    static void ResetServices() { ResetStandInServices(); }

    void Frames(int n) { scene->StepFrames(n); }

    // Every line a recorder wrote so far.
    std::vector<nlohmann::json> Recorded(const char* fileName) const {
        std::vector<nlohmann::json> out;
        // A file that was never written fails to open, the loop does not run and the result is
        // empty, so a test can expect no records without creating it.
        std::ifstream in(dataDir / fileName);
        // Each line is parsed as a JSON document of its own; a malformed one throws and fails the
        // test.
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    // The lines of one call ("logEvent", "customEvent", "start", ...).
    std::vector<nlohmann::json> Calls(const char* fileName, const std::string& call) const {
        std::vector<nlohmann::json> out;
        for (auto& l : Recorded(fileName))
            if (l["call"] == call) out.push_back(l);
        return out;
    }
    std::vector<nlohmann::json> Events() const { return Calls(engine::EventAnalyticsService::kFileName, "logEvent"); }
    std::vector<nlohmann::json> Economy() const {
        std::vector<nlohmann::json> out;
        // Keeps all but the "start" lines, so a test can count the economy events without the
        // service's own start. A line without "call" would be kept, unlike in Calls.
        for (auto& l : Recorded(engine::EconomyAnalyticsService::kFileName))
            if (l["call"] != "start") out.push_back(l);
        return out;
    }

    std::unique_ptr<TempDataFolder> data;
    std::filesystem::path dataDir;
    // Owned by RemoteConfigService; tests use it to script the service, for example
    // SetReachable(false) for offline.
    engine::RemoteConfigScriptedService* remote = nullptr;
    std::unique_ptr<engine::Scene> scene;
    // This and the pointers below are owned by the scene and are valid only between SetUp and
    // TearDown.
    engine::GameObject* gmObject = nullptr;
    GameManager* gm = nullptr;
    ErrorsHandlerManager* errors = nullptr;
    AdvertisingManager* ads = nullptr;
    AnalyticsManager* analytics = nullptr;
};
