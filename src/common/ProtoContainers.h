#pragma once

#include <algorithm>
#include <vector>

// Helpers for the maps and lists of records. The lookups never create an entry, and serve standard maps as well.
namespace glimmer {

/// The value stored under the key, or null.
template <class Map, class Key>
auto* FindOrNull(Map& map, const Key& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

template <class Map, class Key>
typename Map::mapped_type ValueOr(const Map& map, const Key& key, typename Map::mapped_type fallback = {}) {
    const auto* value = FindOrNull(map, key);
    return value ? *value : fallback;
}

/// A record's map has no order of its own: walk these wherever the order can show.
template <class Map>
std::vector<typename Map::key_type> SortedKeys(const Map& map) {
    std::vector<typename Map::key_type> keys;
    keys.reserve(map.size());
    for (const auto& entry : map) {
        keys.push_back(entry.first);
    }
    std::ranges::sort(keys);
    return keys;
}

/// Drops entries from the front of a repeated field until at most `limit` are left.
template <class List>
void TrimOldest(List& list, int limit) {
    const int excess = list.size() - std::max(limit, 0);
    if (excess > 0) {
        list.erase(list.begin(), list.begin() + excess);
    }
}

/// Removes the entries of a repeated field that match, and keeps the order of the rest.
template <class List, class Predicate>
void EraseIf(List& list, Predicate matches) {
    list.erase(std::remove_if(list.begin(), list.end(), matches), list.end());
}

} // namespace glimmer
