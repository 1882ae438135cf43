/*
 * Hooks the seasonal achievements into the rest of the game at install time. The manager is
 * created at PlayerLoaded and told when the day turns, while the offers bring the season to the
 * match end, the home screen's automatic dialogs, the lobby carousel and the local notifications.
 * The lambdas that use the manager look it up when they run, so installing does not need one to
 * exist.
 */
#include "base/Installation.h"
#include "base/services/LocalNotifOffers.h"
#include "meta/seasonal/SeasonalAchievementsManager.h"
#include "ui/lobby/carousel/CarouselCards.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/seasonal/SeasonalAchievementDialogs.h"

namespace glimmer {

// SeasonalMatchEnd.cpp
void OfferSeasonalMatchEnd();

void InstallSeasonalAchievements(Installation& install) {
    OfferSeasonalMatchEnd();
    namespace SL = ServiceLocator;
    install.At(Moment::PlayerLoaded, SL::SeasonalAchievements, [] { SL::SeasonalAchievements.Emplace().Init(); });
    install.At(Moment::DayTurned, SL::SeasonalAchievements, [] {
        // The day may turn before PlayerLoaded has created the manager; there is nothing to tell
        // then.
        if (SL::SeasonalAchievements) {
            SL::SeasonalAchievements->OnDayTurned();
        }
    });
    HomeAutoDialogs.Offer("SeasonalStarting",
                          HomeAutoDialog::WhenDue(&SeasonalAchievementStartingDialog::ShouldDisplay,
                                                  [] { WrapErrors(SeasonalAchievementStartingDialog::Display()); }));
    HomeAutoDialogs.Offer("SeasonalReminder",
                          HomeAutoDialog::WhenDue(&SeasonalAchievementReminderDialog::ShouldDisplay,
                                                  [] { WrapErrors(SeasonalAchievementReminderDialog::Display()); }));
    CarouselCards.Offer(
        "SeasonalAchievement",
        CarouselCard::While("UI/Seasonal/SeasonalCarouselItem", CarouselItemType::SeasonalAchievement, [] {
            // Without a manager, or with one that has no active season, the card's condition is
            // false.
            return SL::SeasonalAchievements && SL::SeasonalAchievements->GetActiveSeasonalAchievement();
        }));
    LocalNotifSources.Offer("SeasonalAchievements", {.Queue = [](const Player&) {
                                if (ServiceLocator::SeasonalAchievements) {
                                    ServiceLocator::SeasonalAchievements->ScheduleLocalNotifs();
                                }
                            }});
}

} // namespace glimmer
