/*
 * Wires the high score and total score events into the game's start, day change, board set-up,
 * match end and local notifications. The managers are created when the player has loaded, the
 * general event manager when the social service has started. A game started for one of these
 * events carries a kind flag, which lets the matching layout function generate the board and write
 * the event's id into the match state. At the end of the match that id selects the reporter, which
 * hands the score and a finish command to one shared routine.
 */
#include "base/GameState.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "base/services/LocalNotifOffers.h"
#include "commands/events/ScoreEventCommands.h"
#include "common/ExactMath.h"
#include "content/KnownETs.h"
#include "game/MatchEndReporters.h"
#include "game/MatchSetUpOffers.h"
#include "game/achievements/AchievementsManager.h"
#include "game/events/GameEventManager.h"
#include "game/events/ScoreEventManager.h"
#include "game/rules/BoardGeneration.h"
#include "game/rules/MatchState.h"
#include "game/rules/MatchTunings.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

/// What the game counts towards the achievements is saved with its end, then the game's score goes to the running
/// event, and then the game's fixed match is resolved.
Task<> FinishScoreEventGame(Ref<ScoreEventManager> manager, game::PlayerCommand finish, int score,
                            game::AchievementScoreActionType played) {
    // The end is saved already and is not booked again, so a count left to the next timed save, behind the score's
    // request, would be lost to a crash while the event keeps the game.
    if (ServiceLocator::Achievements) {
        // A non-empty result means that something was counted. Both results are stored before they
        // are combined, because joining the two calls directly with || would skip the second
        // whenever the first had counted.
        const bool scoredPlayed = !(co_await ServiceLocator::Achievements->TryScore(played, std::nullopt)).empty();
        const bool scoredAny =
            !(co_await ServiceLocator::Achievements->TryScore(game::PlayAnyScoreEvent, std::nullopt)).empty();
        // With nothing counted there is nothing new to wait for, so the score goes out without a
        // save.
        if (scoredPlayed || scoredAny) {
            co_await Saved();
        }
    }
    // Without a manager the score is not submitted, but the finish command below still runs.
    if (manager) {
        co_await manager->SubmitLeaderboardScore(score);
    }
    // Enqueued only after the submission has been awaited, so a slow answer delays it.
    co_await Enqueue(std::move(finish));
}

bool LayOutHighScoreEventBoard(game::MatchGameState& state, const MatchKind& kind) {
    const ScoreEventManager* manager = ServiceLocator::HighScoreEventManager.Get();
    // The kind flag is tested first, so other matches never ask the manager. Without a running
    // leaderboard the function returns false and leaves the state untouched.
    const EventInstancePtr event = kind.IsHighScoreEvent && manager ? manager->HasActiveLeaderboard() : nullptr;
    if (!event) {
        return false;
    }
    // This id is what the match-end reporter tests, so a game that was not laid out here keeps 0
    // and is not reported as a high score game. The generator gets the same id through WrapToInt,
    // so it receives the same number for all games of one event.
    state.set_high_score_event_id(event->UniqueId);
    *state.mutable_board_state() = GenerateHighScoreEventBoardState(
        GetBoardComponent(state.board_etid()),
        GameState::Player->RequireEntityTemplate(KnownETs::FeatureHighScoreEvent).components().high_score_event(),
        WrapToInt(event->UniqueId));
    return true;
}

// Works like the high score layout, but its generator takes no board component, so the state's
// board template is not read here.
bool LayOutTotalScoreEventBoard(game::MatchGameState& state, const MatchKind& kind) {
    const ScoreEventManager* manager = ServiceLocator::TotalScoreEventManager.Get();
    const EventInstancePtr event = kind.IsTotalScoreEvent && manager ? manager->HasActiveLeaderboard() : nullptr;
    if (!event) {
        return false;
    }
    state.set_total_score_event_id(event->UniqueId);
    *state.mutable_board_state() = GenerateTotalScoreEventBoardState(
        GameState::Player->RequireEntityTemplate(KnownETs::FeatureTotalScoreEvent).components().total_score_event(),
        WrapToInt(event->UniqueId));
    return true;
}

} // namespace

void InstallEvents(Installation& install) {
    namespace SL = ServiceLocator;
    // The slot is filled at this moment rather than at install, so code that reads it has to allow
    // for null until then.
    install.At(Moment::PlayerLoaded, SL::HighScoreEventManager, [] { SL::HighScoreEventManager.Emplace().Init(); });
    install.At(Moment::PlayerLoaded, SL::TotalScoreEventManager, [] { SL::TotalScoreEventManager.Emplace().Init(); });
    install.At(Moment::DayTurned, SL::HighScoreEventManager, [] {
        // The day can turn while the slot is empty, hence the test before the call.
        if (SL::HighScoreEventManager) {
            SL::HighScoreEventManager->OnDayTurned();
        }
    });
    install.At(Moment::DayTurned, SL::TotalScoreEventManager, [] {
        if (SL::TotalScoreEventManager) {
            SL::TotalScoreEventManager->OnDayTurned();
        }
    });
    // This manager depends on the social service, which is why it starts at a later stage than the
    // two score managers and not together with them.
    install.At(Moment::SocialStarted, SL::Events, [] { SL::Events.Emplace().Init(); });
    // The id is 0 unless the layout function set it, so a report with id 0 is passed over and one
    // with id 7, for example, is taken.
    MatchEndReporters.Offer(
        "HighScoreEvent", {.Takes = [](const MatchEndReport& report) { return report.State.high_score_event_id() > 0; },
                           .Report =
                               [](MatchEndReport report) {
                                   // The manager is fetched when the match ends, not when this is
                                   // installed, as the slot is still empty then. The finish
                                   // command is built here but enqueued last, once the
                                   // achievements and the score are dealt with.
                                   return FinishScoreEventGame(
                                       SL::HighScoreEventManager.Get(),
                                       EventHighScoreFinishCommand::Create(
                                           {.EventId = report.State.high_score_event_id(), .Score = report.Score}),
                                       report.Score, game::PlayHighScoreEvent);
                               }});
    MatchEndReporters.Offer(
        "TotalScoreEvent",
        {.Takes = [](const MatchEndReport& report) { return report.State.total_score_event_id() > 0; },
         .Report =
             [](MatchEndReport report) {
                 return FinishScoreEventGame(
                     SL::TotalScoreEventManager.Get(),
                     EventTotalScoreFinishCommand::Create(
                         {.EventId = report.State.total_score_event_id(), .Score = report.Score}),
                     report.Score, game::PlayTotalScoreEvent);
             }});
    EventBoards.Offer("HighScoreEvent", {.LayOut = &LayOutHighScoreEventBoard});
    EventBoards.Offer("TotalScoreEvent", {.LayOut = &LayOutTotalScoreEventBoard});
    // The kind flag set here is the one that LayOutHighScoreEventBoard checks; without it the
    // match would get no event board and no event id, and so no report at its end.
    EventGameStarts.Offer("HighScoreEvent",
                          {.MatchId = LocalMatchIds::HighScoreEvent,
                           .Type = game::LocalMatchType::HighScoreEvent,
                           .Kind = {.IsHighScoreEvent = true},
                           .Enter = [](int64_t eventId, bool isRv) {
                               return EventHighScoreBeginCommand::Create({.EventId = eventId, .IsRv = isRv});
                           }});
    EventGameStarts.Offer("TotalScoreEvent",
                          {.MatchId = LocalMatchIds::TotalScoreEvent,
                           .Type = game::LocalMatchType::TotalScoreEvent,
                           .Kind = {.IsTotalScoreEvent = true},
                           .Enter = [](int64_t eventId, bool isRv) {
                               return EventTotalScoreBeginCommand::Create({.EventId = eventId, .IsRv = isRv});
                           }});
    // One source serves both managers, and they are tested separately so that a missing one does
    // not keep the other from scheduling.
    LocalNotifSources.Offer("ScoreEvents", {.Queue = [](const Player&) {
                                if (SL::HighScoreEventManager) {
                                    SL::HighScoreEventManager->ScheduleLocalNotifications();
                                }
                                if (SL::TotalScoreEventManager) {
                                    SL::TotalScoreEventManager->ScheduleLocalNotifications();
                                }
                            }});
}

} // namespace glimmer
