/*
 * Receives deep links from the platform and holds them back until they can be processed. A link
 * that arrives before `Activate` waits in `_queue`, one that arrives during a restart is parked in
 * the static `ActivatedOnRestart` for the next `Init`, and the others go straight to `Process`. A
 * password reset is either shown at once or flagged for the main scene to show later.
 */
#include "base/services/DeepLinkManager.h"

#include "base/GameSession.h"
#include "base/GameState.h"
#include "base/Presenter.h"
#include "base/ServiceLocator.h"
#include "common/Containers.h"
#include "engine/core/Logger.h"

namespace glimmer {
namespace {

constexpr Logger Log{"DeepLinkManager"};

} // namespace

void DeepLinkManager::Init(const DeepLinkManager* previous) {
    if (previous) {
        _resetPasswordToken = previous->_resetPasswordToken;
        _resetPasswordHash = previous->_resetPasswordHash;
        _goToResetPassword = previous->_goToResetPassword;
    }
    // The exchange empties the static slot, so only one manager takes the parked link over.
    if (auto parked = std::exchange(ActivatedOnRestart, std::nullopt)) {
        _queue.push_back(std::move(*parked));
    }
    DeepLinks::Current().Subscribe(this, &DeepLinkManager::OnLinkActivated);
    Log.Info("Init deep link manager");
}

void DeepLinkManager::ShutDown() {
    DeepLinks::Current().Unsubscribe(this);
}

void DeepLinkManager::OnLinkActivated(const DeepLink& link) {
    if (GameSession::Restarting()) {
        ActivatedOnRestart = link;
    } else if (_activated) {
        WrapErrors(Process(link));
    } else {
        _queue.push_back(link);
    }
}

Task<bool> DeepLinkManager::Activate() {
    // Set before the first `co_await`, so that a link arriving while the waiting ones are worked
    // off is processed directly and not left in a queue that has already been emptied.
    _activated = true;
    const std::vector<DeepLink> links = std::exchange(_queue, {});
    for (const DeepLink& link : links) {
        co_await Process(link);
    }
    co_return !links.empty();
}

Task<bool> DeepLinkManager::Process(DeepLink link) {
    if (const std::string* const action = FindOrNull(link.Query, "AppAction")) {
        if (*action == DeepLinkAction_ResetPassword) {
            ProcessResetPassword(link.Query);
        } else {
            Log.Error("Unsupported app action {}", *action);
        }
    }
    co_return true;
}

void DeepLinkManager::ProcessResetPassword(const DeepLink::Parameters& args) {
    // Both keys are checked before either field changes, so a link without `hash` leaves the
    // earlier token and hash paired.
    for (const std::string_view required : {"token", "hash"}) {
        if (!args.contains(required)) {
            Log.Error("Failed to parse reset password - {} was missing", required);
            return;
        }
    }
    Log.Error("Starting a password reset from a deep link");
    _resetPasswordToken = args.at("token");
    _resetPasswordHash = args.at("hash");
    if (!GameSession::Loaded()) {
        _goToResetPassword = true;
    } else if (ServiceLocator::Presenter) {
        ServiceLocator::Presenter->ShowPasswordReset(_resetPasswordToken, _resetPasswordHash);
    }
}

} // namespace glimmer
