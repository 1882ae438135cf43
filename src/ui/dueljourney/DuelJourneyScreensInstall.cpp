/*
 * Connects the duel journey to the parts of the game that show it: the lobby carousel and event
 * list, the events tab, the match end and the reminder dialog. Installation registers offers whose
 * callbacks are kept and asked later, so whether the journey may be shown is decided when a
 * callback runs, not when it is registered. The presenter is the other direction: an interface
 * through which journey code opens dialogs without naming their classes.
 */
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "game/dueljourney/DuelJourneyManager.h"
#include "game/rules/MatchState.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "ui/dialogs/rewards/ChestDialogs.h"
#include "ui/dueljourney/DuelJourneyBossViews.h"
#include "ui/dueljourney/DuelJourneyCards.h"
#include "ui/dueljourney/DuelJourneyDialogs.h"
#include "ui/events/EventsTab.h"
#include "ui/game/GameScreenView.h"
#include "ui/interstitials/InterstitialOffers.h"
#include "ui/lobby/carousel/CarouselCards.h"
#include "ui/lobby/list/LobbyListOffers.h"

namespace glimmer {

// DuelJourneyMatchEnd.cpp
void OfferDuelJourneyMatchEnd();

namespace {

// Each override only starts a dialog and hands back its task, so the caller decides whether to
// wait for it to close.
class DuelJourneyDialogs final : public DuelJourneyPresenter {
public:
    Task<> ShowRewardChest(std::string chestType, std::vector<game::Grant> grants) override {
        return ChestOverlayDialog::Display(std::move(chestType), std::move(grants), /*systemDialog=*/false);
    }

    Task<bool> ShowBossDefeated() override { return DuelJourneyBossDefeatedDialog::Display(); }

    Task<> ShowMyBossStats() override {
        const SocialManager* social = ServiceLocator::Social.Get();
        // A missing social service or profile manager leaves this null, and the dialog is then
        // opened with a null profile instead of not at all.
        const Ref<ProfileManager> profiles = social ? social->Profiles() : nullptr;
        return DuelJourneyBossStatsDialog::Display(profiles ? profiles->Me() : nullptr);
    }
};

InterstitialChoice GetDJReminder(const std::string& context) {
    const DuelJourneyManager* journey = ServiceLocator::DuelJourney.Get();
    // The journey pointer is tested first because IsUnlocked is called on it in the same
    // condition; the short circuit keeps a missing manager from being used.
    if (!journey || !RequirementManager::CheckFeature(KnownETs::FeatureDJReminderDialog) || !journey->IsUnlocked()) {
        return std::nullopt;
    }
    const EventInstancePtr current = journey->GetCurDuelJourneyEvent();
    // The reminder needs a journey with something left to do: no event, an ended one and a
    // completed one all yield no candidate.
    if (!current || current->HasEnded() || journey->IsCurDuelJourneyComplete()) {
        return std::nullopt;
    }
    // Not over a journey match that is being played.
    const Ref<GameScreenView> game = GameScreenView::Active();
    if (game && game->GetGameMode() == LocalMatchIds::DuelJourney) {
        return std::nullopt;
    }
    // The choice is not returned bare but passes through the planner with the context it was asked
    // for, under the same template that the presentation below is registered for.
    return InterstitialPlanner::WrapPaced(context, KnownETs::FeatureDJReminderDialog);
}

Task<bool> ShownReminder() {
    // Whatever the dialog returns is dropped: once it has closed, the answer is true.
    co_await DuelJourneyReminderDialog::Display();
    co_return true;
}

} // namespace

void InstallDuelJourneyScreens(Installation& install) {
    // The presenter is created at the Bootstrap moment, inside the lambda; the offers below are
    // made at once, during this call.
    install.At(Moment::Bootstrap, ServiceLocator::DuelJourneyPresenter,
               [] { ServiceLocator::DuelJourneyPresenter.Emplace<DuelJourneyDialogs>(); });
    CarouselCards.Offer("DuelJourney",
                        CarouselCard::While("UI/DuelJourney/DuelJourneyCarouselView",
                                            CarouselItemType::DuelJourneyEvent, &ShouldFeatureDuelJourney));
    LobbyOpenEvents.Offer("DuelJourney",
                          {.Layout = "UI/DuelJourney/DuelJourneyListRow", .HasFreePlay = &ShouldFeatureDuelJourney});
    EventsTabNews.Offer("DuelJourney", &HasOpenDuelJourney);
    InterstitialCandidates.Offer("DJReminder", {.Choose = &GetDJReminder});
    OfferDuelJourneyMatchEnd();
    // The key and the template match those of the candidate offered above and in GetDJReminder, so
    // a change to either must be made in all of these places.
    InterstitialPresentations.Offer(
        "DJReminder", {.Templates = {KnownETs::FeatureDJReminderDialog}, .Present = [](const InterstitialResult&) {
                           return InterstitialPresented::Taken(ShownReminder(), true);
                       }});
}

} // namespace glimmer
