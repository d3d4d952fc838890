/*
 * Implements the tree node: activation, parenting, sibling order, name lookup, transform
 * arithmetic and attaching components. An activation change has two passes:
 * RefreshActiveInHierarchy first updates the cached state and the scene's phase lists for the
 * whole subtree, then PropagateActivation runs the callbacks, which therefore see a consistent
 * tree. Parents own their children and the scene owns the roots, so moving an object means handing
 * its unique_ptr from one list to another.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name_) : name(std::move(name_)), _scene(&scene) {}

GameObject::~GameObject() {
    // Children first, then components, so nothing outlives what it hangs from.
    _children.clear();
    for (auto& c : _components) {
        // The mark comes first because UpdateRunning reads the alive flag. It then takes the
        // component out of the phase lists, whose raw pointers would otherwise dangle after the
        // clear below.
        c->MarkDestroyed();
        _scene->UpdateRunning(c.get());  // one added while the object was being destroyed
    }
    _components.clear();
}

bool GameObject::IsDestroyQueued() const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (o->_destroyQueued) return true;
    return false;
}

void GameObject::SetActive(bool on) {
    if (_activeSelf == on) return;
    bool was = _activeInHierarchy;
    _activeSelf = on;
    RefreshActiveInHierarchy();
    bool now = _activeInHierarchy;
    // Under an inactive parent only the object's own flag changes, so no callbacks run until the
    // parent becomes active.
    if (was != now) PropagateActivation(now);
}

void GameObject::RefreshActiveInHierarchy() {
    // Reads the parent's cached value, so the walk must go from the top down, with each object
    // updated before its children.
    bool now = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    if (now == _activeInHierarchy) return;  // then no descendant changes either
    _activeInHierarchy = now;
    for (auto& c : _components) _scene->UpdateRunning(c.get());
    for (auto& ch : _children) ch->RefreshActiveInHierarchy();
}

void GameObject::PropagateActivation(bool nowActive) {
    // Snapshot: callbacks may add components or children.
    std::vector<Component*> comps;
    for (auto& c : _components) comps.push_back(c.get());
    for (auto* c : comps) {
        if (!c->IsAlive()) continue;
        if (nowActive)
            _scene->WakeComponent(c);
        else
            _scene->DisableComponent(c);
    }
    std::vector<GameObject*> kids;
    for (auto& ch : _children) kids.push_back(ch.get());
    // A child switched off itself stays inactive whatever its parent does, and one that a callback
    // has moved elsewhere no longer belongs to this change.
    for (auto* ch : kids)
        if (ch->IsAlive() && ch->_activeSelf && ch->_parent == this) ch->PropagateActivation(nowActive);
}

GameObject* GameObject::GetChild(std::size_t index) const {
    return index < _children.size() ? _children[index].get() : nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    for (GameObject* p = newParent; p; p = p->_parent)
        if (p == this) return;  // a cycle: refuse quietly, as the engine would
    // Read before the links change, since the world position is computed through the parent chain.
    Vector3 world = GetPosition();
    bool was = activeInHierarchy();
    std::unique_ptr<GameObject> self;
    if (_parent) {
        auto& sib = _parent->_children;
        auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == this; });
        self = std::move(*it);
        sib.erase(it);
    } else {
        self = _scene->ReleaseRoot(this);
    }
    _parent = newParent;
    if (newParent)
        newParent->_children.push_back(std::move(self));
    else
        _scene->AdoptRoot(std::move(self));
    // Needs the new parent link in place: it solves for the local position under that parent. When
    // worldPositionStays is false, localPosition is kept and the object moves with its new parent.
    if (worldPositionStays) SetPosition(world);
    RefreshActiveInHierarchy();
    bool now = activeInHierarchy();
    if (was != now) PropagateActivation(now);
}

int GameObject::GetSiblingIndex() const {
    if (!_parent) return _scene->RootIndex(this);
    auto& sib = _parent->_children;
    for (std::size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    if (!_parent) {
        _scene->MoveRoot(this, index);
        return;
    }
    auto& sib = _parent->_children;
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    auto self = std::move(sib[cur]);
    sib.erase(sib.begin() + cur);
    // The index counts the siblings without this object: moving A to 1 in A, B, C gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, std::move(self));
}

// The huge index is clamped to the end of the list.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

GameObject* GameObject::Find(const std::string& path) const {
    const GameObject* cur = this;
    std::size_t start = 0;
    while (cur && start <= path.size()) {
        auto slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        // The first live child with the name wins and the search does not back up: with two
        // children called "Panel", "Panel/Ok" looks only inside the first.
        for (auto& ch : cur->_children)
            if (ch->name == part && ch->IsAlive()) {
                next = ch.get();
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

std::string GameObject::Path() const {
    std::string p = name;
    for (const GameObject* o = _parent; o; o = o->_parent) p.insert(0, o->name + "/");
    return p;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (o == ancestor) return true;
    return false;
}

Vector3 GameObject::GetLossyScale() const {
    Vector3 s = localScale;
    for (const GameObject* o = _parent; o; o = o->_parent) s = s.Scale(o->localScale);
    return s;
}

Vector3 GameObject::GetPosition() const {
    if (!_parent) return localPosition;
    // The local offset is stretched by the scales of all ancestors, but not by the object's own:
    // parent at x 4 with scale 2 and local x 3 gives 10.
    return _parent->GetPosition() + localPosition.Scale(_parent->GetLossyScale());
}

void GameObject::SetPosition(Vector3 world) {
    if (!_parent) {
        localPosition = world;
        return;
    }
    Vector3 base = _parent->GetPosition();
    Vector3 s = _parent->GetLossyScale();
    // Inverse of GetPosition on each axis: world 10 under a parent at 4 with scale 2 gives 3. An
    // axis scaled to zero has no inverse, so its local value becomes 0.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    localPosition = {div(world.x - base.x, s.x), div(world.y - base.y, s.y), div(world.z - base.z, s.z)};
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject = this;
    _componentKinds |= raw->_kinds;
    _components.push_back(std::move(c));
    // Register hands out the creation number that UpdateRunning uses as the key in the phase
    // lists, so it must run first. Waking comes last, when Awake can already reach its object and
    // be found on it.
    _scene->Register(raw);
    _scene->UpdateRunning(raw);
    if (activeInHierarchy()) _scene->WakeComponent(raw);
}

}  // namespace engine
