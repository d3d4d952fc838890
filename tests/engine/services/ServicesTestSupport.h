#pragma once
// A fresh data folder and fresh stand-in services for each test, in a scene whose frames run
// the services' answers.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/AttributionService.h"
#include "engine/services/AuthenticationService.h"
#include "engine/services/EconomyAnalyticsService.h"
#include "engine/services/EventAnalyticsService.h"
#include "engine/services/OnlineServices.h"
#include "engine/services/ServiceQueue.h"
#include "engine/storage/AppPaths.h"

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "fenwatch-svc-XXXXXX").string();
        dataDir = mkdtemp(tmpl.data());
        engine::AppPaths::Configure("fenwatch", dataDir.string());
        engine::Debug::SetConsole(false);
        engine::Debug::ClearEntries();
        Reset();
        scene = std::make_unique<engine::Scene>();
        scene->MakeCurrent();
    }
    void TearDown() override {
        scene.reset();
        Reset();
        engine::Debug::SetConsole(true);
        engine::AppPaths::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    static void Reset() {
        engine::ServiceQueue::Clear();
        engine::AdNetwork::Reset();
        engine::EventAnalyticsService::Reset();
        engine::EconomyAnalyticsService::Reset();
        engine::AttributionService::Reset();
        engine::AuthenticationService::Reset();
        engine::OnlineServices::Reset();
    }
    void Frames(int n) { scene->StepFrames(n); }
    std::vector<std::string> RawLines(const char* file) const {
        std::vector<std::string> out;
        std::ifstream in(dataDir / file);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    std::filesystem::path dataDir;
    std::unique_ptr<engine::Scene> scene;
};
