#pragma once

#include "engine/core/Task.h"
#include "platform/DeepLinks.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace glimmer {

/// Carries out the links that open the app, holding them back until the player is loaded.
class DeepLinkManager final : public Object {
public:
    static constexpr char DeepLinkAction_ResetPassword[] = "ConfirmResetPassword";
    static constexpr char DeepLinkAction_Invite[] = "InvitedByPlayer";

    /// The last link that arrived during a restart, which the next manager takes over.
    static inline std::optional<DeepLink> ActivatedOnRestart;

    /// Takes over the password reset that the last run's manager, if any, had yet to show.
    void Init(const DeepLinkManager* previous = nullptr);
    void ShutDown();

    /// Processes the links that have waited, and tells whether there were any. Later ones are processed as they come.
    Task<bool> Activate();

    Task<bool> Process(DeepLink link);
    void ProcessResetPassword(const DeepLink::Parameters& args);

    // The last password-reset link
    const std::string& ResetPasswordToken() const { return _resetPasswordToken; }
    const std::string& ResetPasswordHash() const { return _resetPasswordHash; }
    /// The link came before start-up had ended, so the main scene has yet to open the screen.
    bool GoToResetPassword() const { return _goToResetPassword; }
    /// Whether the main scene is to open the screen, once.
    bool TakeGoToResetPassword() { return std::exchange(_goToResetPassword, false); }

private:
    void OnLinkActivated(const DeepLink& link);

    bool _activated = false;
    std::vector<DeepLink> _queue;
    std::string _resetPasswordToken;
    std::string _resetPasswordHash;
    bool _goToResetPassword = false;
};

} // namespace glimmer
