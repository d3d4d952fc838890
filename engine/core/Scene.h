#pragma once
// The running scene: the object tree, the frame loop, time, deferred destruction, the sequence
// runner and the hooks through which the engine modules (physics, input, tweens, render) join
// the frame. One scene is current at a time; static helpers (Instantiate, Destroy, Time) use it.
//
// Frame order: fixed steps (each followed by the after-fixed-step hooks, where trigger contacts
// are reported), input hooks, Start of new components, Update, LateUpdate, sequence resumption,
// tween hooks, end-of-frame destroys, render hooks.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PhaseList.h"
#include "engine/core/SequenceRunner.h"
#include "engine/core/Time.h"

namespace engine {

// A factory for an object tree: Instantiate creates the root, runs the builder on it, places
// it and then wakes the tree.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Current();
    static Scene& Get();  // throws when no scene exists
    void MakeCurrent();

    // While loading, components added to objects are not woken; EndLoad wakes every active
    // object in creation order, as a scene file would load. It visits only the components the
    // load added and those whose wake the load held back, so a map of many tiles, each
    // instantiated on its own, loads in linear time.
    void BeginLoad();
    void EndLoad();
    bool IsLoading() const { return _loadDepth > 0; }
    // Components the end-of-load passes have looked at since the scene was made (tests, benchmarks).
    std::size_t endLoadVisits() const { return _endLoadVisits; }

    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& tpl, Vector3 position, GameObject* parent = nullptr);
    // Takes effect at the end of the frame.
    void Destroy(GameObject* obj);
    void Destroy(Component* c);
    // Runs the end-of-frame destroys now (tests, and the end of every frame).
    void FlushDestroys();

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }
    // By path from a root ("Canvas/Menu/Play").
    GameObject* Find(const std::string& path) const;
    template <class T>
    T* FindComponent(bool includeInactive = true) const {
        for (auto& r : _roots)
            if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    // One frame of unscaledDelta seconds.
    void Step(float unscaledDelta);
    void StepFrames(int frames, float unscaledDelta = 1.0f / 60.0f);
    // Advances the frames that make up a span of unscaled time at 60 fps.
    void AdvanceSeconds(float seconds);

    void SetApplicationPause(bool paused);
    void Quit();
    bool quitRequested() const { return _quitRequested; }

    TimeState time;
    SequenceRunner& sequences() { return *_sequences; }

    using Hook = std::function<void()>;
    enum class Phase { AfterFixedStep, Input, Tweens, Render };
    void AddHook(Phase phase, Hook hook);
    // The one T of this scene (a tween runner, a physics world...): made by make() on first use
    // and kept alive by a hook that calls tick(T&) in the given phase; later calls find it again.
    template <class T, class Make, class Tick>
    static T& ServiceOf(Scene& scene, Phase phase, Make make, Tick tick) {
        static std::map<Scene*, std::weak_ptr<T>> services;
        if (auto found = services[&scene].lock()) return *found;
        std::shared_ptr<T> service = make();
        services[&scene] = service;
        scene.AddHook(phase, [service, tick] {
            auto keep = service;  // NOLINT(performance-unnecessary-copy-initialization): alive while it runs
            tick(*keep);
        });
        return *service;
    }

    // Called by GameObject/Component; not for game code.
    void Register(Component* c);
    void WakeComponent(Component* c);
    void DisableComponent(Component* c);
    // Puts the component in or takes it out of the phase lists after a change of its enabled
    // flag, its object's active state or its destruction.
    void UpdateRunning(Component* c);
    // Components listed for each phase (tests of the lists).
    std::size_t RunningCount(Component::Phases phase) const;
    void AdoptRoot(std::unique_ptr<GameObject> obj);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* obj);
    int RootIndex(const GameObject* obj) const;
    void MoveRoot(GameObject* obj, int index);

private:
    void RunHooks(Phase p);
    void RunFixedStep();
    void RunStarts(std::uint64_t limit);
    template <class F>
    void RunList(PhaseList& list, std::uint64_t limit, F&& call);
    void MarkStarted(Component* c);
    void DestroyNow(GameObject* obj);
    void TearDown(Component* c);
    void DestroySubtreeCallbacks(GameObject* obj);

    std::vector<std::unique_ptr<GameObject>> _roots;
    struct Entry {
        Component* c;
        std::shared_ptr<bool> alive;
        std::uint64_t order;
    };
    // Every component in creation order; entries of destroyed ones are dropped at frame end.
    std::vector<Entry> _registry;
    Component* Live(std::size_t i) const { return *_registry[i].alive ? _registry[i].c : nullptr; }
    // What each phase runs: components that declare the phase's operation and are running;
    // _unstarted holds the running ones whose Start is still due.
    PhaseList _unstarted, _fixedUpdates, _updates, _lateUpdates;
    std::vector<GameObject*> _pendingObjects;
    std::vector<Component*> _pendingComponents;
    std::vector<std::pair<Phase, Hook>> _hooks;
    std::unique_ptr<SequenceRunner> _sequences;
    double _fixedAccumulator = 0;
    int _loadDepth = 0;
    // Creation number of the first component of the outermost load, and components that
    // existed before it whose wake it held back (an object activated during the load).
    std::uint64_t _loadFirstOrder = 0;
    bool _loadAbandoned = false;
    std::vector<Entry> _loadHeldBack;
    std::uint64_t _nextOrder = 0;
    std::size_t _endLoadVisits = 0;
    bool _destroyedSinceSweep = false;  // the registry holds entries of destroyed components
    bool _quitRequested = false;
    Scene* _previous = nullptr;
};

// Helpers for game code, through the current scene.
GameObject* Instantiate(const Template& tpl, Vector3 position, GameObject* parent = nullptr);
void Destroy(GameObject* obj);
void Destroy(Component* c);

}  // namespace engine
