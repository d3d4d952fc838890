#pragma once
// What the GameManager's start-up asks of the tuning table and of the online services: the
// local read of the cached tuning values, the reachability test, the start of the online
// services core, the remote fetch and the event raised when a set of values is stored.
// The game runs on the default set; tests install a double to drive the online branch.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"

class StartupServices {
public:
    virtual ~StartupServices() = default;

    // Fills every tuning value from the preference store or its built-in default; raises LoadEvent.
    virtual void ReadLocalRemoteSettings() = 0;
    virtual bool IsInternetReachable() = 0;
    // Starts the online services core in the named environment ("test" or "production"). `done`
    // is called later on the main thread with true when the core has started.
    virtual void StartOnlineServices(const std::string& environment, std::function<void(bool started)> done) = 0;
    // Starts one fetch; LoadEvent is raised when its values are stored.
    virtual void LoadFromServer() = 0;
    virtual engine::Event& LoadEvent() = 0;

    // The set in use.
    static StartupServices& Get();
    // Installs a replacement; nullptr restores the game's own set.
    static void Set(std::shared_ptr<StartupServices> services);
};
