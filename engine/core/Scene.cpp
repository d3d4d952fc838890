/*
 * Runs one scene: it owns the object tree, wakes and starts components, drives the frame and frees
 * what was destroyed. Register gives each component a rising creation number, and that number
 * orders the registry, the phase lists and the end-of-load pass. UpdateRunning moves components in
 * and out of the phase lists, which RunStarts, RunFixedStep and RunList walk while callbacks may
 * be changing them. Destroy only queues; FlushDestroys, late in Step, runs the last callbacks,
 * frees the memory and then closes the gaps in the lists. Component callbacks go through Guarded,
 * so one that throws is logged and the frame goes on.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Debug.h"

namespace engine {
namespace {
Scene* g_current = nullptr;

// Engine callbacks log failures and go on, as the engine does with a script's exception.
template <class F>
void Guarded(Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(std::string(what) + " of '" + c->name() + "' failed: " + e.what());
    } catch (...) {
        Debug::LogException(std::string(what) + " of '" + c->name() + "' failed");
    }
}
}  // namespace

Scene::Scene() : _sequences(std::make_unique<SequenceRunner>(time)) {
    _previous = g_current;
    g_current = this;
}

// Ends the scene without OnDisable or OnDestroy callbacks. Sequences go first, while the
// components that own them still exist, and the alive flags drop before the tree is freed, so a
// Ref used during the teardown already reads as empty.
Scene::~Scene() {
    _sequences->StopAll();
    _sequences.reset();
    for (auto& e : _registry)
        if (*e.alive) e.c->MarkDestroyed();
    for (PhaseList* list : {&_unstarted, &_fixedUpdates, &_updates, &_lateUpdates}) list->Clear();
    _roots.clear();
    if (g_current == this) g_current = _previous;
}

Scene* Scene::Current() { return g_current; }

Scene& Scene::Get() {
    if (!g_current) throw NullReference("no scene is running");
    return *g_current;
}

void Scene::MakeCurrent() { g_current = this; }

void Scene::BeginLoad() {
    // After a load that failed half-way, the next load's end also wakes what that one left.
    if (_loadDepth++ == 0 && !_loadAbandoned) _loadFirstOrder = _nextOrder;
}

void Scene::EndLoad() {
    // Only the outermost load wakes anything: an Instantiate inside another's builder just counts
    // the depth down. An EndLoad with no load open does nothing.
    if (_loadDepth == 0 || --_loadDepth > 0) return;
    _loadAbandoned = false;
    // Wake in creation order: first the older components the load held back (all created
    // before the load's own), then the load's own; components added by these callbacks join
    // the same pass.
    auto held = std::move(_loadHeldBack);
    _loadHeldBack.clear();
    std::sort(held.begin(), held.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    std::uint64_t last = ~std::uint64_t{0};
    for (auto& e : held) {
        // A component can be held back more than once in a load. After the sort its entries are
        // neighbours, so comparing with the previous order is enough to visit it once.
        if (e.order == last) continue;
        last = e.order;
        ++_endLoadVisits;
        // The shared flag is read before the pointer is touched, because the component may have
        // been freed since it was held back.
        if (*e.alive && e.c->gameObject->activeInHierarchy()) WakeComponent(e.c);
    }
    // The registry is in creation order: the load's components are its tail.
    auto first = std::lower_bound(_registry.begin(), _registry.end(), _loadFirstOrder,
                                  [](const Entry& e, std::uint64_t order) { return e.order < order; });
    // An index is used and the size read again each turn, since an Awake or OnEnable can add
    // components, which grows the registry and may move its storage.
    for (auto i = static_cast<std::size_t>(first - _registry.begin()); i < _registry.size(); ++i) {
        ++_endLoadVisits;
        Component* c = Live(i);
        if (c && c->gameObject->activeInHierarchy()) WakeComponent(c);
    }
}

// The tree owns the new object, through its parent or the root list; the caller gets a plain
// pointer. A child takes over its parent's active state at once, so components added under an
// inactive parent stay asleep.
GameObject* Scene::CreateObject(const std::string& name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, name);
    GameObject* raw = obj.get();
    if (parent) {
        raw->_parent = parent;
        raw->_activeInHierarchy = parent->_activeInHierarchy;
        parent->_children.push_back(std::move(obj));
    } else {
        _roots.push_back(std::move(obj));
    }
    return raw;
}

GameObject* Scene::Instantiate(const Template& tpl, Vector3 position, GameObject* parent) {
    BeginLoad();
    GameObject* obj = nullptr;
    try {
        obj = CreateObject(tpl.name.empty() ? std::string("Object") : tpl.name, parent);
        if (tpl.build) tpl.build(*obj);
        // Placed after the builder but before EndLoad, so Awake and OnEnable already see the final
        // position.
        obj->SetPosition(position);
    } catch (...) {
        // The half-built object stays in the tree, unwoken. Marking the load as abandoned makes
        // the next BeginLoad keep the old _loadFirstOrder, so the next pass covers these
        // components as well.
        if (--_loadDepth == 0) _loadAbandoned = true;
        throw;
    }
    EndLoad();
    return obj;
}

void Scene::Register(Component* c) {
    // Numbers only grow and entries are only appended, which keeps the registry sorted for the
    // binary search in EndLoad.
    c->_order = _nextOrder++;
    _registry.push_back({c, c->AliveToken(), c->_order});
}

void Scene::WakeComponent(Component* c) {
    if (!c->IsAlive() || !c->gameObject->activeInHierarchy()) return;
    if (IsLoading()) {
        // The load's own components are woken by its end anyway.
        if (c->_order < _loadFirstOrder) _loadHeldBack.push_back({c, c->AliveToken(), c->_order});
        return;
    }
    if (!c->_awoken) {
        // Set before the call, so an Awake that throws, or that leads back here, is not run a
        // second time. A disabled component on an active object still gets Awake, but not
        // OnEnable.
        c->_awoken = true;
        Guarded(c, "Awake", [&] { c->Awake(); });
        // Awake may have deactivated its own object; OnEnable then waits for a later wake.
        if (!c->IsAlive() || !c->gameObject->activeInHierarchy()) return;
    }
    if (c->_enabled && !c->_enabledCalled) {
        c->_enabledCalled = true;
        Guarded(c, "OnEnable", [&] { c->OnEnable(); });
    }
}

void Scene::DisableComponent(Component* c) {
    _sequences->StopOwnedBy(c);
    if (c->_enabledCalled) {
        // Clearing the flag pairs the callbacks: OnDisable runs only after an OnEnable, and the
        // next wake calls OnEnable again.
        c->_enabledCalled = false;
        Guarded(c, "OnDisable", [&] { c->OnDisable(); });
    }
}

void Scene::Destroy(GameObject* obj) {
    if (!obj || !obj->IsAlive() || obj->_destroyQueued) return;
    obj->_destroyQueued = true;
    _pendingObjects.push_back(obj);
}

void Scene::Destroy(Component* c) {
    if (!c || !c->IsAlive() || c->_destroyQueued) return;
    c->_destroyQueued = true;
    _pendingComponents.push_back(c);
}

// A component's last callbacks, then it reads as gone. Sequences are stopped again after them:
// one started in OnDisable or OnDestroy would otherwise outlive its owner.
void Scene::TearDown(Component* c) {
    _sequences->StopOwnedBy(c);
    if (c->_enabledCalled) {
        c->_enabledCalled = false;
        Guarded(c, "OnDisable", [&] { c->OnDisable(); });
    }
    if (c->_awoken) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    _sequences->StopOwnedBy(c);
    // The flag must drop before UpdateRunning, which then works out that the component no longer
    // runs and takes it out of its phase lists.
    c->MarkDestroyed();
    UpdateRunning(c);
}

void Scene::DestroySubtreeCallbacks(GameObject* obj) {
    // Callbacks may add components or children, so the walk goes over copies of the pointers. An
    // object's own components are torn down before its children; nothing is freed here.
    std::vector<Component*> comps;
    for (auto& c : obj->_components) comps.push_back(c.get());
    for (auto* c : comps)
        if (c->IsAlive()) TearDown(c);
    std::vector<GameObject*> kids;
    for (auto& ch : obj->_children) kids.push_back(ch.get());
    for (auto* ch : kids)
        if (ch->IsAlive()) DestroySubtreeCallbacks(ch);
    obj->MarkDestroyed();
}

void Scene::DestroyNow(GameObject* obj) {
    DestroySubtreeCallbacks(obj);
    if (obj->_parent) {
        auto& sib = obj->_parent->_children;
        auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == obj; });
        if (it != sib.end()) {
            auto hold = std::move(*it);
            sib.erase(it);
        }
    } else {
        auto hold = ReleaseRoot(obj);
    }
}

void Scene::FlushDestroys() {
    // OnDisable and OnDestroy can queue further destroys, so this repeats until both queues are
    // empty.
    while (!_pendingObjects.empty() || !_pendingComponents.empty()) {
        _destroyedSinceSweep = true;
        auto comps = std::move(_pendingComponents);
        _pendingComponents.clear();
        for (auto* c : comps) {
            if (!c->IsAlive()) continue;
            TearDown(c);
            auto& list = c->gameObject->_components;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            if (it != list.end()) {
                // Moved out first, so the component's destructor runs after the list has been
                // closed up.
                auto hold = std::move(*it);
                list.erase(it);
            }
        }
        auto objs = std::move(_pendingObjects);
        _pendingObjects.clear();
        // Objects queued under an ancestor that is also queued go with the ancestor.
        for (auto* o : objs) {
            if (!o->IsAlive()) continue;
            DestroyNow(o);
        }
    }
    if (_destroyedSinceSweep) std::erase_if(_registry, [](const Entry& e) { return !*e.alive; });
    _destroyedSinceSweep = false;
    for (PhaseList* list : {&_unstarted, &_fixedUpdates, &_updates, &_lateUpdates}) list->Compact();
}

void Scene::UpdateRunning(Component* c) {
    const bool run = c->_enabled && c->gameObject && c->gameObject->_activeInHierarchy && c->IsAlive();
    // The lists change only when the running state flips, so repeated calls cost little and insert
    // nothing twice.
    if (run == c->_running) return;
    c->_running = run;
    const unsigned phases = c->_phases;
    if (phases == 0) return;
    auto apply = [&](PhaseList& list) {
        if (run)
            list.Insert(c, c->_order);
        else
            list.Remove(c->_order);
    };
    // This does not depend on kStart: a component that declares only kUpdate is listed here too,
    // because Update is held back until _started is set.
    if (!c->_started) apply(_unstarted);
    if (phases & Component::kFixedUpdate) apply(_fixedUpdates);
    if (phases & Component::kUpdate) apply(_updates);
    if (phases & Component::kLateUpdate) apply(_lateUpdates);
}

std::size_t Scene::RunningCount(Component::Phases phase) const {
    switch (phase) {
        case Component::kStart: return _unstarted.Count();
        case Component::kFixedUpdate: return _fixedUpdates.Count();
        case Component::kUpdate: return _updates.Count();
        case Component::kLateUpdate: return _lateUpdates.Count();
    }
    return 0;
}

void Scene::MarkStarted(Component* c) {
    c->_started = true;
    _unstarted.Remove(c->_order);
}

// Calls `call` for each listed component created before `limit`, in creation order. A
// component listed during the walk is reached if it comes after the current one; one taken
// out before its turn is skipped.
template <class F>
void Scene::RunList(PhaseList& list, std::uint64_t limit, F&& call) {
    std::size_t i = 0;
    std::uint64_t next = 0;
    std::uint64_t version = list.version();
    for (;;) {
        // Suppose orders 3, 5, 9 are listed and 5 is running, so i is 2 and next is 6. Inserting 4
        // shifts 5 to index 2, and it would run twice; LowerBound(6) gives 3 instead, the place of
        // 9. The inserted 4 is not reached in this walk.
        if (list.version() != version) {
            version = list.version();
            i = list.LowerBound(next);
        }
        if (i >= list.size()) break;
        // Copied, because the call can grow the list and move its storage.
        const PhaseList::Entry e = list[i++];
        if (e.order >= limit) break;
        if (!e.component) continue;
        next = e.order + 1;
        call(e.component);
    }
}

void Scene::RunStarts(std::uint64_t limit) {
    RunList(_unstarted, limit, [&](Component* c) {
        if (c->_started) return;
        // Marked before the call, so a Start that throws is not repeated, and Update still
        // follows.
        MarkStarted(c);
        Guarded(c, "Start", [&] { c->Start(); });
    });
}

void Scene::RunFixedStep() {
    // In creation order over the fixed-step components and those still to start: a component
    // starts at its turn in the first fixed step after it began running.
    const std::uint64_t limit = _nextOrder;
    std::uint64_t next = 0;
    std::size_t fi = 0, si = 0;
    std::uint64_t fv = _fixedUpdates.version(), sv = _unstarted.version();
    constexpr std::uint64_t kNone = ~std::uint64_t{0};
    // Moves one list's cursor to its next entry not yet handled and returns its order, or kNone at
    // the end. The test against next matters because a component in both lists is handled once,
    // while both cursors still point at it.
    auto advance = [&](PhaseList& list, std::size_t& i, std::uint64_t& v) -> std::uint64_t {
        if (list.version() != v) {
            v = list.version();
            i = list.LowerBound(next);
        }
        while (i < list.size() && (!list[i].component || list[i].order < next)) ++i;
        return i < list.size() ? list[i].order : kNone;
    };
    for (;;) {
        const std::uint64_t fo = advance(_fixedUpdates, fi, fv);
        const std::uint64_t so = advance(_unstarted, si, sv);
        const std::uint64_t order = std::min(fo, so);
        if (order == kNone || order >= limit) break;
        // With fixed-step orders 2 and 7 and unstarted orders 4 and 7, the turns are 2, 4, 7: 2
        // gets FixedUpdate, 4 gets Start, and 7 gets Start and then FixedUpdate.
        Component* c = order == fo ? _fixedUpdates[fi].component : _unstarted[si].component;
        next = order + 1;
        if (!c->_started) {
            MarkStarted(c);
            Guarded(c, "Start", [&] { c->Start(); });
            // Start may have disabled the component or deactivated its object.
            if (!c->_running) continue;
        }
        if (c->_phases & Component::kFixedUpdate) Guarded(c, "FixedUpdate", [&] { c->FixedUpdate(); });
    }
}

void Scene::AddHook(Phase phase, Hook hook) { _hooks.emplace_back(phase, std::move(hook)); }

void Scene::RunHooks(Phase p) {
    // A failing engine module is logged like a failing component; the frame goes on.
    for (std::size_t i = 0; i < _hooks.size(); ++i) {
        if (_hooks[i].first != p) continue;
        try {
            _hooks[i].second();
        } catch (const std::exception& e) {
            Debug::LogException(std::string("An engine hook failed: ") + e.what());
        } catch (...) {
            Debug::LogException("An engine hook failed");
        }
    }
}

void Scene::Step(float unscaledDelta) {
    time.frameCount++;
    time.unscaledDeltaTime = unscaledDelta;
    time.unscaledTime += unscaledDelta;
    float scaled = unscaledDelta * time.timeScale;

    // Capping the added time limits how many fixed steps a long frame can cause. With a fixed step
    // of 0.02 and frames of 1/60 s at time scale 1, the first frame runs no step, and the second
    // reaches 0.0333, runs one and carries 0.0133 over.
    _fixedAccumulator += std::min(scaled, time.maximumDeltaTime);
    time.inFixedStep = true;
    time.deltaTime = time.fixedDeltaTime;
    // The small tolerance lets a step run when rounding leaves the sum just short of it. A fixed
    // step of zero or less would never use the time up, so it runs none.
    while (_fixedAccumulator + 1e-7 >= time.fixedDeltaTime && time.fixedDeltaTime > 0) {
        _fixedAccumulator -= time.fixedDeltaTime;
        RunFixedStep();
        RunHooks(Phase::AfterFixedStep);
    }
    time.inFixedStep = false;
    time.deltaTime = scaled;
    time.time += scaled;

    RunHooks(Phase::Input);

    // Components created from here on wait for the next frame.
    const std::uint64_t limit = _nextOrder;
    RunStarts(limit);
    RunList(_updates, limit, [&](Component* c) {
        // A component enabled earlier in this phase may be listed before its Start has run; it
        // waits for the next frame's RunStarts.
        if (c->_started) Guarded(c, "Update", [&] { c->Update(); });
    });
    RunList(_lateUpdates, limit, [&](Component* c) {
        if (c->_started) Guarded(c, "LateUpdate", [&] { c->LateUpdate(); });
    });

    _sequences->Tick();
    RunHooks(Phase::Tweens);
    // Flushed before the render hooks, so they find the tree without this frame's destroyed
    // objects.
    FlushDestroys();
    RunHooks(Phase::Render);
}

void Scene::StepFrames(int frames, float unscaledDelta) {
    for (int i = 0; i < frames && !_quitRequested; ++i) Step(unscaledDelta);
}

void Scene::AdvanceSeconds(float seconds) {
    // Rounds to the nearest frame: 0.09 s is 5.4 frames and runs 5.
    int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    StepFrames(frames);
}

void Scene::SetApplicationPause(bool paused) {
    // The count is fixed up front, so components added by these callbacks are not notified.
    // Inactive ones are, provided they have been awoken.
    std::size_t n = _registry.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = Live(i);
        if (c && c->_awoken) Guarded(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    }
}

void Scene::Quit() {
    if (_quitRequested) return;
    std::size_t n = _registry.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = Live(i);
        if (c && c->_awoken) Guarded(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    }
    _quitRequested = true;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> obj) { _roots.push_back(std::move(obj)); }

// Hands ownership to the caller, so dropping the result destroys the object. Returns null if it is
// not a root.
std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject* obj) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](auto& p) { return p.get() == obj; });
    if (it == _roots.end()) return nullptr;
    auto hold = std::move(*it);
    _roots.erase(it);
    return hold;
}

int Scene::RootIndex(const GameObject* obj) const {
    for (std::size_t i = 0; i < _roots.size(); ++i)
        if (_roots[i].get() == obj) return static_cast<int>(i);
    return -1;
}

void Scene::MoveRoot(GameObject* obj, int index) {
    auto hold = ReleaseRoot(obj);
    if (!hold) return;
    // The index counts the roots left after removal: with A, B, C, moving A to 1 gives B, A, C.
    // Values out of range go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(_roots.size()));
    _roots.insert(_roots.begin() + index, std::move(hold));
}

GameObject* Scene::Find(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    // Roots may share a name, so when one lacks the rest of the path the search goes on to the
    // next.
    for (auto& r : _roots)
        if (r->name == head && r->IsAlive()) {
            if (slash == std::string::npos) return r.get();
            if (auto* f = r->Find(path.substr(slash + 1))) return f;
        }
    return nullptr;
}

GameObject* Instantiate(const Template& tpl, Vector3 position, GameObject* parent) {
    return Scene::Get().Instantiate(tpl, position, parent);
}
void Destroy(GameObject* obj) {
    // Goes through the object's own scene, which need not be the current one.
    if (obj) obj->scene().Destroy(obj);
}
void Destroy(Component* c) {
    if (c && c->gameObject) c->gameObject->scene().Destroy(c);
}

}  // namespace engine
