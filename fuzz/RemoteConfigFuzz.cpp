// The remote configuration parser: any answer body is read the way the game reads one - the
// document, then every tuning key by type - and applied to the tuning table, which keeps only
// values the game can run on.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzFolder.h"
#include "engine/core/Scene.h"
#include "engine/services/RemoteConfigParser.h"
#include "engine/services/RemoteConfigScriptedService.h"
#include "engine/services/RemoteConfigService.h"
#include "game/tuning/RemoteConfigKeys.h"
#include "game/tuning/RemoteConfigManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Scene scene;
    static engine::RemoteConfigScriptedService* service = [] {
        FuzzFolder();
        auto s = std::make_unique<engine::RemoteConfigScriptedService>();
        auto* raw = s.get();
        engine::RemoteConfigService::SetInstance(std::move(s));
        return raw;
    }();
    auto parsed = engine::ParseRemoteConfigAnswer(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed) return 0;  // the service refuses anything but an object
    const nlohmann::json& doc = *parsed;
    engine::RemoteConfig config(doc);
    for (const auto& key : RemoteConfigKeys::All()) {
        (void)config.HasKey(key);
        (void)config.GetBool(key, false);
        (void)config.GetInt(key, 0);
        (void)config.GetFloat(key, 0);
    }
    scene.MakeCurrent();
    service->QueueAnswer(engine::ConfigOrigin::Remote, doc);
    RemoteConfigManager::LoadFromServer();
    scene.StepFrames(2);
    for (float hour : {RemoteConfigManager::GetNightHour(), RemoteConfigManager::GetMorningHour()})
        if (!(hour >= 0 && hour <= 24)) __builtin_trap();
    if (!std::isfinite(RemoteConfigManager::GetDayLenght())) __builtin_trap();
    engine::PlayerPrefs::DeleteAll();
    engine::Debug::ClearEntries();
    return 0;
}
