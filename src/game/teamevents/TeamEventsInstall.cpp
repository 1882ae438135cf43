/*
 * Plugs the two team events into the rest of the game: when the player is loaded it makes the
 * manager of the events, and at a new day it tells that manager. Offers registered here lead a
 * best-score game from its begin command, through the board laid out for it, to the report at its
 * end. The event's id, written into the match state with the board, joins the two ends, as the
 * report is taken only when that id is set. A won duel takes a shorter way and adds one to the
 * treasure event.
 */
#include "base/GameState.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "commands/teamevents/TeamEventCommands.h"
#include "common/ExactMath.h"
#include "content/KnownETs.h"
#include "game/MatchEndReporters.h"
#include "game/MatchSetUpOffers.h"
#include "game/rules/BoardGeneration.h"
#include "game/rules/MatchState.h"
#include "game/rules/MatchTunings.h"
#include "game/teamevents/TeamEventManager.h"
#include "game/teams/GameTeamManager.h"
#include "player/Player.h"
#include "player/RequirementValueOffers.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

/// The game's score goes to my team's running event, and then the game's fixed match is resolved.
Task<> FinishTeamHighScoreGame(int64_t eventId, int score) {
    // Without a manager no score is sent, but the finish command below still resolves the game.
    if (ServiceLocator::TeamEventManager) {
        co_await ServiceLocator::TeamEventManager->SubmitLeaderboardScore(
            KnownETs::TeamEventHighScore, EventScopeConfiguration::EventType::TeamEventBest,
            EventActionType::TeamEventBest, score);
    }
    // Queued only after the score's sending has ended.
    co_await Enqueue(TeamEventHighScoreFinishCommand::Create({.EventId = eventId, .Score = score}));
}

/// A won duel counts one for my team's treasure. A player in no team plays for no treasure.
Task<> SubmitWinToTeamTreasure(bool didWin) {
    if (didWin && ServiceLocator::TeamEventManager && ServiceLocator::Teams && ServiceLocator::Teams->MyTeam()) {
        co_await ServiceLocator::TeamEventManager->SubmitLeaderboardScore(
            KnownETs::TeamEventTreasure, EventScopeConfiguration::EventType::TeamEventTotal,
            EventActionType::TeamEventTotal, 1);
    }
}

/// The team's high-score event lays out the board of the individual high-score event.
bool LayOutTeamHighScoreEventBoard(game::MatchGameState& state, const MatchKind& kind) {
    // The running event is looked up only for a game of this kind; for another kind the result is
    // null and the state stays untouched.
    const EventInstancePtr event =
        kind.IsTeamHighScoreEvent && ServiceLocator::TeamEventManager
            ? ServiceLocator::TeamEventManager->TryGetActiveEvent(EventScopeConfiguration::EventType::TeamEventBest,
                                                                  EventActionType::TeamEventBest)
            : nullptr;
    if (!event) {
        return false;
    }
    // This id makes the match-end reporter below take the game, which tests it for being above 0.
    // Wrapped to an int it also goes into the board's generation, so that the games of one event
    // pass the same value.
    state.set_team_high_score_event_id(event->UniqueId);
    *state.mutable_board_state() = GenerateHighScoreEventBoardState(
        GetBoardComponent(state.board_etid()),
        GameState::Player->RequireEntityTemplate(KnownETs::FeatureHighScoreEvent).components().high_score_event(),
        WrapToInt(event->UniqueId));
    return true;
}

} // namespace

void InstallTeamEvents(Installation& install) {
    namespace SL = ServiceLocator;
    // The manager is made only once the player is there, so the code that uses the slot tests it
    // first.
    install.At(Moment::PlayerLoaded, SL::TeamEventManager, [] { SL::TeamEventManager.Emplace().Init(); });
    install.At(Moment::DayTurned, SL::TeamEventManager, [] {
        if (SL::TeamEventManager) {
            SL::TeamEventManager->OnDayTurned();
        }
    });
    MatchEndReporters.Offer(
        "TeamHighScoreEvent",
        {.Takes = [](const MatchEndReport& report) { return report.State.team_high_score_event_id() > 0; },
         .Report =
             [](MatchEndReport report) {
                 // The lambda is no coroutine and its report ends with the call, so the task is
                 // given plain copies of the id and the score.
                 return FinishTeamHighScoreGame(report.State.team_high_score_event_id(), report.Score);
             }});
    EventBoards.Offer("TeamHighScoreEvent", {.LayOut = &LayOutTeamHighScoreEventBoard});
    // Its game is kept as a high-score event's.
    EventGameStarts.Offer("TeamHighScoreEvent",
                          {.MatchId = LocalMatchIds::TeamHighScoreEvent,
                           .Type = game::LocalMatchType::HighScoreEvent,
                           .Kind = {.IsTeamHighScoreEvent = true},
                           .Enter = [](int64_t eventId, bool isRv) {
                               return TeamEventBeginCommand::Create({.EventId = eventId,
                                                                     .EventConfigEtid = KnownETs::TeamEventHighScore,
                                                                     .IsRv = isRv,
                                                                     .MatchId = LocalMatchIds::TeamHighScoreEvent});
                           }});
    // No condition is set here: the tests for a win and for a team are made in
    // `SubmitWinToTeamTreasure`.
    MatchEndReporters.Offer("TeamTreasure", {.Report = [](MatchEndReport report) {
                                return SubmitWinToTeamTreasure(report.Performance.did_win());
                            }});
    // Makes a value that is 1 while such an event runs and 0 otherwise. Scope and action are
    // captured by copy, because the measure is called after this function has returned; it asks
    // the manager anew at each call.
    const auto isActive = [](EventScopeConfiguration::EventType scope, EventActionType action) {
        return RequirementValue{.Measure = [scope, action](const Player&, const game::Requirement&, DateTime) {
            return SL::TeamEventManager && SL::TeamEventManager->TryGetActiveEvent(scope, action) ? 1 : 0;
        }};
    };
    FeatureRequirementValues.Offer(
        "TeamTreasureEventActive",
        isActive(EventScopeConfiguration::EventType::TeamEventTotal, EventActionType::TeamEventTotal));
    FeatureRequirementValues.Offer(
        "TeamHighScoreEventActive",
        isActive(EventScopeConfiguration::EventType::TeamEventBest, EventActionType::TeamEventBest));
}

} // namespace glimmer
