/*
 * Connects score events and the Events tab to the shared lists from which the lobby, the waiting
 * overlay, the interstitials and the feature bar take their entries. InstallEventScreens only
 * registers: the cells, predicates and coroutines defined above it run later, when the owner of a
 * list calls them. Managers are therefore looked up at the moment of the call through
 * ServiceLocator, and the predicates treat an absent manager as nothing to offer. Rewards travel
 * as a find step, which may answer with nothing, followed by a step that shows and collects them.
 */
#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "content/KnownETs.h"
#include "game/events/GameEventManager.h"
#include "game/events/ScoreEventManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "ui/MainScene.h"
#include "ui/dialogs/prompts/AnnouncementDialogs.h"
#include "ui/events/EventDialogs.h"
#include "ui/events/EventHUD.h"
#include "ui/events/EventLobbyItems.h"
#include "ui/events/EventsTab.h"
#include "ui/featurebar/FeatureBarButtons.h"
#include "ui/interstitials/InterstitialOffers.h"
#include "ui/lobby/LobbyOffers.h"
#include "ui/lobby/TabBadges.h"
#include "ui/lobby/carousel/CarouselCards.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/lobby/list/LobbyListOffers.h"
#include "ui/matchend/NotMyTurnOverlayCellView.h"
#include "ui/matchend/WaitingPlayOffers.h"
#include "ui/widgets/tabs/TabButton.h"

namespace glimmer {
namespace {

// The arguments are taken by value so that they live in the coroutine's frame for as long as the
// dialog is shown, whatever becomes of the caller's copies.
Task<> ShowEventChest(std::string chestType, std::vector<game::Grant> grants, int rank, std::string source) {
    co_await EventChestOverlayDialog::Display(std::move(chestType), std::move(grants), rank, std::move(source));
}

// The chest display behind the ScoreEventPresenter interface. InstallEventScreens puts it in the
// service locator, so code that pays a prize can open the chest through the interface without
// including the dialog.
class ScoreEventChests final : public ScoreEventPresenter {
public:
    Task<> DisplayEventChest(std::string chestType, std::vector<game::Grant> grants, int rank,
                             std::string source) override {
        return ShowEventChest(std::move(chestType), std::move(grants), rank, std::move(source));
    }
};

/// Pays the rewards with their chests, and lets the chain go on.
Task<bool> CollectAndGoOn(std::vector<ScoreEventPrize> prizes) {
    // The false is given after the wait, so whatever follows in the chain starts once the prizes
    // are collected.
    co_await CollectScoreEventPrizes(std::move(prizes));
    co_return false;
}

/// The rewards of my ended events.
Task<HomeShowing> FindEndedEventRewards() {
    std::vector<ScoreEventPrize> prizes = co_await FindEndedScoreEventPrizes();
    // A null showing means that nothing is due, so no empty reward sequence is started.
    if (prizes.empty()) {
        co_return nullptr;
    }
    // The callable owns the prizes, as this coroutine has ended by the time it runs. Each call
    // passes a copy by value, which the collecting coroutine keeps in its own frame even if the
    // callable is destroyed meanwhile.
    co_return [prizes = std::move(prizes)] { return CollectAndGoOn(prizes); };
}

/// The rewards of the first ended solo event whose reward is unclaimed, with the dialog's answer. One whose dialog is
/// already open is left to it.
Task<InterstitialPresented> ClaimEventRewards() {
    const GameEventManager* const events = ServiceLocator::Events.Get();
    std::vector<int64_t> claimable =
        events ? events->CheckForClaimableEvents(/*checkTeamEvents=*/false) : std::vector<int64_t>{};
    // Filtering has to come before front() is read. With claimable events 4 and 7, and the dialog
    // of 4 already open, 4 is dropped and 7 is shown; with 4 alone the list becomes empty and
    // nothing is presented.
    std::erase_if(claimable, &EventRewardsDialog::IsBeingClaimed);
    if (claimable.empty()) {
        co_return InterstitialPresented{};
    }
    co_return InterstitialPresented{.Accepted = co_await EventRewardsDialog::Display(claimable.front())};
}

/// A free play of a score event among the things to play while waiting: the event's screen.
class ScoreEventWaitingCell : public WaitingCellPart {
public:
    using Manager = const ScoreEventManager* (*)();

    // The two strings are kept as bare pointers, so they must outlive the cell; the subclasses
    // pass literals and constants of MainScene. The manager is kept as a lookup function, so it is
    // fetched anew at each use.
    ScoreEventWaitingCell(NotMyTurnOverlayCellView& cell, const char* kind, const char* screenId, Manager manager)
        : WaitingCellPart(cell), _kind(kind), _screenId(screenId), _manager(manager) {}

    // Static, because the offer's predicate asks it before there is a cell. The null check comes
    // first, so an absent manager means no offer.
    static bool IsOffered(Manager manager) { return manager() && manager()->HasFreePlay(); }

    void Render() override { Cell.ShowAs(_kind); }
    Task<> Begin() override {
        // Counts on the manager that IsOffered found when the cell was offered. The task is
        // complete at once: it does not wait for the player to leave the screen.
        ShowScoreEventScreen(_screenId, _manager()->HasActiveLeaderboard());
        return CompletedTask();
    }

private:
    const char* _kind;
    const char* _screenId;
    Manager _manager;
};

// Has the signature of ScoreEventWaitingCell::Manager, so its address can be given to both the
// cell and IsOffered. The result may be null.
const ScoreEventManager* HighScoreEvents() {
    return ServiceLocator::HighScoreEventManager.Get();
}

const ScoreEventManager* TotalScoreEvents() {
    return ServiceLocator::TotalScoreEventManager.Get();
}

class HighScoreWaitingCell final : public ScoreEventWaitingCell {
public:
    explicit HighScoreWaitingCell(NotMyTurnOverlayCellView& cell)
        : ScoreEventWaitingCell(cell, "high_score", MainScene::HighScoreEventScreenViewId, &HighScoreEvents) {}
};

class TotalScoreWaitingCell final : public ScoreEventWaitingCell {
public:
    explicit TotalScoreWaitingCell(NotMyTurnOverlayCellView& cell)
        : ScoreEventWaitingCell(cell, "total_score", MainScene::TotalScoreEventScreenViewId, &TotalScoreEvents) {}
};

/// On while an event has news, a day after the tab was last seen.
Task<> UpdateEventsBadge(TabButton& button) {
    // The list holds pointers to predicates, hence the double dereference. The search stops at the
    // first one that reports news.
    const bool hasNews = std::ranges::any_of(EventsTabNews.InOrder(), [](const auto* hasNews) { return (*hasNews)(); });
    // Set on each update, to false as well, so a badge that is lit goes out when the news is gone
    // or the tab has been opened. EventsTabContent::Display writes the timer flag that is read
    // here.
    button.BadgeContainer->SetActive(
        hasNews &&
        TabBadges::IsOlderThanADay(*GameState::Player, EventsTabContent::EventsTabBadgeTimerFlag, GameTime::Now()));
    return CompletedTask();
}

} // namespace

void InstallEventScreens(Installation& install) {
    namespace SL = ServiceLocator;
    // The predicate and the cell share the same manager lookup, so the offer and the screen it
    // opens concern the same kind of event.
    WaitingPlaysAfterMatches.Offer("HighScoreEvent", WaitingPlay::Of<HighScoreWaitingCell>([] {
                                       return ScoreEventWaitingCell::IsOffered(&HighScoreEvents);
                                   }));
    WaitingPlaysAfterMatches.Offer("TotalScoreEvent", WaitingPlay::Of<TotalScoreWaitingCell>([] {
                                       return ScoreEventWaitingCell::IsOffered(&TotalScoreEvents);
                                   }));
    install.At(Moment::Bootstrap, SL::ScoreEventPresenter, [] { SL::ScoreEventPresenter.Emplace<ScoreEventChests>(); });
    // The answer is known without waiting, so it is wrapped in a completed task. A null card means
    // that the carousel has nothing to show for score events.
    CarouselCards.Offer("ScoreEvent", {.Layout = "UI/Events/EventCarouselView", .Request = [] {
                                           const std::optional<CarouselItemType> event = ScoreEventCarouselItem();
                                           return CompletedTask(event ? CarouselCard::Item(*event) : nullptr);
                                       }});
    LobbyOpenEvents.Offer("HighScore", {.Layout = "UI/Events/EventListRow", .HasFreePlay = [] {
                                            return SL::HighScoreEventManager &&
                                                   SL::HighScoreEventManager->HasFreePlay();
                                        }});
    LobbyOpenEvents.Offer("TotalScore", {.Layout = "UI/Events/EventListRow", .HasFreePlay = [] {
                                             return SL::TotalScoreEventManager &&
                                                    SL::TotalScoreEventManager->HasFreePlay();
                                         }});
    // Feeds the list that UpdateEventsBadge reads, so a free play can light the tab's badge.
    EventsTabNews.Offer("ScoreEvents", &HasFreeEventPlay);
    LobbyTabs.Offer("Events", {.Name = "events",
                               .Emoji = "🎪",
                               .Key = "General/tab_events",
                               .Page = "UI/Events/EventsTab",
                               .Feature = KnownETs::FeatureEvents,
                               .UpdateBadge = &UpdateEventsBadge,
                               // A day after the tab was last opened, it calls again.
                               .BadgeFollowsClock = true,
                               .TryStartLesson = [] {
                                   // The checks run from left to right, so tutorial scripts are
                                   // neither looked for nor started unless events are enabled and
                                   // the feature is unlocked.
                                   return SL::Events && SL::Events->Enabled() &&
                                          Feature::IsUnlocked(KnownETs::FeatureEvents) &&
                                          Tutorial::LookForAndStartScripts(game::LobbyScreenContextEvents);
                               }});
    HomeAutoDialogs.Offer("ScoreEventRewards", {.FindDue = &FindEndedEventRewards});
    InterstitialPresentations.Offer("EventRewards",
                                    {.Templates = {KnownETs::FeatureEvents},
                                     .Present = [](const InterstitialResult&) { return ClaimEventRewards(); }});
    // It shows itself once it has a button.
    FeatureBarButtons::Offer<SimpleEventHUD>({
        .Slot = FeatureBarSlot::Event,
        .Layout = "UI/Events/SimpleEventHUD",
        .Init = [](SimpleEventHUD& hud) { hud.Init(); },
        .Refresh = [](SimpleEventHUD& hud) { hud.Render(); },
    });
}

} // namespace glimmer
