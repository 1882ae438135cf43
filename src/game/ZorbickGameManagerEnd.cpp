#include "base/Feature.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "commands/events/ScoreEventCommands.h"
#include "commands/leaderboards/DailyLeaderboardCommands.h"
#include "commands/match/MatchCommands.h"
#include "commands/teamevents/TeamEventCommands.h"
#include "content/KnownETs.h"
#include "game/MatchStats.h"
#include "game/ZorbickGameManager.h"
#include "game/achievements/AchievementReports.h"
#include "game/achievements/AchievementsManager.h"
#include "game/dueljourney/DuelJourneyManager.h"
#include "game/events/ScoreEventManager.h"
#include "game/leaderboards/DailyLeaderboardManager.h"
#include "game/pets/PetManager.h"
#include "game/rules/MatchTunings.h"
#include "game/teamevents/TeamEventManager.h"
#include "game/teams/GameTeamManager.h"
#include "player/Player.h"
#include "services/matches/Match.h"
#include "services/social/FriendManager.h"
#include "services/social/SocialManager.h"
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

/// The game's score goes to the running event first, and then the game's fixed match is resolved.
Task<> FinishScoreEventGame(Ref<ScoreEventManager> manager, game::PlayerCommand finish, int score,
                            game::AchievementScoreActionType played) {
    if (manager) {
        co_await manager->SubmitLeaderboardScore(score);
    }
    co_await Enqueue(std::move(finish));
    if (ServiceLocator::Achievements) {
        co_await ServiceLocator::Achievements->TryScore(played, std::nullopt);
        co_await ServiceLocator::Achievements->TryScore(game::PlayAnyScoreEvent, std::nullopt);
    }
}

/// A match's score goes to the boards of the day and the week, and a win counts towards the week and its board.
Task<> SubmitToDailyLeaderboards(int score, bool didWin) {
    const Ref<DailyLeaderboardManager> boards = ServiceLocator::DailyLeaderboardManager.Get();
    if (!boards) {
        co_return;
    }
    co_await boards->SubmitLeaderboardScore(game::DailyLeaderboardType_HighScore, score);
    co_await boards->SubmitLeaderboardScore(game::DailyLeaderboardType_TotalScore, score);
    if (didWin && boards->IsFeatureUnlocked()) {
        co_await Enqueue(IncrementWeeklyWinsCommand::Create());
        co_await boards->SubmitLeaderboardScore(game::DailyLeaderboardType_Wins, 1);
    }
}

bool IsFriend(int64_t playerId) {
    return Feature::IsUnlocked(KnownETs::FeatureFriendsList) && ServiceLocator::Social &&
           ServiceLocator::Social->Friends()->IsFriend(playerId);
}

/// A won duel counts one for my team's treasure. A player in no team plays for no treasure.
Task<> SubmitWinToTeamTreasure(bool didWin) {
    if (didWin && ServiceLocator::TeamEventManager && ServiceLocator::Teams && ServiceLocator::Teams->MyTeam()) {
        co_await ServiceLocator::TeamEventManager->SubmitLeaderboardScore(
            KnownETs::TeamEventTreasure, EventScopeConfiguration::EventType::TeamEventTotal,
            EventActionType::TeamEventTotal, 1);
    }
}

/// A duel's score feeds a pet that waits for its apples.
Task<> FeedPet(int score) {
    if (const Ref<PetManager> pets = ServiceLocator::PetManager.Get(); pets && pets->IsPetHungry()) {
        co_await pets->Scored(score);
    }
}

/// Each match counts for one thing only.
Task<> ReportToFeatures(MatchPtr match, game::MatchGameState state, game::MatchCompletionPerformance performance) {
    const int score = RequireMyPlayer(state).score();
    if (state.high_score_event_id() > 0) {
        co_await FinishScoreEventGame(
            ServiceLocator::HighScoreEventManager.Get(),
            EventHighScoreFinishCommand::Create({.EventId = state.high_score_event_id(), .Score = score}), score,
            game::PlayHighScoreEvent);
    } else if (state.team_high_score_event_id() > 0) {
        if (ServiceLocator::TeamEventManager) {
            co_await ServiceLocator::TeamEventManager->SubmitLeaderboardScore(
                KnownETs::TeamEventHighScore, EventScopeConfiguration::EventType::TeamEventBest,
                EventActionType::TeamEventBest, score);
        }
        co_await Enqueue(
            TeamEventHighScoreFinishCommand::Create({.EventId = state.team_high_score_event_id(), .Score = score}));
    } else if (state.total_score_event_id() > 0) {
        co_await FinishScoreEventGame(
            ServiceLocator::TotalScoreEventManager.Get(),
            EventTotalScoreFinishCommand::Create({.EventId = state.total_score_event_id(), .Score = score}), score,
            game::PlayTotalScoreEvent);
    } else if (match->IsDuelJourneyMatch()) {
        if (ServiceLocator::DuelJourney) {
            co_await ServiceLocator::DuelJourney->HandleMatchComplete(performance.did_win(), performance.did_draw());
        }
    } else {
        co_await AchievementReports::ReportMatchCompleted(
            performance, ZorbickGameManager::GetMatchOpponentIdForWins(*match), IsFriend(match->OpponentId()));
        co_await SubmitToDailyLeaderboards(score, performance.did_win());
        co_await SubmitWinToTeamTreasure(performance.did_win());
        co_await FeedPet(score);
    }
    co_return;
}

} // namespace

Task<ZorbickGameManager::MatchRewards> ZorbickGameManager::ProcessMatchEnd(MatchPtr match) {
    const game::MatchGameState state = co_await EndPlayerTurns(RequireGameState(match));
    const game::MatchCompletionPerformance performance = MeasurePerformance(*match, state);
    const game::PlayerCommandResult result =
        co_await Enqueue(ResolvedMatchCommand::Create({.MatchId = match->UniqueId,
                                                       .PlayerPerformance = performance,
                                                       .OpponentId = GetMatchOpponentIdForWins(*match),
                                                       .IsBotMatch = match->IsBotMatch,
                                                       .IsFtue = state.is_ftue_match(),
                                                       .IsSoloFtue = IsSoloMatch(state),
                                                       .IsHighScoreEvent = state.high_score_event_id() > 0,
                                                       .IsTotalScoreEvent = state.total_score_event_id() > 0,
                                                       .IsTeamHighScoreEvent = state.team_high_score_event_id() > 0,
                                                       .IsLevelMatch = state.is_level_match()}));
    MatchStats::CountEnd(*match, state, performance);
    co_await ReportToFeatures(match, state, performance);
    co_return result.has_resolved_match_result() ? MatchRewards(result.resolved_match_result()) : std::nullopt;
}

} // namespace glimmer
