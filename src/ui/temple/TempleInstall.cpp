/*
 * Hooks the temple into the rest of the game without those places knowing it. At bootstrap it
 * creates the temple service and its presenter. It also offers the reminder, the way out of a
 * duel, the home pill, the carousel card and a requirement value to their registries, whose
 * callbacks run later and so look up the service when called.
 */
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "meta/temple/TempleManager.h"
#include "player/RequirementValueOffers.h"
#include "ui/MainScene.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/lobby/carousel/CarouselCards.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/matchend/MatchEndOverlay.h"
#include "ui/temple/TempleDialogs.h"
#include "ui/temple/TempleScreenView.h"
#include "ui/temple/TempleWidgets.h"

namespace glimmer {
namespace {

// Lets the temple's logic open its screen without depending on the UI. It needs an active scene,
// which it does not check for.
class TempleScreenPresenter final : public TemplePresenter {
public:
    Task<> ShowTemple(bool back) override {
        co_await ServiceLocator::UI->ActiveScene->BeginShowScreenAsync(
            MainScene::TempleViewId, {}, {.Immediate = false, .Back = back, .OverrideBackScreenId = "Lobby"});
    }
};

Task<bool> RemindOfTheTemple() {
    if (!co_await TempleReminderDialog::TryDisplay()) {
        co_return false;
    }
    // TryDisplay tells only that the reminder was shown, not how it was closed, so any close leads
    // into the temple. The visit is started without waiting for it, and the caller hears true at
    // once.
    WrapErrors(ServiceLocator::Temple->BeginPlay("reminder_popup", false));
    co_return true;
}

/// On the way home from a duel, the temple when it must be shown.
class TempleMatchEndPart final : public MatchEndPart {
public:
    using MatchEndPart::MatchEndPart;

    Task<bool> LeadAway(bool /*toJourney*/) override {
        // False leaves the way home as it was. The service is tested first, so nothing is asked of
        // the temple before it exists.
        if (!ServiceLocator::Temple || !TempleManager::ShouldForceShow()) {
            co_return false;
        }
        co_await ServiceLocator::Temple->BeginPlay("auto", /*back=*/true);
        co_return true;
    }
};

} // namespace

void InstallTemple(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::Bootstrap, SL::Temple, [] {
        SL::Temple.Emplace();
        SL::TemplePresenter.Emplace<TempleScreenPresenter>();
    });
    HomeAutoDialogs.Offer("TempleReminder", {.TryShow = &RemindOfTheTemple});
    MatchEndParts.Offer("Temple", MatchEndOffer::Of<TempleMatchEndPart>());
    HomeTopLeftPills.Offer(
        "Temple",
        {.Layout = "UI/Temple/TempleHudButton",
         .Element = "templeHudButton",
         .Applies = [](GameObject& /*pill*/) { return SL::Temple && SL::Temple->ShouldShoudFeatureElements(); },
         .Show =
             [](GameObject& pill, const std::function<void()>& renderAgain) {
                 pill.SetActive(true);
                 if (const Ref<TempleHudButton> button = pill.GetComponent<TempleHudButton>()) {
                     // Set before Setup, so the button already has its way to ask for a redraw
                     // when it first fills itself.
                     button->OnRefreshNeeded = renderAgain;
                     button->Setup();
                 }
             }});
    CarouselCards.Offer("Temple", CarouselCard::While("UI/Temple/TempleCarouselItem", CarouselItemType::Temple, [] {
                            return SL::Temple && SL::Temple->ShouldShoudFeatureElements();
                        }));
    FeatureRequirementValues.Offer("HiddenTempleActive",
                                   {.Measure = [](const Player& player, const game::Requirement&, DateTime now) {
                                       // Requirements compare numbers, so yes and no become 1 and
                                       // 0. The answer rests on the player and time handed in, not
                                       // on the current ones, and needs no service.
                                       return TempleManager::ShowsFeatureElementsAt(player, now) ? 1 : 0;
                                   }});
}

} // namespace glimmer
