/*
 * Keeps a list of periodic objects and, on each pass, copies the due ones to a second list before
 * calling them. Calls may therefore register or deregister objects without disturbing the loop. An
 * entry deregistered during the pass is still called if it was already copied and its owner lives.
 */
#include "engine/core/UpdateManager.h"

#include "engine/core/Clock.h"
#include "engine/core/ScopeGuard.h"

#include <algorithm>

namespace glimmer {

UpdateManager& UpdateManager::Instance() {
    static UpdateManager instance;
    return instance;
}

void UpdateManager::Register(Entry entry) {
    entry.LastUpdate = Clock::Realtime();
    if (Entry* known = Find(entry.Updateable)) {
        *known = std::move(entry);
    } else {
        _managedUpdateables.push_back(std::move(entry));
    }
}

void UpdateManager::Deregister(const IUpdateable* toBeUpdated) {
    std::erase_if(_managedUpdateables, [&](const Entry& entry) { return entry.Updateable == toBeUpdated; });
}

bool UpdateManager::IsRegistered(const IUpdateable* updateable) const {
    return std::ranges::find(_managedUpdateables, updateable, &Entry::Updateable) != _managedUpdateables.end();
}

void UpdateManager::Update() {
    // Must come first: the due check below calls through the plain pointer.
    std::erase_if(_managedUpdateables, [](const Entry& entry) { return !entry.Owner; });
    // Also clears after an error, or the next pass would repeat these entries.
    const ScopeGuard emptyDueList([this] { _toUpdate.clear(); });
    std::ranges::copy_if(_managedUpdateables, std::back_inserter(_toUpdate), [](const Entry& entry) {
        // With a period of 0.5 and a last update at 10.0, exactly 10.5 is not yet due.
        return Clock::Realtime() - entry.LastUpdate > entry.Updateable->UpdateFrequencySeconds();
    });

    for (const Entry& due : _toUpdate) {
        if (!due.Owner) {
            continue;
        }
        // Keeps a shared owner alive even if the call drops its last other reference.
        const auto keptForTheCall = due.Owner->weak_from_this().lock();
        due.Updateable->Update();
        // Looked up afresh, since `due` is a copy and the call may have removed or moved the
        // entry.
        if (Entry* entry = Find(due.Updateable)) {
            entry->LastUpdate = Clock::Realtime();
        }
    }
}

UpdateManager::Entry* UpdateManager::Find(const IUpdateable* updateable) {
    const auto found = std::ranges::find(_managedUpdateables, updateable, &Entry::Updateable);
    return found == _managedUpdateables.end() ? nullptr : &*found;
}

} // namespace glimmer
