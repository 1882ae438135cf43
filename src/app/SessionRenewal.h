#pragma once

#include "base/PanicSolution.h"
#include "services/ServiceCommand.h"

#include <vector>

namespace glimmer {

/// Keeps the player's session while the game runs. A session that a service ends (a password set on another device
/// ends the account's other sessions, and a session's life has an end) is renewed as a start renews it: the device
/// signs in again with its own key and refreshes the account. The clients go on with the new tokens: the transport
/// sends them in place of the ended ones, and the chat connects with them. A renewal that the network stops is tried
/// again after a wait that grows, and until then nothing is sent that would only be refused. One that the identity
/// service refuses for good tells the player once, as a start would (a deleted account, as its own dialog), and nothing
/// more is sent with the ended session.
class SessionRenewal final : public SessionKeeper {
public:
    static constexpr double FirstRetrySeconds = 30;
    static constexpr double LastRetrySeconds = 15 * 60;

    /// For the session that the account manager holds now, of the game's application.
    SessionRenewal(int64_t gameId, SessionTokens tokens);

    Task<std::optional<SessionTokens>> BeforeSending(SessionTokens tokens) override;
    Task<std::optional<SessionTokens>> AfterRefusal(SessionTokens tokens) override;

    /// What the player is told of a session that has ended and cannot be renewed.
    static PanicReason EndedForGood();

private:
    bool WasReplaced(const SessionTokens& tokens) const;
    /// Whether the session is live once the renewal under way, or one started now, has ended.
    Task<bool> AwaitRenewal();
    Task<bool> Renew();
    /// Hands the new tokens to those that do not post through the transport.
    void HandOver() const;
    void TellThePlayer(int errorCode) const;

    int64_t _gameId = 0;
    SessionTokens _current;
    std::vector<SessionTokens> _former;
    Task<bool> _renewal;
    bool _isRenewing = false;
    /// After a renewal that the network stopped: none is tried before then.
    std::optional<double> _retryAt;
    int _failedRenewals = 0;
    bool _hasEnded = false;
};

} // namespace glimmer
