/*
 * Starts the attribution service from the constructor and afterwards only forwards event tokens to
 * it. The configuration is built from the stored token and the GameManager's test flag, so both
 * members must be set before the constructor body runs. A std::exception during the start becomes
 * a warning, so it does not stop the adapter from being constructed.
 */
#include "game/services/AttributionManager.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/services/AttributionService.h"
#include "game/core/ErrorsHandlerManager.h"
#include "game/core/GameManager.h"

AttributionManager::AttributionManager(bool isEnabled, std::string config)
    : _isEnabled(isEnabled), _configToken(std::move(config)), gm(GameManager::instance) {
    if (_isEnabled) Initialize();
}

void AttributionManager::Initialize() {
    try {
        if (!gm) throw std::runtime_error("no GameManager");
        engine::AttributionService::Config config;
        config.appToken = _configToken;
        config.environment = gm->isTest ? engine::AttributionService::Environment::Sandbox
                                        : engine::AttributionService::Environment::Production;
        config.logLevel =
            gm->isTest ? engine::AttributionService::LogLevel::Verbose : engine::AttributionService::LogLevel::Info;
        engine::AttributionService::Instance().Start(config);
    } catch (const std::exception& e) {
        // The missing GameManager thrown above lands here too, so gm is tested again before its
        // error handler is used.
        if (gm && gm->errors)
            gm->errors->HandleException("[AttributionInit]", e.what(), engine::LogType::Warning);
        else
            engine::Debug::LogWarning(std::string("[AttributionInit] ") + e.what());
    }
}

void AttributionManager::SendAttributionEvent(const std::string& token) {
    if (!_isEnabled) return;
    engine::AttributionService::Instance().TrackEvent(token);
}
