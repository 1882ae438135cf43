/*
 * Stands between the transport and the player's session: tokens are checked before a request goes
 * out and again when a service refuses them. Both paths look for the tokens among the replaced
 * pairs, then compare them with the current pair, and meet in one renewal that all waiting
 * requests share. A renewal ends in new tokens that are handed on to the other services, in a
 * timed wait before the next attempt, or in an ended session that the player is told of.
 */
#include "app/SessionRenewal.h"

#include "base/GameConstants.h"
#include "base/GameRoot.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/analytics/AnalyticsManager.h"
#include "base/localization/Loc.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "monetization/rewarded/RewardedPlayManager.h"
#include "services/account/UserAccountManager.h"
#include "services/chat/ChatManager.h"
#include "services/social/SocialManager.h"
#include "services/storage/StorageManager.h"
#include "ui/dialogs/prompts/AccountDeletedDialog.h"

#include <algorithm>
#include <cmath>

namespace glimmer {
namespace {

constexpr Logger Log{"SessionRenewal"};

/// No answer came, or none that could be read: the renewal may succeed later.
bool IsPassing(int errorCode) {
    // A locked account counts as passing too, so it leads to another attempt and not to the
    // message that the session has ended.
    return errorCode == UserAccountErrorCodes::RequestTimedOutErrorCode ||
           errorCode == UserAccountErrorCodes::ResponseParseError ||
           errorCode == UserAccountErrorCodes::UnknownErrorCode || errorCode == UserAccountErrorCodes::AccountLocked;
}

Ref<ChatManager> Chat() {
    return ServiceLocator::Social ? ServiceLocator::Social->Chat() : nullptr;
}

} // namespace

SessionRenewal::SessionRenewal(int64_t gameId, SessionTokens tokens) : _gameId(gameId), _current(std::move(tokens)) {}

bool SessionRenewal::WasReplaced(const SessionTokens& tokens) const {
    return std::ranges::find(_former, tokens) != _former.end();
}

Task<std::optional<SessionTokens>> SessionRenewal::BeforeSending(SessionTokens tokens) {
    if (WasReplaced(tokens)) {
        co_return _current;
    }
    if (tokens != _current) {
        co_return tokens; // another player's, whose session is not this game's to keep
    }
    if (_hasEnded) {
        co_return std::nullopt;
    }
    // A set _retryAt means that the current tokens were refused, so even once the wait is over a
    // request goes through a new renewal first. _current is read after the await and so holds the
    // new pair.
    if (_isRenewing || _retryAt) {
        co_return co_await AwaitRenewal() ? std::optional(_current) : std::nullopt;
    }
    co_return tokens;
}

Task<std::optional<SessionTokens>> SessionRenewal::AfterRefusal(SessionTokens tokens) {
    if (WasReplaced(tokens)) {
        co_return _current; // refused while the renewal went on
    }
    // Another player's tokens pass unchanged before sending, but once refused they cannot be
    // renewed here.
    if (tokens != _current) {
        co_return std::nullopt;
    }
    co_return co_await AwaitRenewal() ? std::optional(_current) : std::nullopt;
}

Task<bool> SessionRenewal::AwaitRenewal() {
    if (!_isRenewing) {
        if (_hasEnded || (_retryAt && Clock::Realtime() < *_retryAt)) {
            co_return false;
        }
        // Set before the call because the guard in Renew clears it: the other order would leave it
        // true if Renew finished without suspending.
        _isRenewing = true;
        _renewal = Renew();
    }
    // A copy of the task, so that a later renewal can overwrite _renewal while callers still await
    // this one.
    const Task<bool> renewal = _renewal;
    co_return co_await renewal;
}

Task<bool> SessionRenewal::Renew() {
    const ScopeGuard renewed([this] { _isRenewing = false; });
    Log.Error("A service ended the session while the game ran, renewing it");
    IdentifyUserResult identity;
    try {
        identity = co_await ServiceLocator::UserAccountManager->RenewSession(_gameId);
    } catch (const std::exception& error) {
        Log.Error("Could not renew the session: {}", error.what());
        // IsPassing does not accept this code, so an exception ends the session for good and no
        // retry follows.
        identity = {.ResultCode = IdentifyUserResultCode::ErrorOccurred,
                    .ErrorCode = UserAccountErrorCodes::AccountRecoveryFailed};
    }
    // Another player would be another game: only a start can open it.
    const bool isThisPlayer = identity.ActiveAccount && identity.ActiveGameAccount && GameState::GameAccount &&
                              identity.ActiveGameAccount->GameAccountId == GameState::GameAccount->GameAccountId;
    if (identity.ErrorCode == UserAccountErrorCodes::OK &&
        identity.ResultCode == IdentifyUserResultCode::ActiveAccount && isThisPlayer) {
        // The old pair is kept so that requests which still carry it are recognised and go on with
        // the new one.
        _former.push_back(std::exchange(_current, {.Game = identity.ActiveGameAccount->SessionToken,
                                                   .User = identity.ActiveAccount->SessionToken}));
        GameState::UserAccount = identity.ActiveAccount;
        GameState::GameAccount = identity.ActiveGameAccount;
        _retryAt.reset();
        _failedRenewals = 0;
        HandOver();
        Log.Info("Renewed the session");
        co_return true;
    }
    if (IsPassing(identity.ErrorCode)) {
        // The exponent is the count before the increment: failures in a row wait 30, 60, 120, 240
        // and 480 s, and from the sixth on the 960 s or more is cut to 900.
        const double wait = std::min(FirstRetrySeconds * std::exp2(_failedRenewals++), LastRetrySeconds);
        _retryAt = Clock::Realtime() + wait;
        Log.Error("Could not renew the session ({}), trying again in {} s", identity.ErrorCode, wait);
        co_return false;
    }
    // Also reached with the code OK, when the answer names another player or is not an active
    // account.
    _hasEnded = true;
    Log.Error("The session has ended and cannot be renewed ({})", identity.ErrorCode);
    TellThePlayer(identity.ErrorCode);
    co_return false;
}

void SessionRenewal::HandOver() const {
    if (const Ref<ChatManager> chat = Chat()) {
        chat->RenewSession(_current.Game);
    }
    if (ServiceLocator::RewardedPlay) {
        ServiceLocator::RewardedPlay->RenewSession(_current.Game, _current.User);
    }
    if (ServiceLocator::Analytics) {
        // The user token goes first here, while the rewarded call above takes the game token
        // first.
        ServiceLocator::Analytics->SetTokens(_current.User, _current.Game);
    }
    // Another device of the player may have taken the save over meanwhile, as on coming back from the background.
    if (ServiceLocator::StorageManager) {
        WrapErrors(ServiceLocator::StorageManager->ValidateSession());
    }
}

void SessionRenewal::TellThePlayer(int errorCode) const {
    if (const Ref<ChatManager> chat = Chat()) {
        chat->EndSession();
    }
    if (errorCode == UserAccountErrorCodes::AccountDeleted) {
        AccountDeletedDialog::Display();
        return;
    }
    if (GameRoot::Current) {
        GameRoot::Current->Panic(EndedForGood());
    }
}

PanicReason SessionRenewal::EndedForGood() {
    const std::string body = Loc::alize("session_ended_body", {{"gameName", GameConstants::AppDisplayName}});
    return {Loc::alize("session_ended_title"), body, body, PanicSolution::Restart};
}

} // namespace glimmer
