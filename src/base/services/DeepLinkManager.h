#pragma once

#include "engine/core/Task.h"
#include "platform/DeepLinks.h"

#include <optional>
#include <vector>

namespace glimmer {

/// Carries out the links that open the app, holding them back until the player is loaded.
class DeepLinkManager final : public Object {
public:
    static constexpr char DeepLinkAction_ResetPassword[] = "ConfirmResetPassword";
    static constexpr char DeepLinkAction_Invite[] = "InvitedByPlayer";

    /// The last link that arrived during a restart, which the next manager takes over.
    static inline std::optional<DeepLink> ActivatedOnRestart;

    void Init();
    void ShutDown();

    /// Processes the links that have waited, and tells whether there were any. Later ones are processed as they come.
    Task<bool> Activate();

    Task<bool> Process(DeepLink link);
    void ProcessResetPassword(const DeepLink::Parameters& args);

private:
    void OnLinkActivated(const DeepLink& link);

    bool _activated = false;
    std::vector<DeepLink> _queue;
};

} // namespace glimmer
