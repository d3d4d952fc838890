#include "game/services/AnalyticsManager.h"

void AnalyticsManager::Initialize() { SetGameManagerLink(); }
void AnalyticsManager::SessionEnd() {}
void AnalyticsManager::ErrorEvent(const std::string&, const std::string&) {}
