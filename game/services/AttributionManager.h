#pragma once
// The attribution adapter: made by the analytics manager at every tuning load with the tuning
// switch and the app token. Enabled, it starts the attribution service (sandbox with verbose
// logging in test mode, production with info logging otherwise) and tracks events by token.
#include <string>

class GameManager;

class AttributionManager {
public:
    AttributionManager(bool isEnabled, std::string config);
    void SendAttributionEvent(const std::string& token);

private:
    void Initialize();
    bool _isEnabled = false;
    std::string _configToken;
    GameManager* gm = nullptr;
};
