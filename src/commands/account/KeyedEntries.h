#pragma once

#include <google/protobuf/repeated_ptr_field.h>

#include <algorithm>
#include <string>

namespace glimmer {

/// The lists of a save that keep what awaits an answer (the deeds on their way, the requests to services), each entry
/// under a key of its own, the newest last.
namespace keyed {

template <typename Entry>
bool Holds(const google::protobuf::RepeatedPtrField<Entry>& entries, const std::string& key) {
    return std::ranges::any_of(entries, [&](const Entry& entry) { return entry.key() == key; });
}

/// Keeps `entry` as the newest, and lets the oldest go past `most`: returns how many went.
template <typename Entry>
int KeepNewest(google::protobuf::RepeatedPtrField<Entry>& entries, const Entry& entry, int most) {
    *entries.Add() = entry;
    const int over = entries.size() - most;
    if (over <= 0) {
        return 0;
    }
    entries.DeleteSubrange(0, over);
    return over;
}

/// Lets go of the entry under `key`, if one is kept.
template <typename Entry>
void Forget(google::protobuf::RepeatedPtrField<Entry>& entries, const std::string& key) {
    const auto answered = std::ranges::find_if(entries, [&](const Entry& entry) { return entry.key() == key; });
    if (answered != entries.end()) {
        entries.erase(answered);
    }
}

} // namespace keyed
} // namespace glimmer
