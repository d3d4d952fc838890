#pragma once
// Base of every engine object (game objects and components) and the handle type that reads as
// gone once its target has been destroyed.
//
//   Ref<Hero> hero = heroComponent;   // keeps a shared "alive" flag, not the object
//   Destroy(hero->gameObject);        // at the end of the frame the flag drops
//   if (!hero) ...                    // from then on the handle reads as empty
//   hero->Walk();                     // an empty handle throws NullReference, never crashes
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

// Thrown when code reaches through an empty or destroyed handle. Callers with a catch-all treat
// it like any other failure.
class NullReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Object {
public:
    Object() : _alive(std::make_shared<bool>(true)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *_alive = false; }

    bool IsAlive() const { return *_alive; }
    const std::shared_ptr<bool>& AliveToken() const { return _alive; }
    // Drops the alive flag; used by the scene when the object is destroyed.
    void MarkDestroyed() { *_alive = false; }

private:
    std::shared_ptr<bool> _alive;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : _ptr(p) {
        if (p) _alive = static_cast<const Object*>(p)->AliveToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : _ptr(o.get()) {
        if (_ptr) _alive = static_cast<const Object*>(_ptr)->AliveToken();
    }

    T* get() const { return (_alive && *_alive) ? _ptr : nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) throw NullReference("reference to a missing or destroyed object");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        _ptr = nullptr;
        _alive.reset();
    }

private:
    T* _ptr = nullptr;
    std::shared_ptr<bool> _alive;
};

// Reaches through a raw link, failing like an empty handle would when it is missing.
template <class T>
T& Require(T* p, const char* what = "link") {
    if (!p) throw NullReference(std::string("missing ") + what);
    return *p;
}

}  // namespace engine
