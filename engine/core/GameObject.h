#pragma once
// A named node of the scene tree: an active flag, a parent and ordered children, a transform
// (position and scale, no rotation) and components. Objects are owned by their parent (or the
// scene for roots) and freed at the end of the frame they are destroyed in.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;
    // Free-form tag, as the scene sets it.
    std::string tag;

    Scene& scene() const { return *_scene; }

    // --- activation
    bool activeSelf() const { return _activeSelf; }
    // Cached: kept up to date by SetActive and SetParent for the whole subtree.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool on);
    // Destroy was called on this object or an ancestor and the end of the frame has not come.
    bool IsDestroyQueued() const;

    // --- hierarchy
    GameObject* parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    std::size_t childCount() const { return _children.size(); }
    GameObject* GetChild(std::size_t index) const;
    // Moves this object under another parent (nullptr: a root), as its last child.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Child by slash-separated path of names ("Panel/Ok"), active or not.
    GameObject* Find(const std::string& path) const;
    // Full path from the root ("Canvas/Dialogs/Settings").
    std::string Path() const;
    bool IsChildOf(const GameObject* ancestor) const;

    // --- transform
    Vector3 localPosition{};
    Vector3 localScale{1, 1, 1};
    Vector3 GetPosition() const;
    void SetPosition(Vector3 world);
    Vector3 GetLossyScale() const;

    // --- components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        raw->_phases = Component::PhasesOf<T>();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) out.push_back(t);
        return out;
    }
    // Depth first, this object included.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : _children)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    // False when no component of that kind (Component::NewKindBit) was ever added here.
    bool MayHaveKind(std::uint32_t bit) const { return (_componentKinds & bit) != 0; }

private:
    friend class Scene;
    friend class Component;
    void Attach(std::unique_ptr<Component> c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& ch : _children) ch->CollectInChildren(out, includeInactive);
    }
    // Runs Awake/OnEnable or OnDisable for this subtree after an activation change.
    void PropagateActivation(bool nowActive);
    // Recomputes the cached active state of this subtree and tells the scene which components
    // start or stop running; no callbacks run.
    void RefreshActiveInHierarchy();

    Scene* _scene;
    GameObject* _parent = nullptr;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    std::uint32_t _componentKinds = 0;  // kinds of every component ever added, destroyed ones too
    bool _destroyQueued = false;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject ? gameObject->GetComponent<T>() : nullptr;
}

}  // namespace engine
