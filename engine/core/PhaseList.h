#pragma once
// The components one phase of the frame runs (Start, FixedUpdate, Update or LateUpdate), kept
// in creation order by the scene as they become active and enabled or stop being so. Removal
// leaves a gap that Compact closes at the end of the frame, so a phase walking the list is
// only disturbed by an insertion before its end; version() tells it when to find its place
// again.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class PhaseList {
public:
    struct Entry {
        std::uint64_t order;
        Component* component;  // nullptr: removed this frame
    };

    void Insert(Component* c, std::uint64_t order) {
        if (_entries.empty() || _entries.back().order < order) {
            _entries.push_back({order, c});  // the common case: a new component
            return;
        }
        auto it = Find(order);
        if (it != _entries.end() && it->order == order) {
            it->component = c;
            return;
        }
        _entries.insert(it, {order, c});
        ++_version;
    }
    void Remove(std::uint64_t order) {
        auto it = Find(order);
        if (it != _entries.end() && it->order == order && it->component) {
            it->component = nullptr;
            _gaps = true;
        }
    }
    void Compact() {
        if (!_gaps) return;
        std::erase_if(_entries, [](const Entry& e) { return !e.component; });
        _gaps = false;
        ++_version;
    }
    void Clear() {
        _entries.clear();
        ++_version;
    }

    // Index of the first entry of this order or later.
    std::size_t LowerBound(std::uint64_t order) const { return std::size_t(Find(order) - _entries.begin()); }
    std::size_t size() const { return _entries.size(); }
    const Entry& operator[](std::size_t i) const { return _entries[i]; }
    // Changes whenever entries move to other indices.
    std::uint64_t version() const { return _version; }
    // Components in the list (gaps not counted).
    std::size_t Count() const {
        return std::size_t(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.component; }));
    }

private:
    std::vector<Entry>::iterator Find(std::uint64_t order) {
        return std::lower_bound(_entries.begin(), _entries.end(), order,
                                [](const Entry& e, std::uint64_t o) { return e.order < o; });
    }
    std::vector<Entry>::const_iterator Find(std::uint64_t order) const {
        return std::lower_bound(_entries.begin(), _entries.end(), order,
                                [](const Entry& e, std::uint64_t o) { return e.order < o; });
    }

    std::vector<Entry> _entries;
    std::uint64_t _version = 0;
    bool _gaps = false;
};

}  // namespace engine
