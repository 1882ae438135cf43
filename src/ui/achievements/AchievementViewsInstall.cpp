/*
 * Registers the achievements and daily task views with the places that host them: the match end,
 * the feature bar, the carousel, the lobby's tabs and the home pills. Installation draws nothing
 * itself; it hands over layouts and callbacks, which look up the services when they run instead of
 * capturing them. The conditions differ by view: the carousel card and the pill depend on the
 * daily tasks feature, the tab names the achievements feature, and the bar's button decides in its
 * own Render.
 */
#include "base/Feature.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "game/achievements/AchievementsManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "ui/achievements/AchievementDialogs.h"
#include "ui/achievements/AchievementsTabContent.h"
#include "ui/achievements/DailyTaskViews.h"
#include "ui/featurebar/FeatureBarButtons.h"
#include "ui/helpers/SafeSet.h"
#include "ui/lobby/LobbyOffers.h"
#include "ui/lobby/carousel/CarouselCards.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/matchend/MatchEndOffers.h"
#include "ui/widgets/tabs/TabButton.h"

namespace glimmer {

// DailyGoalsMatchEnd.cpp
void OfferDailyGoalsMatchEnd();

namespace {

/// The achievements' lessons wait for what they point at: the achievements once they are ready and unlocked.
bool AreAchievementsShown() {
    // The null check has to come first, as IsEnabled is called through the same pointer. An
    // enabled service is not enough: the feature must be unlocked as well.
    return ServiceLocator::Achievements && ServiceLocator::Achievements->IsEnabled() &&
           Feature::IsUnlocked(KnownETs::FeatureAchievements);
}

} // namespace

void InstallAchievementViews(Installation& /*install*/) {
    OfferDailyGoalsMatchEnd();
    // The match end's lesson waits for its buttons.
    MatchEndLessons.Offer("Achievements", [] {
        // Tested when the lesson is tried, not at installation, so a service that becomes ready
        // later still counts.
        if (AreAchievementsShown()) {
            Tutorial::LookForAndStartScripts(game::MatchEndContextAchievements);
        }
    });
    // It shows itself once the achievements are ready.
    FeatureBarButtons::Offer<AchievementsHUDButton>({
        .Slot = FeatureBarSlot::Achievements,
        .Layout = AchievementsHUDButton::Layout,
        .Init =
            [](AchievementsHUDButton& button) {
                button.OnSelected = [] { WrapErrors(AchievementsDialog::Display()); };
                // Init subscribes to the player's events and draws once, whereas Refresh below
                // just draws, so repeated refreshes add no subscriptions.
                button.Init();
            },
        .Refresh = [](AchievementsHUDButton& button) { button.Render(); },
    });
    // The condition is a callback, so an unlock during the session is seen the next time it is
    // asked.
    CarouselCards.Offer("DailyTasks",
                        CarouselCard::While("UI/Achievements/DailyTasksCarouselView", CarouselItemType::DailyTasks,
                                            [] { return Feature::IsUnlocked(KnownETs::FeatureDailyTasks); }));
    LobbyTabs.Offer("Achievements", {.Name = "achievements",
                                     .Emoji = "🏅",
                                     .Key = "General/tab_achievements",
                                     .Page = "UI/Achievements/AchievementsTab",
                                     .Feature = KnownETs::FeatureAchievements,
                                     .UpdateBadge =
                                         [](TabButton& button) {
                                             // Counts unseen daily goals and tasks besides what
                                             // can be claimed: two claimable achievements and one
                                             // unseen daily task that is not yet claimable give 3.
                                             const int count = AchievementsBadgeCount();
                                             button.BadgeContainer->SetActive(count > 0);
                                             SafeSetText(button.BadgeText, FormatGrouped(count));
                                             // The callback has to return a task, but the work is
                                             // already done by this point.
                                             return CompletedTask();
                                         },
                                     .BadgeFollowsCommands = true,
                                     .OnRemoteConfigUpdated =
                                         [] {
                                             // A config update can arrive while there is no
                                             // achievements service, and then there is nothing to
                                             // reload.
                                             if (ServiceLocator::Achievements) {
                                                 ServiceLocator::Achievements->OnRemoteConfigLoaded();
                                             }
                                         },
                                     .TryStartLesson =
                                         [] {
                                             // While the achievements are not shown, the && stops
                                             // before any script is looked for, and the answer is
                                             // false.
                                             return AreAchievementsShown() && Tutorial::LookForAndStartScripts(
                                                                                  game::LobbyScreenContextAchievements);
                                         }});
    HomeBottomLeftPills.Offer(
        "DailyTasks", HomePill::WhileUnlocked<DailyTasksPill>("UI/Achievements/DailyTasksPill", "dailyTasksPill",
                                                              KnownETs::FeatureDailyTasks, &DailyTasksPill::Setup));
}

} // namespace glimmer
