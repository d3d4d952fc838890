#include "game/core/StartupServices.h"

#include "game/tuning/RemoteConfigManager.h"

namespace {
// The tuning table and its remote-configuration service. There is no separate online-services
// core to start on this platform, so its start completes at once.
class TuningServices : public StartupServices {
public:
    void ReadLocalRemoteSettings() override { RemoteConfigManager::ReadLocalRemoteSettings(); }
    bool IsInternetReachable() override { return RemoteConfigManager::IsInternetReachable(); }
    void StartOnlineServices(const std::string&, std::function<void(bool)> done) override { done(true); }
    void LoadFromServer() override { RemoteConfigManager::LoadFromServer(); }
    engine::Event& LoadEvent() override { return RemoteConfigManager::LoadEvent; }
};

std::shared_ptr<StartupServices>& Slot() {
    static std::shared_ptr<StartupServices> s;
    return s;
}
}  // namespace

StartupServices& StartupServices::Get() {
    auto& s = Slot();
    if (!s) s = std::make_shared<TuningServices>();
    return *s;
}

void StartupServices::Set(std::shared_ptr<StartupServices> services) { Slot() = std::move(services); }
