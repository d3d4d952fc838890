/*
 * Starts the online core through the service queue rather than at once. The first Initialize
 * creates the shared task, and the callback it posts later finishes that task and so runs the
 * waiting callbacks. The task, the environment name and the queue generation of the last post are
 * shared by the functions here, and the state is derived from the task alone.
 */
#include "engine/services/OnlineServices.h"

#include "engine/core/Debug.h"
#include "engine/services/ServiceQueue.h"

namespace engine {

namespace {
std::shared_ptr<InitializationTask> g_task;
std::string g_environment;
unsigned g_postedIn = 0;

void PostCompletion() {
    // Lets Initialize detect a lost callback: posted under generation 3 with the queue now at 4,
    // it was cleared and must be posted again.
    g_postedIn = ServiceQueue::Generation();
    // The queued callback does not keep the task alive: after a Reset with no other holder, lock()
    // gives null and nothing is finished.
    std::weak_ptr<InitializationTask> task = g_task;
    ServiceQueue::Post([task] {
        auto t = task.lock();
        if (!t || t->IsCompleted()) return;
        Debug::Log("Online services started in the environment \"" + g_environment + "\"");
        t->Finish(true);
    });
}
}  // namespace

void InitializationTask::OnCompleted(std::function<void(bool)> done) {
    if (_completed) {
        done(!_faulted);
        return;
    }
    _waiting.push_back(std::move(done));
}

void InitializationTask::Finish(bool ok) {
    _completed = true;
    _faulted = !ok;
    // Moved out before the calls, so a callback that calls OnCompleted again cannot change the
    // vector being walked; with _completed already set, it is answered at once.
    auto waiting = std::move(_waiting);
    _waiting.clear();
    for (auto& w : waiting) w(ok);
}

std::shared_ptr<InitializationTask> OnlineServices::Initialize(const InitializationOptions& options) {
    if (g_task) {
        // The game that asked first went before the start completed: its answer was dropped.
        if (!g_task->IsCompleted() && g_postedIn != ServiceQueue::Generation()) PostCompletion();
        return g_task;
    }
    g_task = std::make_shared<InitializationTask>();
    g_environment = options.environmentName;
    PostCompletion();
    return g_task;
}

OnlineServices::State OnlineServices::state() {
    if (!g_task) return State::Uninitialized;
    return g_task->IsCompleted() ? State::Initialized : State::Initializing;
}

const std::string& OnlineServices::environmentName() { return g_environment; }

void OnlineServices::Reset() {
    g_task.reset();
    g_environment.clear();
}

}  // namespace engine
