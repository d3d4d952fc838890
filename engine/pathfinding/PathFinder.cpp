/*
 * StartPath stamps each request with the current frame and queues it; ProcessQueue, run by the
 * scene hook in the input phase, computes those from earlier frames and hands them to their
 * handlers. Awake makes the finder active and installs the hook, while OnDestroy and the
 * destructor empty the queue.
 */
#include "engine/pathfinding/PathFinder.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
Ref<PathFinder>& ActiveRef() {
    static Ref<PathFinder> active;
    return active;
}
}  // namespace

PathFinder* PathFinder::Active() { return ActiveRef().get(); }

void PathFinder::Submit(std::shared_ptr<Path> path) {
    PathFinder* f = Active();
    if (!f) throw NullReference("no path finder is active");
    f->StartPath(std::move(path));
}

void PathFinder::Awake() {
    ActiveRef() = this;
    EnsureHook();
}

void PathFinder::OnDestroy() {
    // A finder woken later may have taken the active place, which must then stay set.
    if (ActiveRef().get() == this) ActiveRef().reset();
    DropPending();
}

PathFinder::~PathFinder() { DropPending(); }

// Requests that will never complete lose their handlers: a handler often holds the owner of its
// request, and that loop would otherwise outlive the scene.
void PathFinder::DropPending() {
    for (auto& p : _queue)
        if (p) p->callback = nullptr;
    _queue.clear();
}

void PathFinder::EnsureHook() {
    if (_hooked || !gameObject) return;
    _hooked = true;
    // The hook holds a plain pointer to this finder, so it checks the alive token before using it.
    gameObject->scene().AddHook(Scene::Phase::Input, [this, alive = AliveToken()] {
        if (*alive) ProcessQueue();
    });
}

void PathFinder::StartPath(std::shared_ptr<Path> path) {
    if (!path) return;
    if (path->_submitted) {
        Debug::LogWarning("Path request submitted again; it completes once");
        return;
    }
    EnsureHook();
    path->_submitted = true;
    path->_submitFrame = gameObject ? gameObject->scene().time.frameCount : 0;
    _queue.push_back(std::move(path));
}

void PathFinder::ProcessQueue() {
    long now = gameObject ? gameObject->scene().time.frameCount : 0;
    // A request queued by a handler on frame 7 is stamped 7, and 7 < 7 ends the loop, so it waits
    // for a later frame.
    while (!_queue.empty() && _queue.front()->_submitFrame < now) {
        std::shared_ptr<Path> p = std::move(_queue.front());
        _queue.pop_front();
        try {
            p->Calculate(graph);
        } catch (const std::exception& e) {
            p->FailWithError(std::string("The search failed: ") + e.what());
        }
        p->_done = true;
        // Taken off the request first, so what the handler captured is released after the call
        // even if someone keeps the request.
        Path::Handler handler = std::move(p->callback);
        p->callback = nullptr;
        if (!handler) continue;
        try {
            handler(p);
        } catch (const std::exception& e) {
            Debug::LogException(std::string("Path request handler failed: ") + e.what());
        } catch (...) {
            Debug::LogException("Path request handler failed");
        }
    }
}

}  // namespace engine
