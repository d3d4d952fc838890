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
#include "support/StandInServices.h"
#include "support/TempDataFolder.h"

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::make_unique<TempDataFolder>();
        dataDir = data->path();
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
        data.reset();
    }
    static void Reset() { ResetStandInServices(); }
    void Frames(int n) { scene->StepFrames(n); }
    // A file that cannot be opened gives an empty list, just as an empty file does.
    std::vector<std::string> RawLines(const char* file) const {
        std::vector<std::string> out;
        std::ifstream in(dataDir / file);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    std::unique_ptr<TempDataFolder> data;
    std::filesystem::path dataDir;
    std::unique_ptr<engine::Scene> scene;
};
