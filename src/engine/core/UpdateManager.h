#pragma once

#include "engine/core/Object.h"

#include <vector>

namespace glimmer {

/// Periodic work of a manager.
class IUpdateable {
public:
    virtual void Update() = 0;

    /// The least time between the end of one call and the next.
    virtual float UpdateFrequencySeconds() const = 0;

protected:
    ~IUpdateable() = default;
};

/// Calls each registered object at its own period, from the frame loop. Loading a scene afresh empties it.
class UpdateManager {
public:
    static UpdateManager& Instance();

    /// The first call comes one full period later. Registering again restarts the period.
    template <std::derived_from<IUpdateable> T>
    void Register(T* toBeUpdated) {
        Register({toBeUpdated, toBeUpdated});
    }

    void Deregister(const IUpdateable* toBeUpdated);
    bool IsRegistered(const IUpdateable* updateable) const;
    void Clear() { _managedUpdateables.clear(); }

    /// One frame's pass. An error ends it; whoever was not called stays due.
    void Update();

private:
    struct Entry {
        Ref<Object> Owner;
        IUpdateable* Updateable;
        double LastUpdate = 0;
    };

    void Register(Entry entry);
    Entry* Find(const IUpdateable* updateable);

    std::vector<Entry> _managedUpdateables;
    std::vector<Entry> _toUpdate;
};

} // namespace glimmer
