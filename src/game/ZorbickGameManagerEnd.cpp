#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "commands/match/MatchCommands.h"
#include "game/MatchEndReporters.h"
#include "game/MatchStats.h"
#include "game/ZorbickGameManager.h"
#include "game/rules/MatchTunings.h"
#include "player/Player.h"
#include "services/matches/Match.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

game::MatchCompletionPerformance MeasurePerformance(const Match& match, const game::MatchGameState& state) {
    const int64_t me = GameState::Player->Id();
    const int myScore = RequireMyPlayer(state).score();
    const int theirScore = RequireOpponentPlayer(state).score();
    const bool didConcede = match.Conceded && match.ConcededBy == me;

    game::MatchCompletionPerformance performance;
    performance.set_did_win(!didConcede && myScore > theirScore);
    performance.set_did_draw(!didConcede && myScore == theirScore);
    performance.set_total_score(myScore);
    performance.set_did_concede(didConcede);
    performance.set_did_zorbick(DidZorbick(state, me));
    performance.set_rounds_played(GetNumTurnsForPlayer(state, me));
    performance.set_timed_out(match.TimedOut);
    return performance;
}

/// Each match counts for one thing only: for the first reporter that takes it, or else for all that take none.
Task<> ReportToFeatures(MatchEndReport report) {
    for (const std::string_view place : MatchEndReporters.PlacesInOrder()) {
        if (const MatchEndReporter* reporter = MatchEndReporters.Find(place);
            reporter && reporter->Takes && reporter->Takes(report)) {
            co_await reporter->Report(std::move(report));
            co_return;
        }
    }
    // All start before any is awaited, in order, so that each has kept what it sends to its service before a kill
    // can land while another's request is on its way.
    std::vector<Task<>> reports;
    for (const std::string_view place : MatchEndReporters.PlacesInOrder()) {
        if (const MatchEndReporter* reporter = MatchEndReporters.Find(place); reporter && !reporter->Takes) {
            reports.push_back(reporter->Report(report));
        }
    }
    for (const Task<>& each : reports) {
        co_await each;
    }
}

/// How the end of the match is booked, but for the player's performance.
ResolvedMatchCommand::Args Resolution(const Match& match, const game::MatchGameState& state) {
    return {.MatchId = match.UniqueId,
            .OpponentId = ZorbickGameManager::GetMatchOpponentIdForWins(match),
            .IsBotMatch = match.IsBotMatch,
            .IsFtue = state.is_ftue_match(),
            .IsSoloFtue = IsSoloMatch(state),
            .IsHighScoreEvent = state.high_score_event_id() > 0,
            .IsTotalScoreEvent = state.total_score_event_id() > 0,
            .IsTeamHighScoreEvent = state.team_high_score_event_id() > 0,
            .IsLevelMatch = state.is_level_match()};
}

} // namespace

bool ZorbickGameManager::CountsInStatistics(const Match& match) {
    const game::MatchGameState* const state = match.DeserializedGameState ? &*match.DeserializedGameState : nullptr;
    return ResolvedMatchCommand::CountsInStatistics(Resolution(match, state ? *state : game::MatchGameState()));
}

Task<ZorbickGameManager::MatchRewards> ZorbickGameManager::ProcessMatchEnd(MatchPtr match) {
    const game::MatchGameState state = co_await EndPlayerTurns(RequireGameState(match));
    const game::MatchCompletionPerformance performance = MeasurePerformance(*match, state);
    ResolvedMatchCommand::Args resolution = Resolution(*match, state);
    resolution.PlayerPerformance = performance;
    const game::PlayerCommandResult result = co_await Enqueue(ResolvedMatchCommand::Create(resolution));
    MatchStats::CountEnd(*match, state, performance);
    co_await ReportToFeatures(
        {.EndedMatch = match, .State = state, .Performance = performance, .Score = RequireMyPlayer(state).score()});
    co_return result.has_resolved_match_result() ? MatchRewards(result.resolved_match_result()) : std::nullopt;
}

} // namespace glimmer
