/*
 * Decides from the player's record, the tuning and the service's own record of the player whether
 * to queue for quiet invitations or to send a batch, and turns invitations that have arrived into
 * matches. Sending and receiving share the same opening conditions and pause, but split on whether
 * the player is a power user, so a player qualifies for at most one of them at a time. An accepted
 * invitation takes the same path as a custom match. The remaining calls pass requests on to the
 * match service.
 */
#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "game/matches/GameMatchManager.h"
#include "game/rules/MatchState.h"
#include "monetization/ads/AdFrequency.h"
#include "player/Player.h"
#include "services/matches/MatchManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"GameMatchManager"};

// Any negative delay makes RegisterForInvitations use the tuned default, while 0 is sent on as a
// real delay.
constexpr int32_t TunedDelay = -1;

const game::GlobalTuningComponent& Tuning() {
    return GameState::Player->Tuning();
}

/// Power users send quiet invitations, and everyone else receives them.
bool IsPowerUser() {
    const game::Player& player = GameState::Player->Record();
    // The count is checked before the division, so a new player with a zero count is simply no
    // power user.
    return GameAdTuning::GetProgressionLevel(*GameState::Player) == AdTuningProgression::High &&
           player.dau_count() > 0 &&
           player.turns_completed() / player.dau_count() >= Tuning().invitation_power_user_threshold();
}

/// What sending and receiving both ask for.
bool AreQuietInvitesOpen(int featureEtid, const MatchList& matches) {
    return Feature::IsUnlocked(featureEtid) && ServiceLocator::Preferences->Locale() == DefaultMatchLocale &&
           GameState::Player->Record().dau_count() >= Tuning().invitation_queue_retention_days() &&
           std::ranges::none_of(matches, [](const auto& entry) {
               // One running match from a quiet invitation closes both directions until it ends.
               return entry.second->IsInProgress() && entry.second->WasSilentInvite;
           });
}

/// Every invitation that came to nothing lengthens the pause before the next.
bool IsCoolingDown(int64_t lastInvite, int64_t cooldownRate, int64_t strikes) {
    // A time of 0 means no invitation yet, so there is no pause. With a rate of 3600 and 2 strikes
    // the pause is 3600 * 3 = 10800 seconds.
    return lastInvite > 0 && ToUnixSeconds(GameTime::Now()) < lastInvite + cooldownRate * (1 + strikes);
}

} // namespace

Task<int> GameMatchManager::ActivatePendingInvitations() {
    if (_isActivatingPendingInvitations) {
        co_return 0;
    }
    // The flag stays held across the awaits below, so a call that arrives meanwhile returns 0
    // instead of activating the same invitations twice.
    const ScopeGuard running = HoldFlag(_isActivatingPendingInvitations);
    // This is a copy, so the loop keeps its own list if the service's record changes while a match
    // is being created.
    const std::vector<PendingInvitation> invitations = Service().Me().PendingInvitations;
    for (const PendingInvitation& invitation : invitations) {
        co_await ActivateInvite(invitation);
    }
    // Counts the invitations tried, including those whose match could not be created.
    co_return static_cast<int>(invitations.size());
}

Task<bool> GameMatchManager::ActivateInvite(PendingInvitation invite) {
    // CreateCustomMatch keeps the request under a deed key until it is answered and passes the
    // invitation's id to the service.
    const CreateMatchResult result = co_await CreateCustomMatch({.PlayerId = invite.FromPlayer,
                                                                 .Source = "invitation",
                                                                 .Difficulty = GameState::CurrentGameDifficulty(),
                                                                 .InvitationId = invite.UniqueId});
    co_return result.ErrorCode == ServiceErrorCodes::OK;
}

Task<bool> GameMatchManager::RegisterForInvitations(int32_t delay, bool force) {
    if (!Service().Me().PendingInvitations.empty()) {
        Log.Info("Player already had a pending invitation");
        co_return false;
    }
    const int64_t sinceLast = ToUnixSeconds(GameTime::Now()) - Service().Me().LastQueuedForInvites;
    // Force skips only this wait, not the check for a pending invitation above. With a retry time
    // of 600, a call after 599 seconds is turned down and one after 600 goes through.
    if (!force && sinceLast < Tuning().invitation_queue_retry_seconds()) {
        Log.Info("Not re-registering for invites since its only been {} since we last reqeueud", sinceLast);
        co_return false;
    }
    co_await Service().RegisterForInvitations(delay < 0 ? Tuning().invitation_default_delay_seconds() : delay);
    // True means that the request was made; the service's answer is not looked at.
    co_return true;
}

Task<bool> GameMatchManager::EnqueueForQuietInvitesIfNecessary() {
    const MatchParticipant& me = Service().Me();
    if (!AreQuietInvitesOpen(KnownETs::QuietInvitesQueue, AllMatches()) || IsPowerUser() ||
        me.InviteStrikes >= Tuning().invitation_strike_limit() || !me.PendingInvitations.empty() ||
        IsCoolingDown(me.LastInviteReceived, Tuning().invitation_receive_cooldown_rate(), me.InviteStrikes)) {
        co_return false;
    }
    co_return co_await RegisterForInvitations(TunedDelay, /*force=*/false);
}

Task<bool> GameMatchManager::SendQuietInvitesIfNecessary() {
    const MatchParticipant& me = Service().Me();
    if (!AreQuietInvitesOpen(KnownETs::QuietInvitesSend, AllMatches()) || !IsPowerUser() ||
        me.InviteAcceptStrikes >= Tuning().invitation_accept_strike_limit() ||
        IsCoolingDown(me.LastInviteSent, Tuning().invitation_send_cooldown_rate(), me.InviteAcceptStrikes)) {
        co_return false;
    }
    // Unlike queueing, this reports whether the service accepted the request.
    co_return (co_await SendInvites(Tuning().invitation_batch_size())).Successful;
}

Task<BaseMatchCommandResponse> GameMatchManager::SendInvites(int32_t batchSize) {
    Log.Info("Sending invitations");
    // A size below 1 falls back to the tuned batch size.
    co_return co_await Service().SendInvites(batchSize < 1 ? Tuning().invitation_batch_size() : batchSize,
                                             Loc::alize("quiet_invite_title", {{"screenName", LocalScreenName()}}),
                                             Loc::alize("quiet_invite_body"));
}

Task<bool> GameMatchManager::SimulateInvitation() {
    co_await Service().SimulateInvite();
    co_return true;
}

Task<bool> GameMatchManager::RegisterForMatches() {
    // Uses the main queue whatever the locale, whereas a search adds the locale to the queue's
    // name.
    return Service().RegisterForMatches(MainMatchmakingQueue, Player::DefaultMatchMakingScore);
}

Task<bool> GameMatchManager::BlockPlayer(int64_t playerId) {
    co_return (co_await Service().BlockPlayer(playerId)).Successful;
}

Task<bool> GameMatchManager::UnblockPlayer(int64_t playerId) {
    co_return (co_await Service().UnblockPlayer(playerId)).Successful;
}

Task<BaseMatchCommandResponse> GameMatchManager::PostUserChatMessage(const PostChatMessageCommand& message) {
    return Service().PostUserChatMessage(message);
}

Task<BaseMatchCommandResponse> GameMatchManager::ClearRecentMatches() {
    return Service().ClearRecentMatches();
}

Task<BaseMatchCommandResponse> GameMatchManager::SetMatchLimit(int32_t newMatchLimit) {
    return Service().SetMatchLimit(newMatchLimit);
}

Task<bool> GameMatchManager::AdminSetELO(int32_t newEloAmount) {
    co_await Service().AdminSetELO(newEloAmount);
    co_return true;
}

// Only passes the deposit to the service; the buy-in for a new match goes through GameStakes
// instead.
Task<DepositStakesResult> GameMatchManager::DepositStakes(const std::string& matchId, int32_t stakesAmount) {
    return Service().DepositStakes(matchId, stakesAmount);
}

} // namespace glimmer
