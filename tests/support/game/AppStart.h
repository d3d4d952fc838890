#pragma once
// The game started on a data folder the way the app starts it: the folder configured, its store
// opened and the folder tidied (SaveFolder), then the game built headless.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/AppPaths.h"
#include "game/core/SaveFolder.h"
#include "game/driver/HeadlessDriver.h"

inline std::unique_ptr<HeadlessDriver> StartLikeTheApp(const std::string& data, std::uint64_t seed,
                                                       std::vector<std::string> prefs = {}) {
    engine::AppPaths::Configure("fenwatch", data);
    SaveFolder::OpenStore();
    HeadlessOptions options;
    options.seed = seed;
    options.prefs = std::move(prefs);
    return std::make_unique<HeadlessDriver>(options);
}
