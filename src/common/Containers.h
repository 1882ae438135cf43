#pragma once

#include "common/ExactMath.h"
#include "common/ProtoContainers.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <utility>

// Checked access and small updates that work alike on standard containers and on the repeated and map fields of
// records.

namespace glimmer {

[[noreturn]] void ThrowIndexOutOfRange(int64_t index, int64_t size);

/// The element at `index`; throws std::out_of_range when there is none.
template <class List>
decltype(auto) At(List& list, std::integral auto index) {
    if (std::cmp_less(index, 0) || std::cmp_greater_equal(index, std::size(list))) {
        ThrowIndexOutOfRange(static_cast<int64_t>(index), std::ssize(list));
    }
    return *std::next(std::begin(list), static_cast<std::ptrdiff_t>(index));
}

template <class List, class Value>
bool Contains(const List& list, const Value& value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

/// The value under `key`; throws std::out_of_range when there is none (a record's own `at` would abort).
template <class Map, class Key>
auto& ValueAt(Map& map, const Key& key) {
    auto* value = FindOrNull(map, key);
    if (!value) {
        throw std::out_of_range("The given key was not present in the map");
    }
    return *value;
}

/// Writes every pair of `source` into `target`, adding or overwriting.
template <class Target, class Source>
void MergeIn(Target& target, const Source& source) {
    for (const auto& [key, value] : source) {
        target[key] = value;
    }
}

template <class Map>
void AddOrIncrement(Map& map, const typename Map::key_type& key, int32_t amount) {
    auto& total = map[key];
    total = WrappingAdd(total, amount);
}

} // namespace glimmer
