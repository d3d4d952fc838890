/*
 * Forwards start-up requests to the tuning table and the online services through one replaceable
 * instance. Get creates the default set on first use, and Set swaps in another. Callers reach
 * whichever set is in the slot at the time of the call.
 */
#include "game/core/StartupServices.h"

#include "engine/services/OnlineServices.h"
#include "game/tuning/RemoteConfigManager.h"

namespace {
// The tuning table, its remote-configuration service and the online-services core.
class TuningServices : public StartupServices {
public:
    void ReadLocalRemoteSettings() override { RemoteConfigManager::ReadLocalRemoteSettings(); }
    bool IsInternetReachable() override { return RemoteConfigManager::IsInternetReachable(); }
    void StartOnlineServices(const std::string& environment, std::function<void(bool)> done) override {
        engine::InitializationOptions options;
        options.environmentName = environment;
        engine::OnlineServices::Initialize(options)->OnCompleted(std::move(done));
    }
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
    // Also applies after Set(nullptr), which empties the slot, so the next call builds a new
    // default set.
    if (!s) s = std::make_shared<TuningServices>();
    return *s;
}

// The slot gives up its share of the old set here, so call Get anew rather than keep an earlier
// reference.
void StartupServices::Set(std::shared_ptr<StartupServices> services) { Slot() = std::move(services); }
