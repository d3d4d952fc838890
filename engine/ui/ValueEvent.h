#pragma once
// A multicast event that passes one value (a toggle's new state, a slider's new value). Same
// rules as engine::Event: listeners are (object, operation) pairs or tagged functions, a raise
// calls a snapshot of the list in order, listeners of destroyed objects are skipped, and
// exceptions reach the raiser.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine::ui {

template <class V>
class ValueEvent {
public:
    template <class T>
    void AddListener(T* owner, void (T::*op)(V)) {
        _listeners.push_back({owner->AliveToken(), MakeKey(owner, op), [owner, op](V v) { (owner->*op)(v); }});
    }
    template <class T>
    void RemoveListener(T* owner, void (T::*op)(V)) {
        Remove(MakeKey(owner, op));
    }
    void AddListener(const Object* owner, const void* tag, std::function<void(V)> fn) {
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
    void AddListener(std::function<void(V)> fn) { _listeners.push_back({nullptr, Key{}, std::move(fn)}); }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t ListenerCount() const { return _listeners.size(); }

    void Invoke(V value) {
        auto snapshot = _listeners;
        for (auto& l : snapshot) {
            if (l.alive && !*l.alive) continue;
            l.fn(value);
        }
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
        std::function<void(V)> fn;
    };
    template <class T>
    static Key MakeKey(T* owner, void (T::*op)(V)) {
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

}  // namespace engine::ui
