/*
 * Keeps posted work in a locked queue and runs it from a hook in the attached scene's input phase.
 * Post adds work and attaches the current scene if needed; RunPending takes the whole batch and
 * runs it without the lock, so work may itself post. Clearing raises the generation, by which a
 * poster can tell that its work was dropped.
 */
#include "engine/services/ServiceQueue.h"

#include <deque>
#include <memory>
#include <mutex>

#include "engine/core/Scene.h"

namespace engine {

namespace {
std::mutex g_mutex;
std::deque<std::function<void()>> g_work;
Scene* g_attached = nullptr;
unsigned g_generation = 0;

struct Attachment {
    Scene* scene = nullptr;
    ~Attachment() {
        // Only the scene still attached clears the queue as it goes; one already replaced by
        // another leaves the newer scene's work alone.
        if (g_attached != scene) return;
        g_attached = nullptr;
        ServiceQueue::Clear();
    }
};
}  // namespace

void ServiceQueue::AttachTo(Scene& scene) {
    if (g_attached == &scene) return;
    g_attached = &scene;
    auto attachment = std::make_shared<Attachment>();
    attachment->scene = &scene;
    scene.AddHook(Scene::Phase::Input, [attachment] {
        if (g_attached == attachment->scene) RunPending();
    });
}

void ServiceQueue::Post(std::function<void()> work) {
    {
        std::lock_guard lock(g_mutex);
        g_work.push_back(std::move(work));
    }
    // With no current scene the work simply stays queued; a later Post made under a scene attaches
    // it.
    if (auto* scene = Scene::Current(); scene && g_attached != scene) AttachTo(*scene);
}

void ServiceQueue::RunPending() {
    std::deque<std::function<void()>> now;
    {
        std::lock_guard lock(g_mutex);
        now.swap(g_work);
    }
    while (!now.empty()) {
        auto work = std::move(now.front());
        now.pop_front();
        try {
            work();
        } catch (...) {
            // What was not run yet goes back ahead of anything posted meanwhile.
            std::lock_guard lock(g_mutex);
            // Walked backwards because push_front reverses the order. With A, B, C queued, A
            // posting X and B throwing, the queue becomes C, X; B is not run again.
            for (auto it = now.rbegin(); it != now.rend(); ++it) g_work.push_front(std::move(*it));
            throw;
        }
    }
}

void ServiceQueue::Clear() {
    std::lock_guard lock(g_mutex);
    g_work.clear();
    ++g_generation;
}

unsigned ServiceQueue::Generation() {
    std::lock_guard lock(g_mutex);
    return g_generation;
}

int ServiceQueue::PendingCount() {
    std::lock_guard lock(g_mutex);
    return static_cast<int>(g_work.size());
}

}  // namespace engine
