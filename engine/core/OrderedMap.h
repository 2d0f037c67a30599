#pragma once
// OrderedMap<K, V>: a map that iterates in insertion order, for tables whose order game rules rely
// on ("in the order in which each resource type was first added").
//
// A key that is erased and inserted again goes last. Erase keeps the order of the others and costs
// O(n); lookups are O(1) on average.

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    V& operator[](const K& key) {
        auto found = index.find(key);
        if (found != index.end()) {
            return items[found->second].second;
        }
        return Append(key, V{});
    }

    // Inserts or replaces; a replaced key keeps its place.
    V& Set(const K& key, V value) {
        auto found = index.find(key);
        if (found != index.end()) {
            items[found->second].second = std::move(value);
            return items[found->second].second;
        }
        return Append(key, std::move(value));
    }

    V* Find(const K& key) {
        auto found = index.find(key);
        return found == index.end() ? nullptr : &items[found->second].second;
    }
    const V* Find(const K& key) const {
        auto found = index.find(key);
        return found == index.end() ? nullptr : &items[found->second].second;
    }
    bool Contains(const K& key) const { return index.count(key) != 0; }

    bool Erase(const K& key) {
        auto found = index.find(key);
        if (found == index.end()) {
            return false;
        }
        std::size_t at = found->second;
        index.erase(found);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(at));
        for (std::size_t i = at; i < items.size(); ++i) {
            index[items[i].first] = i;
        }
        return true;
    }

    void Clear() {
        items.clear();
        index.clear();
    }

    std::size_t Size() const { return items.size(); }
    bool Empty() const { return items.empty(); }

    iterator begin() { return items.begin(); }
    iterator end() { return items.end(); }
    const_iterator begin() const { return items.begin(); }
    const_iterator end() const { return items.end(); }

private:
    V& Append(const K& key, V value) {
        index.emplace(key, items.size());
        items.emplace_back(key, std::move(value));
        return items.back().second;
    }

    std::vector<value_type> items;
    std::unordered_map<K, std::size_t, Hash> index;
};

} // namespace engine
