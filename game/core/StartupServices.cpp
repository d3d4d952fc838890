#include "game/core/StartupServices.h"

#include "engine/core/Debug.h"

namespace {
// Until a remote configuration is configured the network counts as not reachable, so the start
// runs on the cached values.
class LocalOnly : public StartupServices {
public:
    void ReadLocalRemoteSettings() override { _loadEvent.Invoke(); }
    bool IsInternetReachable() override { return false; }
    void StartOnlineServices(const std::string&, std::function<void(bool)> done) override { done(false); }
    void LoadFromServer() override {}
    engine::Event& LoadEvent() override { return _loadEvent; }

private:
    engine::Event _loadEvent;
};

std::shared_ptr<StartupServices>& Slot() {
    static std::shared_ptr<StartupServices> s;
    return s;
}
}  // namespace

StartupServices& StartupServices::Get() {
    auto& s = Slot();
    if (!s) s = std::make_shared<LocalOnly>();
    return *s;
}

void StartupServices::Set(std::shared_ptr<StartupServices> services) { Slot() = std::move(services); }
