#pragma once
// Multicast event. A listener is (object, operation): adding the same pair twice makes it run
// twice, removing it removes every entry of that pair. A raise calls a snapshot of the list in
// order, so listeners added or removed during a raise count from the next one. A listener whose
// object is gone is skipped. Exceptions are not caught: they end the raise and reach the raiser.
// `Event` passes nothing; `EventOf<V>` passes one value (a toggle's state, a slider's value).
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class EventOf {
public:
    template <class T>
    void AddListener(T* owner, void (T::*op)(Args...)) {
        _listeners.push_back({owner->AliveToken(), MakeKey(owner, op), [owner, op](Args... a) { (owner->*op)(a...); }});
    }
    template <class T>
    void RemoveListener(T* owner, void (T::*op)(Args...)) {
        Remove(MakeKey(owner, op));
    }
    // A listener bound to an object by a tag (for handlers that are not member operations).
    void AddListener(const Object* owner, const void* tag, std::function<void(Args...)> fn) {
        Key k{};
        k.owner = owner;
        k.tag = tag;
        _listeners.push_back({owner ? owner->AliveToken() : nullptr, k, std::move(fn)});
    }
    void RemoveListener(const Object* owner, const void* tag) {
        Key k{};
        k.owner = owner;
        k.tag = tag;
        Remove(k);
    }
    // A free listener with no owner; never skipped, removed only by RemoveAllListeners.
    void AddListener(std::function<void(Args...)> fn) { _listeners.push_back({nullptr, Key{}, std::move(fn)}); }
    void RemoveAllListeners() { _listeners.clear(); }

    void Invoke(Args... args) {
        auto snapshot = _listeners;
        for (auto& l : snapshot) {
            if (l.alive && !*l.alive) continue;
            l.fn(args...);
        }
    }
    std::size_t ListenerCount() const { return _listeners.size(); }
    // Who listens, in running order (read-only, for tests that pin an order): the owner as bound
    // (null for a free listener), the type of the bound operation (null for a tagged or free
    // listener) and whether the owner is still alive.
    struct ListenerInfo {
        const void* owner = nullptr;
        const std::type_info* operation = nullptr;
        bool alive = true;
    };
    std::vector<ListenerInfo> Listeners() const {
        std::vector<ListenerInfo> out;
        out.reserve(_listeners.size());
        for (auto& l : _listeners) out.push_back({l.key.owner, l.key.type, !l.alive || *l.alive});
        return out;
    }
    // Whether the listener at `index` is `op` bound to `owner`.
    template <class T>
    bool ListenerIs(std::size_t index, T* owner, void (T::*op)(Args...)) const {
        return index < _listeners.size() && _listeners[index].key == MakeKey(owner, op);
    }
    template <class T>
    std::size_t CountOf(T* owner, void (T::*op)(Args...)) const {
        auto k = MakeKey(owner, op);
        std::size_t n = 0;
        for (auto& l : _listeners)
            if (l.key == k) ++n;
        return n;
    }

private:
    struct Key {
        const void* owner = nullptr;
        const void* tag = nullptr;
        const std::type_info* type = nullptr;
        std::array<unsigned char, 16> op{};
        bool operator==(const Key& o) const {
            return owner == o.owner && tag == o.tag && op == o.op &&
                   (type == o.type || (type && o.type && *type == *o.type));
        }
    };
    struct Listener {
        std::shared_ptr<bool> alive;
        Key key;
        std::function<void(Args...)> fn;
    };
    template <class T>
    static Key MakeKey(T* owner, void (T::*op)(Args...)) {
        static_assert(sizeof(op) <= 16);
        Key k{};
        k.owner = owner;
        k.type = &typeid(op);
        std::memcpy(k.op.data(), &op, sizeof(op));
        return k;
    }
    void Remove(const Key& k) {
        std::erase_if(_listeners, [&](const Listener& l) { return l.key == k; });
    }
    std::vector<Listener> _listeners;
};

using Event = EventOf<>;

}  // namespace engine
