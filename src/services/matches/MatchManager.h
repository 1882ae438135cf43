#pragma once

#include "engine/core/Event.h"
#include "services/matches/MatchCommands.h"

namespace glimmer {

class SocialManager;

/// The client of the match service. It keeps the player's matches and standing as the latest answers gave them: an
/// operation changes nothing before its answer arrives, applies whatever that carries, and leaves it to the caller to
/// judge a refusal.
class MatchManager final : public Object {
public:
    using Response = BaseMatchCommandResponse;

    /// As many finished matches as the service lists: those that a long run finished before them are let go.
    static constexpr std::size_t FinishedMatchesKept = 50;

    /// Takes the social service's start-up answer, and tells whether the match service can be used.
    bool Init(SocialManager& social, const Json& initResponse);

    bool Enabled() const { return _enabled; }
    /// Of the finished matches, only the latest `FinishedMatchesKept`, as a fresh start would load.
    const MatchList& AllMatches() const { return _matches; }
    /// Null for an id that is not in the list.
    MatchPtr GetMatch(std::string_view matchId) const;
    /// Throws unless `Enabled`. Do not keep it across a wait.
    const MatchParticipant& Me() const { return _me.value(); }
    const MatchFormats& Formats() const { return _formats; }

    // The service-wide expiry settings
    bool ExpiryEnabled() const { return _expiryEnabled; }
    int32_t ExpirySeconds() const { return _expirySeconds; }
    const std::vector<int32_t>& ExpiryReminders() const { return _expiryReminders; }

    // The list. "Cleaning" drops the matches that the service no longer names.
    /// False when the list did not come.
    Task<bool> RefreshMatches(bool cleanMissingMatches);
    void LoadRawMatchData(const Json& matchState, bool cleanMissingMatches);
    /// A record older than the one held, which an answer from before the latest move brings, leaves the held one.
    void CacheMatch(const MatchPtr& match);
    void RemoveMatchFromCatch(const std::string& matchUniqueId);
    /// Chat has reported a change of this match.
    void ProcessMatchUpdated(const std::string& matchId);

    // A match
    Task<Response> FindMatch(FindMatchCommand command);
    Task<Response> CreateCustomMatch(CreateCustomMatchCommand command);
    Task<Response> StartMatch(StartMatchCommand command);
    Task<Response> PassTurn(PassTurnCommand command);
    Task<Response> UpdateMatchState(std::string matchId, std::string serializedGameState);
    Task<Response> CompleteMatch(CompleteMatchCommand command);
    Task<Response> ConcedeMatch(ConcedeMatchCommand command);
    Task<Response> ExtendMatch(ExtendMatchCommand command);
    Task<Response> PostUserChatMessage(PostChatMessageCommand command);
    Task<DepositStakesResult> DepositStakes(std::string matchId, int32_t stakesAmount);

    // Opponents to come
    Task<bool> RegisterForMatches(std::string queueName, std::string scoreName);
    Task<Response> RegisterForInvitations(int32_t secondDelay);
    Task<Response> SendInvites(int32_t batchSize, std::string pushNotifTitle, std::string pushNotifBody);
    Task<Response> SimulateInvite();
    Task<Response> ScheduleBotMatch(ScheduleBotMatchCommand command);
    Task<Response> ActivateBotMatch(ActivateBotMatchCommand command);

    // The player's standing
    Task<Response> BlockPlayer(int64_t playerId);
    Task<Response> UnblockPlayer(int64_t playerId);
    Task<Response> SetMatchLimit(int32_t newMatchLimit);
    Task<Response> ClearRecentMatches();
    Task<Response> AdminSetELO(int32_t newEloAmount);

    /// With the match's id, which the list may not hold yet.
    Event<std::string> OnMatchUpdated;
    /// Also after a refresh that failed.
    Event<> OnMatchDataRefreshed;
    Event<MatchParticipant> OnMyMatchDataUpdated;

private:
    struct LoadedMatches {
        std::vector<std::string> Seen;
        /// Those that were known with another last move.
        std::vector<std::string> Moved;
    };

    template <class Command>
    Task<Response> Post(Command command);
    template <class Command>
    Task<Response> PostForMatch(Command command);
    template <class Command>
    Task<Response> PostForParticipant(Command command, std::string complaint);

    void SetMe(const std::optional<MatchParticipant>& me);
    void Announce(const MatchPtr& match);
    void LoadFormats(const Json& matchState);
    LoadedMatches LoadMatches(const Json& matchData);
    void LoadProfiles(const Json& profiles);
    void ForgetOldFinishedMatches();

    Ref<SocialManager> _socialManager;
    MatchList _matches;
    MatchFormats _formats;
    std::optional<MatchParticipant> _me;
    bool _enabled = false;
    bool _expiryEnabled = false;
    int32_t _expirySeconds = 0;
    std::vector<int32_t> _expiryReminders;
};

} // namespace glimmer
