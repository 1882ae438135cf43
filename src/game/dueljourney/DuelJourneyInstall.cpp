/*
 * Creates the duel journey manager at the Bootstrap moment and connects it to match ends and local
 * notifications. A report is taken when its EndedMatch is a duel journey match, and its result
 * goes through FinishJourneyMatch to HandleMatchComplete.
 */
#include "base/Installation.h"
#include "base/services/LocalNotifOffers.h"
#include "game/MatchEndReporters.h"
#include "game/dueljourney/DuelJourneyManager.h"
#include "services/matches/Match.h"

namespace glimmer {
namespace {

// Without a manager the task simply completes, and the result is dropped.
Task<> FinishJourneyMatch(bool didWin, bool didDraw) {
    if (ServiceLocator::DuelJourney) {
        co_await ServiceLocator::DuelJourney->HandleMatchComplete(didWin, didDraw);
    }
}

} // namespace

void InstallDuelJourney(Installation& install) {
    install.At(Moment::Bootstrap, ServiceLocator::DuelJourney, [] { ServiceLocator::DuelJourney.Emplace(); });
    MatchEndReporters.Offer(
        "DuelJourney", {.Takes = [](const MatchEndReport& report) { return report.EndedMatch->IsDuelJourneyMatch(); },
                        .Report =
                            [](MatchEndReport report) {
                                // Only the two flags enter the coroutine, as copies, so the report
                                // may go away while the task is suspended.
                                return FinishJourneyMatch(report.Performance.did_win(), report.Performance.did_draw());
                            }});
    LocalNotifSources.Offer("DuelJourney", {.Queue = [](const Player&) {
                                if (ServiceLocator::DuelJourney) {
                                    ServiceLocator::DuelJourney->ScheduleLocalNotifs();
                                }
                            }});
}

} // namespace glimmer
