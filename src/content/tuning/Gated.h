#pragma once

#include "content/requirements/RequirementManager.h"

#include <stdexcept>

// Much content is a list of alternatives, each gated by its `requirements`. These choose among them, for the active
// player at the game's now unless a source of values and a time follow the list.
namespace glimmer {

/// Null when no entry passes.
template <class List, class... SourceAndTime>
const typename List::value_type* FirstPassing(const List& entries, SourceAndTime&&... sourceAndTime) {
    for (const auto& entry : entries) {
        if (RequirementManager::CheckRequirements(entry.requirements(), sourceAndTime...)) {
            return &entry;
        }
    }
    return nullptr;
}

/// Null when no entry passes.
template <class List, class... SourceAndTime>
const typename List::value_type* LastPassing(const List& entries, SourceAndTime&&... sourceAndTime) {
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (RequirementManager::CheckRequirements(entry->requirements(), sourceAndTime...)) {
            return &*entry;
        }
    }
    return nullptr;
}

/// The first entry when none passes. Throws `std::out_of_range` for an empty list.
template <class List, class... SourceAndTime>
const typename List::value_type& FirstPassingOrFirst(const List& entries, SourceAndTime&&... sourceAndTime) {
    if (entries.empty()) {
        throw std::out_of_range("The content has no " + List::value_type::descriptor()->name());
    }
    const auto* passing = FirstPassing(entries, sourceAndTime...);
    return passing ? *passing : entries[0];
}

} // namespace glimmer
