#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "commands/match/MatchCommands.h"
#include "common/Containers.h"
#include "common/ProtoContainers.h"
#include "engine/core/ScopeGuard.h"
#include "game/MatchEndReporters.h"
#include "game/MatchStats.h"
#include "game/ZorbickGameManager.h"
#include "game/matches/GameMatchManager.h"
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
    // The other side's resignation or time-out is the player's win whatever the scores, as the end screen, the
    // service's winner and the league points have it.
    const bool theyConceded = match.Conceded && !didConcede;

    game::MatchCompletionPerformance performance;
    performance.set_did_win(theyConceded || (!didConcede && myScore > theirScore));
    performance.set_did_draw(!match.Conceded && myScore == theirScore);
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

bool IsResolved(const std::string& matchId) {
    return Contains(GameState::Player->Record().resolved_matches(), matchId);
}

/// A match that the player took part in, whose end the service gave it: by a time-out, the other side's resignation or
/// the player's own, one that the service carried out though its answer was lost (the game screen, told that the match
/// went on, booked nothing) or one made on another device. A resignation still on its way is not yet an end, and the
/// player's own play and a match called off before both had moved book nothing here.
bool IsEndedByTheService(const Match& match) {
    if (!match.IsComplete() || match.IsLocalMatch() ||
        !GameState::Player->Record().player_turn_states().contains(match.UniqueId) ||
        ServiceLocator::Matches->IsConceding(match.UniqueId)) {
        return false;
    }
    return match.TimedOut || (match.Conceded && (match.ConcededBy != GameState::Player->Id() || !match.WasCancelled()));
}

/// A lesson's or an event's game, whose end has a flow of its own.
bool HasOwnEndFlow(const game::MatchGameState& state) {
    return state.is_ftue_match() || state.high_score_event_id() > 0 || state.total_score_event_id() > 0 ||
           state.team_high_score_event_id() > 0;
}

} // namespace

bool ZorbickGameManager::CountsInStatistics(const Match& match) {
    const game::MatchGameState* const state = match.DeserializedGameState ? &*match.DeserializedGameState : nullptr;
    return ResolvedMatchCommand::CountsInStatistics(Resolution(match, state ? *state : game::MatchGameState()));
}

Task<ZorbickGameManager::MatchRewards> ZorbickGameManager::ProcessMatchEnd(MatchPtr match) {
    // The game screen and the booking of the service's ends may come to one match at once: its end counts once.
    std::erase_if(_endings, [](const auto& ending) { return ending.second.IsCompleted(); });
    const auto [ending, isNew] = _endings.try_emplace(match->UniqueId);
    if (isNew) {
        ending->second = EndMatch(match);
    }
    const Task<MatchRewards> end = ending->second;
    co_return co_await end;
}

Task<> ZorbickGameManager::BookEndsOfTheService() {
    if (!ServiceLocator::Matches || !GameState::Player) {
        co_return;
    }
    if (_isBookingEnds) {
        _shouldBookEndsAgain = true;
        co_return;
    }
    const ScopeGuard booking = HoldFlag(_isBookingEnds);
    do {
        _shouldBookEndsAgain = false;
        for (const MatchPtr& match : ServiceLocator::Matches->MatchesWhere(IsEndedByTheService)) {
            const std::string id = match->UniqueId;
            const Task<MatchRewards>* const ending = FindOrNull(_endings, id);
            if (IsResolved(id) || (ending && !ending->IsCompleted()) || IsPlayingTurn(id)) {
                continue;
            }
            std::optional<game::MatchGameState> state = GetGameState(match);
            if (!state) {
                state = co_await ServiceLocator::Matches->FetchMatchState(match, /*skipCache=*/false);
            }
            if (!state || HasOwnEndFlow(*state) || IsResolved(id)) {
                continue;
            }
            co_await ProcessMatchEnd(match);
            if (const MatchPtr current = ServiceLocator::Matches->GetMatch(id)) {
                ServiceLocator::Matches->OnMatchUpdated.Raise(current);
            }
        }
    } while (_shouldBookEndsAgain);
}

ZorbickGameManager::MatchRewards ZorbickGameManager::BookedRewards(const std::string& matchId) {
    for (const game::UnshownMatchEnd& unshown : GameState::Player->Record().unshown_match_ends()) {
        if (unshown.match_id() == matchId) {
            game::ResolvedMatchCommandResult rewards;
            *rewards.mutable_rewards() = unshown.rewards();
            return rewards;
        }
    }
    return std::nullopt;
}

void ZorbickGameManager::ForgetBookedRewards(const std::string& matchId) {
    if (BookedRewards(matchId)) {
        WrapErrors(Enqueue(MatchEndShownCommand::Create(matchId)));
    }
}

Task<ZorbickGameManager::MatchRewards> ZorbickGameManager::EndMatch(MatchPtr match) {
    const game::MatchGameState state = co_await EndPlayerTurns(RequireGameState(match));
    if (IsResolved(match->UniqueId)) {
        // Another run booked this end first: a start's booking of the service's ends beside a flow of the run before a
        // kill. It counts once.
        co_return std::nullopt;
    }
    const game::MatchCompletionPerformance performance = MeasurePerformance(*match, state);
    ResolvedMatchCommand::Args resolution = Resolution(*match, state);
    resolution.PlayerPerformance = performance;
    const game::PlayerCommandResult result = co_await Enqueue(ResolvedMatchCommand::Create(resolution));
    if (!result.has_resolved_match_result()) {
        co_return std::nullopt;
    }
    MatchStats::CountEnd(*match, state, performance);
    co_await ReportToFeatures(
        {.EndedMatch = match, .State = state, .Performance = performance, .Score = RequireMyPlayer(state).score()});
    co_return result.has_resolved_match_result() ? MatchRewards(result.resolved_match_result()) : std::nullopt;
}

} // namespace glimmer
