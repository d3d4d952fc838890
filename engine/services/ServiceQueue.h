#pragma once
// Where the stand-in platform services deliver their answers: work posted here runs on the main
// thread at the start of a later frame of the current scene (its input phase), in posting order.
// Work posted while the queue runs waits for the next frame, so an answer never arrives inside
// the call that asked for it. Main thread only.
//
// The queue follows the scene that first ran it after a Post; when that scene goes, work not yet
// run is dropped (it belonged to that game).
#include <functional>

namespace engine {

class Scene;

class ServiceQueue {
public:
    static void Post(std::function<void()> work);
    // Runs what was posted before this call (the scene hook does this once per frame).
    static void RunPending();
    // Drops everything not yet run.
    static void Clear();
    static int PendingCount();
    // Counts the Clears: work posted under an older number was dropped.
    static unsigned Generation();
    // Makes `scene` run the queue; the current scene is attached by Post on its own.
    static void AttachTo(Scene& scene);
};

}  // namespace engine
