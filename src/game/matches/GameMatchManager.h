#pragma once

#include "common/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/UpdateManager.h"
#include "game/matches/MatchResults.h"
#include "services/matches/MatchMessages.h"

#include <set>
#include <string>

namespace glimmer {

class MatchManager;
struct CreateCustomMatchCommand;
struct PostChatMessageCommand;

/// The life of online duels, on top of the match service's client: finding and starting them, handing turns over and
/// ending them. It also plays the part of every bot, since the service only holds a bot's move until it is due.
class GameMatchManager final : public Object, public IUpdateable {
public:
    static constexpr int GameStateCacheSeconds = 900;
    static constexpr const char* GameFormatDefault = FormatConfiguration::DefaultName;
    static constexpr char MainMatchmakingQueue[] = "MainQueue";

    void Init();

    /// Starts those of the bots' and invitations' jobs that are not running.
    void Update() override;
    float UpdateFrequencySeconds() const override { return 1; }

    /// Throws before the social service has started.
    MatchManager& Service() const;
    bool Enabled() const;
    int32_t ExpirySeconds() const;
    const MatchList& AllMatches() const;
    /// The current record; null for an id that is not in the list.
    MatchPtr GetMatch(std::string_view matchId) const;
    /// A copy, so it can be walked across waits.
    std::vector<MatchPtr> MatchesWhere(const std::function<bool(const Match&)>& isWanted) const;

    void BeginRefreshMatches(const std::string& matchIdInQuestion);
    void MarkPracticeMatchUpdated(const MatchPtr& match);
    bool IsMatchPlayerOnline(const Match& match, int64_t playerId) const;

    // Creating and starting (GameMatchManagerCreation.cpp)
    /// Null on failure, which the player is told of.
    Task<MatchPtr> BeginNewMatch(NewMatchRequest request);
    Task<BaseMatchCommandResponse> FindMatch(NewMatchRequest request);
    Task<CreateMatchResult> BeginRematch(MatchPtr match, std::string locale);
    Task<CreateMatchResult> CreateCustomMatch(CustomMatchRequest request);
    /// Builds a game state unless the match has one. Go on with the result's record, not with `match`.
    Task<std::optional<StartMatchResult>> StartMatch(MatchPtr match, std::string locale = {}, bool botGoFirst = false,
                                                     MatchKind modes = {});
    static void AddPlayerToMatch(Match& match, int64_t playerId) { match.AddPlayer(playerId); }

    // Game states and turns (GameMatchManagerTurns.cpp)
    /// Refuses the state of another match.
    static bool StoreMatchData(Match& match, const game::MatchGameState& state);
    /// After a failure, as after one of `UpdateMatchState` or `CompleteMatch`, `match` holds the state that it had.
    Task<PassTurnResult> PassTurn(MatchPtr match, game::MatchGameState state, TurnReport report,
                                  NextBotMove botMove = {}, bool isBotTurn = false);
    Task<PassTurnResult> CompleteMatch(MatchPtr match, game::MatchGameState state, int64_t winningPlayerId,
                                       TurnReport report = {}, std::string completeDescription = {},
                                       BotChatLine botChat = {});
    /// Stores a state without passing the turn. Nothing unless the service accepted it.
    Task<std::optional<game::MatchGameState>> UpdateMatchState(MatchPtr match, game::MatchGameState state);
    /// Sends the state of a turn after which the player moves again, so that the opponent's open game shows it now,
    /// not with the pass that follows. The match's next pass or completion go after it. False when the service refused
    /// the turn, as it does once the match has ended, whose record is announced then; a turn that did not reach the
    /// service, or had no answer within the guard time, stays the player's, and the pass carries it too.
    Task<bool> ShareKeptTurn(MatchPtr match, game::MatchGameState state);
    /// The record's own state or else the stored one; nothing, with a log line, when that cannot be had.
    Task<std::optional<game::MatchGameState>> FetchMatchState(MatchPtr match, bool skipCache);
    /// Gives players of the state whom the match does not know the ids that the state lacks.
    static void ReconcileMatchData(const Match& match, game::MatchGameState& state);

    void CacheGameState(const Match& match, game::MatchGameState state);
    std::optional<game::MatchGameState> GetCachedGameState(const Match& match) const;
    bool HasCachedGameState(const Match& match) const;
    bool InvalidateCachedState(const Match& match);

    // Ending (GameMatchManagerEnding.cpp)
    /// `Match::NoWinner` for a draw. Throws unless the state has two players.
    static int64_t DetermineWinner(const game::MatchGameState& state);
    /// Marks `match` as over at once, and tells whether the service took the concession. One that it refused, or
    /// that its list, asked again after a lost answer, does not show over, is in progress again.
    Task<bool> ConcedeMatch(MatchPtr match, bool isEarlyConcede, bool concededByCurrentPlayer);
    /// While a concession of the match waits for the service: the end that it shows is not yet the service's.
    bool IsConceding(const std::string& matchId) const { return _concessions.contains(matchId); }
    /// Calls off the matches that expired before both sides had moved, and tells how many the service took.
    Task<int> TimeOutGames();
    bool ExpiresSoon(const Match& match) const;
    Task<BaseMatchCommandResponse> ExtendMatch(MatchPtr match, int32_t extendBy, std::string extendReason);
    static ExpiryNotifications GenerateExpiryMessages(const FormatConfiguration& configuration, int32_t stakes);
    /// Throws for an unknown format.
    ExpiryNotifications GenerateExpiryMessages(const std::string& format, int32_t stakes) const;
    ExpiryNotifications GenerateExpiryMessages(const Match& match) const;

    // Invitations and the player's standing (GameMatchManagerInvitations.cpp)
    /// Tells how many it tried.
    Task<int> ActivatePendingInvitations();
    Task<bool> ActivateInvite(PendingInvitation invite);
    /// A negative delay stands for the tuned one.
    Task<bool> RegisterForInvitations(int32_t delay, bool force);
    Task<bool> EnqueueForQuietInvitesIfNecessary();
    Task<bool> SendQuietInvitesIfNecessary();
    /// A size below 1 stands for the tuned one.
    Task<BaseMatchCommandResponse> SendInvites(int32_t batchSize);
    Task<bool> SimulateInvitation();
    Task<bool> RegisterForMatches();
    Task<bool> BlockPlayer(int64_t playerId);
    Task<bool> UnblockPlayer(int64_t playerId);
    Task<BaseMatchCommandResponse> PostUserChatMessage(const PostChatMessageCommand& message);
    Task<BaseMatchCommandResponse> ClearRecentMatches();
    Task<BaseMatchCommandResponse> SetMatchLimit(int32_t newMatchLimit);
    Task<bool> AdminSetELO(int32_t newEloAmount);
    Task<DepositStakesResult> DepositStakes(const std::string& matchId, int32_t stakesAmount);

    // Bots' challenges (GameMatchManagerBotSchedule.cpp)
    /// Keeps challenges lined up for the next two days, and starts those that are due.
    Task<int> ScheduleAndActivateBotGames();
    /// Lines up challenges for three days, without a cap. Tells how many it asked for.
    Task<int> ScheduleBotGames();
    Task<std::optional<StartMatchResult>> ActivateBotMatch(ScheduledBotMatch scheduled);
    /// The bot matches activated since start-up asked for the matches; each activation counts one.
    int BotMatchesActivatedThisSession() const { return _botMatchesActivatedThisSession; }
    void ResetBotMatchesActivatedThisSession() { _botMatchesActivatedThisSession = 0; }
    Task<bool> ScheduleFirstBotMatchIfRequired();
    Task<bool> ScheduleSecondBotMatchIfRequired();
    Task<std::optional<StartMatchResult>> ActivateFirstBotMatch();
    Task<std::optional<StartMatchResult>> ActivateSecondBotMatch();
    Task<bool> CreateInstantBotMatch();

    // Bots' moves, chat and presence (GameMatchManagerBotPlay.cpp)
    /// Posts the lines and plays the moves that are due. Tells how many moves.
    Task<int> AdvanceBotGames();
    Task<bool> AdvanceBotGame(MatchPtr match);
    Task<> PostBotChat(MatchPtr match);
    static bool IsBotTurnMatchActive(const Match& match);
    static bool IsBotOnlineForMatch(const Match& match);
    bool IsBotOnline(int64_t playerId) const;
    /// Schedules on the device the notifications that a person's move, chat line or challenge would cause.
    void ScheduleBotMatchNotifications(DateTime utcNow) const;

    Event<MatchPtr> OnMatchUpdated;
    /// A refresh brought a match that was not known.
    Event<MatchPtr> OnMatchCreated;
    Event<MatchPtr> OnBotMatchTurnStarted;
    Event<MatchPtr> OnBotMoveMade;
    Event<MatchPtr> OnBotChatPosted;

private:
    /// Whether the service holds the move of that state, which was sent and had no answer: its list of matches tells.
    /// Nothing when the list did not come either.
    Task<std::optional<bool>> ServiceHasMove(MatchPtr match, game::MatchGameState state);
    /// Whether the service's list, asked again, has the match over.
    Task<bool> HasServiceEnded(MatchPtr match);
    /// A move whose answer was lost is one that the service took if its list shows it.
    Task<PassTurnResult> CheckLostMove(PassTurnResult result, MatchPtr match, game::MatchGameState state);
    /// A move that the guard time gave up on may still be taken: when its answer comes, the match's list is asked
    /// again, so that the board and the bookings follow what the service holds.
    void FollowLateAnswer(const Task<BaseMatchCommandResponse>& request, const std::string& matchId);
    struct GameStateCacheRecord {
        std::string MatchId;
        game::MatchGameState GameState;
        /// By the device's clock.
        DateTime CachedOn;

        /// Younger than `GameStateCacheSeconds`.
        bool IsFresh(DateTime now) const;
    };

    void HandleMatchUpdated(const std::string& matchId);
    /// Until the state that `ShareKeptTurn` sent for the match has its answer, so that a later answer cannot stand
    /// for the match's newer record.
    Task<> AfterSharedTurn(std::string matchId);
    Task<bool> SendKeptTurn(MatchPtr match, game::MatchGameState state);
    /// Stores the state on the match and at the service. Unless the service took it, the match holds the state that it
    /// had.
    Task<BaseMatchCommandResponse> SendState(MatchPtr match, game::MatchGameState state);
    Task<> RefreshAndAnnounce(std::string matchId);
    void RaiseWithCurrentRecord(const Event<MatchPtr>& event, const std::string& matchId) const;
    static std::string LocalScreenName();

    Task<MatchPtr> StartOrJoin(MatchPtr match, NewMatchRequest request);
    Task<CreateMatchResult> CreateAndStart(CreateCustomMatchCommand command, std::string locale);

    /// Books the turns that reached the service but whose booking the app lost, as a crash within the save's
    /// interval does, and those that the player went on from, as opening their matches would: the day's chest and the
    /// statistics count them from the start, whoever is to play.
    Task<> BookTurnsLeftUnbooked();
    void OnMatchDataRefreshed();
    Task<bool> ActivateDueBotMatches();
    Task<std::optional<StartMatchResult>> ActivateBotMatchAt(std::size_t index);
    Task<bool> ParkBotMatchIfMissing(std::size_t index, std::string ordinal);

    /// One failure ends the bots' challenges for this run, or it would be repeated every second.
    bool _hasBotActivationFailed = false;
    bool _isTickingBotGames = false;
    bool _isSchedulingBotGames = false;
    int _botMatchesActivatedThisSession = 0;
    bool _isActivatingPendingInvitations = false;
    bool _isBookingTurns = false;
    std::set<std::string> _concessions;
    std::map<std::string, GameStateCacheRecord> _cachedGameState;
    /// By match: the state of a kept turn on its way to the service.
    std::map<std::string, AnyTask> _sharedTurns;
};

} // namespace glimmer
