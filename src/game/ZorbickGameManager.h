#pragma once

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/MatchKind.h"
#include "game/rules/TurnRules.h"
#include "schema/command_results.pb.h"
#include "schema/player_command.pb.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace glimmer {

class PlayerProfile;
struct Match;

/// Takes the local player into a duel, through its turns and out of it. The rules themselves are in game/rules/.
/// Each section below is implemented in the file it names.
class ZorbickGameManager final : public Object {
public:
    /// The rewards of a match. Nothing when it had been resolved before.
    using MatchRewards = std::optional<game::ResolvedMatchCommandResult>;

    // Creating and finding matches (ZorbickGameManagerSetup.cpp, ZorbickGameManager.cpp)

    /// A new board and letters, without players.
    game::MatchGameState CreateMatchGameState(const std::string& matchId, const std::string& locale,
                                              MatchKind kind = {}) const;
    /// Also gives the state to the match, and seats the match's players.
    game::MatchGameState CreateMatchGameState(const std::shared_ptr<Match>& match, const std::string& locale,
                                              MatchKind kind = {}) const;

    /// A match on the device or of the service. Null, with an error logged, for an unknown id.
    std::shared_ptr<Match> GetMatch(const std::string& matchId) const;

    /// A copy of the match's state, with the turns that the local player has not handed over yet.
    std::optional<game::MatchGameState> GetGameState(const std::shared_ptr<Match>& match) const;
    std::optional<game::MatchGameState> GetGameState(const std::string& matchId) const;

    /// Whom wins and losses are booked against: -1 in a first-time match.
    static int64_t GetMatchOpponentIdForWins(const Match& match);
    /// Whether the match's end counts in the player's statistics, its wins against the opponent and its win streak
    /// among them. A duel journey's match has no say in either, and the journey's boss has no wins to show.
    static bool CountsInStatistics(const Match& match);

    /// A match that waits for the local player, or null.
    std::shared_ptr<Match> HasPlayerTurnMatch() const;
    /// The id of the first match that waits for the local player and that no event or first-time lesson holds, so
    /// that an ordinary turn can be played in it.
    std::optional<std::string> MatchToPlay() const;
    bool HasPlayerStartedMatch(const std::string& matchId) const;
    /// The next first-time match, if one is in progress and its lesson is over, so that it can be played on, or if it
    /// was played to its end and that end is still to be booked.
    std::shared_ptr<Match> FindInterruptedFtueMatch() const;

    // Getting into a match (ZorbickGameManagerFlows.cpp). `source` names what started the flow, for analytics.
    // The `Begin` entries are for buttons: they check energy, cover the wait and tell the player of a failure.

    Task<bool> BeginPlayNewMatch(bool forceBotMatch, std::string source, bool forceDuelMatch = false);
    /// The start flow's way into the next first-time match: a new one, unless a quit interrupted it after its lesson.
    /// False when it could not be opened, which the player has been told of.
    Task<bool> BeginPlayFtueMatch();
    Task<bool> BeginRematch(std::shared_ptr<Match> match, std::string source);
    Task<bool> BeginPlayMatchWithPlayer(std::shared_ptr<const PlayerProfile> opponent, std::string source);
    Task<> BeginPlayMatch(std::string matchId, std::string source);

    Task<bool> PlayNewMatch(bool forceBotMatch, std::string source, bool isLevelMatch = false);
    Task<bool> PlayRematch(std::shared_ptr<Match> match, std::string source);
    Task<bool> PlayNextMatch(std::string source);
    /// Starts the match if need be, and deals the first rack.
    Task<bool> PrepareMatch(std::string matchId, std::string source);
    /// Sees a turn through that the end of the app, or a lost answer, cut short.
    Task<bool> FinishInterruptedTurn(std::shared_ptr<Match> match);
    /// Prepares the match and opens the game screen.
    Task<bool> PlayMatch(std::string matchId, std::string source, bool isNewMatch, bool shouldSpendEnergy);

    // The new match's id, or an empty text.
    Task<std::string> CreateMatch(bool forceBotMatch, bool isLevelMatch = false);
    Task<std::string> CreateRematch(std::shared_ptr<Match> match);

    // An event's game, by its place among `EventGameStarts` (game/MatchSetUpOffers.h). `isRv`: the try is paid with
    // a video.
    Task<> BeginPlayEventMatch(std::string event, std::string source, int64_t eventId, bool isRv);
    /// Sets the event's game up on the device, or finds its unfinished one. `PlayMatch` then opens it.
    Task<bool> PlayEventMatch(std::string event, int64_t eventId, bool isRv);

    /// A cancelled match is given up without being resolved. One that the service would not let go is in progress again
    /// when this ends, and nothing of its end is booked.
    Task<MatchRewards> ConcedeMatch(std::shared_ptr<Match> match, bool isEarlyConcede, bool cancelled);
    Task<> OpenConcededMatch(std::shared_ptr<Match> match, MatchRewards concededResult);

    // Playing a turn (ZorbickGameManagerTurns.cpp). False when it could not be handed over: the player then has the
    // same turn and the same rack again.

    Task<bool> SubmitPlayerTurn(std::shared_ptr<Match> match, int turnScore, int wordSlotIndex, std::string word);
    Task<bool> SkipPlayerTurn(std::shared_ptr<Match> match);
    /// While a turn of the match is being played: its board stands for the match only once it is handed over.
    bool IsPlayingTurn(const std::string& matchId) const { return _turnsInPlay.contains(matchId); }

    /// Stores the local player's choice of extra boosters with the match, and only then takes their price. False, with
    /// nothing paid, when the player is short of gems or the service does not take the choice; the player may then
    /// choose again.
    Task<bool> BuyExtraBoosters(std::string matchId, std::vector<game::ExtraBoosterModifierData> boosters,
                                int gemsCost);
    /// At a start: the boosters that the match service took but whose price a kill kept from being booked are paid for
    /// now, as the service's copy of each match shows them; those that it never took are let go unpaid.
    Task<> SettleBoughtBoosters();

    // The end (ZorbickGameManagerEnd.cpp)

    /// Resolves a match that is over, and reports it to every feature that counts matches. A call for a match whose end
    /// is being processed waits for that end, and has its rewards.
    Task<MatchRewards> ProcessMatchEnd(std::shared_ptr<Match> match);
    /// Books, once each, the ends that the service gave the player's duels away from their game screen, by a time-out,
    /// the opponent's resignation or a resignation of the player's whose answer was lost, as a refresh of the matches
    /// or a start learns of them: the player's statistics and features count them whether or not their end screens
    /// are ever opened.
    Task<> BookEndsOfTheService();
    /// What a booking of the match's end paid, for its end screen to show when it opens, through a restart too;
    /// nothing once it has shown.
    static MatchRewards BookedRewards(const std::string& matchId);
    /// The end screen has shown what the end paid.
    static void ForgetBookedRewards(const std::string& matchId);

private:
    Task<MatchRewards> EndMatch(std::shared_ptr<Match> match);

    /// Throws when the match has none.
    game::MatchGameState RequireGameState(const std::shared_ptr<Match>& match) const;

    /// `BeginPlayMatch`, with whether the match could be opened.
    Task<bool> OpenMatch(std::string matchId, std::string source);
    Task<> AcceptMatch(std::shared_ptr<Match> match, std::string source);
    Task<bool> PlayCustomMatch(int64_t opponentId, bool isBot, std::string source);
    Task<bool> OpenEventGame(std::string event, std::string source, int64_t eventId, bool isRv);

    /// No word is a skipped turn.
    Task<bool> PlayTurn(std::shared_ptr<Match> match, std::optional<PlayedWord> word);

    /// The matches of the turns that are being played.
    std::set<std::string> _turnsInPlay;
    /// By match: the end that is being processed.
    std::map<std::string, Task<MatchRewards>> _endings;
    bool _isBookingEnds = false;
    bool _shouldBookEndsAgain = false;
};

} // namespace glimmer
