#pragma once
// The online-services core: started once per process with an environment name ("production",
// "test"), before the services that stand on it (the remote configuration, the anonymous
// authentication). There is no account server behind it on this platform: the start completes
// on a later frame, on the main thread, and its task says so.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct InitializationOptions {
    std::string environmentName = "production";
};

// The start in progress: completion can be tested, or waited for with a callback.
class InitializationTask {
public:
    bool IsCompleted() const { return _completed; }
    bool IsFaulted() const { return _faulted; }
    // Runs `done(started)` when the start completes; at once when it has already.
    void OnCompleted(std::function<void(bool started)> done);
    // The core's completion of the start.
    void Finish(bool ok);

private:
    bool _completed = false;
    bool _faulted = false;
    std::vector<std::function<void(bool)>> _waiting;
};

class OnlineServices {
public:
    enum class State { Uninitialized, Initializing, Initialized };

    // Starts the core; a second call while starting or started returns the same task (the
    // environment of the first call stays).
    static std::shared_ptr<InitializationTask> Initialize(const InitializationOptions& options = {});
    static State state();
    static const std::string& environmentName();
    // Back to not started (tests).
    static void Reset();
};

}  // namespace engine
