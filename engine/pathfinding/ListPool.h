#pragma once
// Reusable lists: Claim gives an empty list (with capacity from earlier use when one was
// released), Release hands one back. Main thread only, like the rest of path finding.
#include <utility>
#include <vector>

namespace engine {

template <class T>
class ListPool {
public:
    static std::vector<T> Claim() {
        auto& pool = Pool();
        if (pool.empty()) return {};
        std::vector<T> list = std::move(pool.back());
        pool.pop_back();
        list.clear();
        return list;
    }
    static void Release(std::vector<T>& list) {
        auto& pool = Pool();
        list.clear();
        if (pool.size() < kMaxPooled) pool.push_back(std::move(list));
        list = {};
    }

private:
    static constexpr std::size_t kMaxPooled = 64;
    static std::vector<std::vector<T>>& Pool() {
        static std::vector<std::vector<T>> pool;
        return pool;
    }
};

}  // namespace engine
