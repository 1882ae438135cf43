#pragma once

#include "engine/core/Task.h"

namespace glimmer {

/// Pays a subscriber their care package: claims what is due, then opens a gold chest with it.
class SubscriberChestOverlayDialog final {
public:
    /// True once the chest has closed, whether or not anything was due.
    static Task<bool> Display();
};

/// Where the game asks for the subscriber's rewards.
class SubscriberRewardsDialog final {
public:
    /// The chest, when a package is due now; else false at once.
    static Task<bool> DisplayIfRelevant();
    /// The chest, which looks again for a package due.
    static Task<bool> Display() { return SubscriberChestOverlayDialog::Display(); }
};

} // namespace glimmer
