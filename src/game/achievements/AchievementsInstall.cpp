/*
 * Hooks achievements into the program's moments and reporting points. Loading a player creates and
 * starts the manager, and finished matches, classic match starts and the queueing of local
 * notifications each get a callback. The day and notification callbacks look the manager up when
 * they run and do nothing while there is none.
 */
#include "base/Feature.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "base/services/LocalNotifOffers.h"
#include "content/KnownETs.h"
#include "game/MatchEndReporters.h"
#include "game/MatchSetUpOffers.h"
#include "game/ZorbickGameManager.h"
#include "game/achievements/AchievementReports.h"
#include "game/achievements/AchievementsManager.h"
#include "services/matches/Match.h"
#include "services/social/FriendManager.h"
#include "services/social/SocialManager.h"

namespace glimmer {
namespace {

// False while the feature is locked or the social service is absent, so the opponent then counts
// as no friend. The service is tested before it is used.
bool IsFriend(int64_t playerId) {
    return Feature::IsUnlocked(KnownETs::FeatureFriendsList) && ServiceLocator::Social &&
           ServiceLocator::Social->Friends()->IsFriend(playerId);
}

// `EndedMatch` must be set, as it is dereferenced without a test.
Task<> ReportToAchievements(MatchEndReport report) {
    const Match& match = *report.EndedMatch;
    return AchievementReports::ReportMatchCompleted(
        report.Performance, ZorbickGameManager::GetMatchOpponentIdForWins(match), IsFriend(match.OpponentId()));
}

Task<> ReportMatchStart() {
    co_await AchievementReports::Report(game::StartMatch);
}

} // namespace

void InstallAchievements(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::PlayerLoaded, SL::Achievements, [] { SL::Achievements.Emplace().Init(); });
    // A completed task stands in for a missing manager, so the awaiting side still gets a task.
    install.Awaiting(Moment::DayTurned, SL::Achievements,
                     [] { return SL::Achievements ? SL::Achievements->OnDayTurned() : CompletedTask(); });
    MatchEndReporters.Offer("Achievements", {.Report = &ReportToAchievements});
    ClassicMatchStartReporters.Offer("Achievements", &ReportMatchStart);
    LocalNotifSources.Offer("Achievements", {.Queue = [](const Player&) {
                                if (ServiceLocator::Achievements) {
                                    ServiceLocator::Achievements->ScheduleLocalNotifications();
                                }
                            }});
}

} // namespace glimmer
