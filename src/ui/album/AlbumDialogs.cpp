/*
 * Runs the album event's dialogs: the intro with its welcome pack, the reminder with progress and
 * time left, the exchange of stars for packs, and the help. Each suppresses the main banner in
 * Show through a guard and releases it on closing. Packs given here follow one path: a command is
 * saved, the outcome is counted in the statistics, the grants from its result are celebrated, and
 * the packs handed back by the celebration are opened.
 */
#include "ui/album/AlbumDialogs.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/TimeFormat.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/album/AlbumCommands.h"
#include "commands/economy/RewardCommands.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "events/ModelEventBus.h"
#include "game/album/AlbumEventManager.h"
#include "monetization/ads/MainAdBanner.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/album/CardPackDialog.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"
#include "ui/framework/UIManager.h"

namespace glimmer {

GLIMMER_SCRIPT(AlbumEventIntroDialog);
GLIMMER_SCRIPT(AlbumEventReminderDialog);
GLIMMER_SCRIPT(CardStarsExchangePackUI);
GLIMMER_SCRIPT(AlbumEventStarsExchangeDialog);
GLIMMER_SCRIPT(AlbumTutorialDialog);

namespace {

/// The reminder's last week before the end.
constexpr double WeeklyReminderDays = 7.0;

game::Grant IntroPack() {
    game::Grant pack;
    pack.set_grant_type(game::AlbumCardPackGrant);
    pack.set_grant_amount(1);
    pack.set_grant_subject_id(KnownETs::AlbumPackBlueIntro);
    return pack;
}

} // namespace

// The intro

Task<bool> AlbumEventIntroDialog::Display(game::AlbumEventComponent albumEventComponent) {
    return Open({Layout}, std::move(albumEventComponent), false);
}

void AlbumEventIntroDialog::Show() {
    _noBanner = MainAdBanner::Suppressed();
}

void AlbumEventIntroDialog::OnGoButtonClick() {
    // The exchange sets the flag and tests its old value in one step, so a second tap cannot book
    // the welcome pack twice.
    if (!std::exchange(_isGoing, true)) {
        WrapErrors(BeginTutorialPack());
    }
}

Task<> AlbumEventIntroDialog::BeginTutorialPack() {
    // Kept by value: the dialog is gone before the pack is shown.
    const game::AlbumEventComponent event = Parameters();
    // The intro is marked as seen with its welcome pack in one batch, saved before the album is reported unlocked:
    // a crash a moment later neither shows the intro and reports it again nor loses or repeats the pack.
    std::vector<game::PlayerCommand> welcome;
    welcome.push_back(AlbumEventIntroPopupSeenCommand::Create({.AlbumEventEtid = event.event_etid()}));
    welcome.push_back(
        RewardGrantsCommand::Create({.Rewards = {IntroPack()}, .GrantContextType = GrantContextType::AlbumEventIntro}));
    const std::vector<game::PlayerCommandResult> booked = co_await EnqueueTogetherAndSave(std::move(welcome));
    Stats::Count(StatsAction::album_unlocked, StatsProp::type, event.name());
    Result() = true;
    // The base's Close is named outright because this class overrides Close to do nothing.
    BaseDialog::Close();
    _noBanner.Release();
    // The grants command was pushed last, so its result is taken from the back. A command appended
    // after it would break this lookup.
    const auto& grants = booked.back().generic_grants_command_result().grants();
    const std::vector<game::Grant> packs = co_await IAPCelebrationDialog::Celebrate({grants.begin(), grants.end()});
    co_await CardPackDialog::Display(packs, /*mayOfferGoToAlbum=*/true);
}

// The reminder

Task<bool> AlbumEventReminderDialog::Display(game::AlbumEventComponent albumEventComponent) {
    return Open({Layout}, std::move(albumEventComponent), false);
}

// Answers with a copy of the event whose reminder is due. It answers with nothing while the album
// service is absent, the feature is locked, no event is running or recently over, or the event's
// intro has not been seen. After that only the time left and the matching seen mark count.
std::optional<game::AlbumEventComponent> AlbumEventReminderDialog::ShouldAutoShow() {
    if (!ServiceLocator::AlbumEventManager || !Feature::IsUnlocked(KnownETs::FeatureAlbum)) {
        return std::nullopt;
    }
    AlbumEventManager& album = *ServiceLocator::AlbumEventManager;
    const game::AlbumEventComponent* event = album.GetActiveOrRecentlyFinishedAlbumEvent();
    if (!event) {
        return std::nullopt;
    }
    const game::AlbumEventState& state = AlbumEventManager::GetAlbumEventState(event->event_etid());
    if (!state.event_intro_popup_seen()) {
        return std::nullopt;
    }
    const TimeSpan remaining = AlbumEventManager::EndOf(*event) - GameTime::Now();
    // The time left picks which mark is tested. With 5 days left the weekly reminder is due unless
    // seen, and with 8 days none is. At zero or below only the end reminder's mark counts, so
    // having seen the weekly one does not hold it back.
    const bool isDue = remaining <= TimeSpan::Zero()
                           ? !state.end_reminder_seen()
                           : remaining.TotalDays() <= WeeklyReminderDays && !state.weekly_reminder_seen();
    return isDue ? std::optional(*event) : std::nullopt;
}

void AlbumEventReminderDialog::Show() {
    _isShown = true;
    _noBanner = MainAdBanner::Suppressed();
    CardPackIapOffers->Display();
    const game::AlbumEventComponent& event = Parameters();
    // Uses the same boundary as ShouldAutoShow: exactly zero time left already counts as ended.
    const bool isRunning = AlbumEventManager::EndOf(event) - GameTime::Now() > TimeSpan::Zero();
    ReminderStateSwitch.Set(isRunning ? Reminder::Weekly : Reminder::End);
    RefreshProgress();
    // The flag keeps a repeated Show from subscribing twice; OnDisable clears it as it
    // unsubscribes.
    if (!_isSubscribed && GameState::Player) {
        GameState::Player->Events().Subscribe<game::ConsumablePurchasedModelEvent>(
            this, &AlbumEventReminderDialog::RefreshProgress);
        _isSubscribed = true;
    }
    // Sent without waiting for it. The command names just the event, not which of the two
    // reminders was shown.
    WrapErrors(Enqueue(AlbumEventReminderSeenCommand::Create({.AlbumEventEtid = event.event_etid()})));
}

void AlbumEventReminderDialog::OnDisable() {
    // The flag is cleared even when the player is already gone, so a later OnDisable does not try
    // again.
    if (std::exchange(_isSubscribed, false) && GameState::Player) {
        GameState::Player->Events().Unsubscribe<game::ConsumablePurchasedModelEvent>(this);
    }
}

// Redraws the card counts, the star balance and the exchange badge. It runs on Show, on each
// consumable purchase while subscribed, and after the stars exchange closes. It expects the album
// service to exist.
void AlbumEventReminderDialog::RefreshProgress() {
    AlbumEventManager& album = *ServiceLocator::AlbumEventManager;
    const game::AlbumEventComponent& event = Parameters();
    const int total = static_cast<int>(album.GetAllAlbumEventCardsEtids(event).size());
    const int owned = album.GetOwnedCardsCount(event);
    // An event without cards gives an empty bar instead of a division by zero; 30 cards of 120
    // fill it to 0.25.
    CardsOwnedFill->SetProgressBarFill(total > 0 ? static_cast<float>(owned) / static_cast<float>(total) : 0);
    CardsOwnedText->SetText(FormatGrouped(owned) + "/" + FormatGrouped(total));
    CardsLeftText->SetText(
        Loc::Count("album_event_cards_remaining", total - owned, {{"amount", FormatGrouped(total - owned)}}));
    StarsOwnedText->SetText(
        FormatGrouped(AlbumEventManager::GetAlbumEventState(event.event_etid()).stars_for_exchange_amount()));
    StarsExchangeBadge->SetActive(album.CanExchangeStars(event));
}

void AlbumEventReminderDialog::Update() {
    // The event is read from the parameters, so frames before Show and after closing are skipped.
    if (!_isShown || IsClosed()) {
        return;
    }
    const TimeSpan remaining = AlbumEventManager::EndOf(Parameters()) - GameTime::Now();
    // Clamped so that an event past its end shows zero and not a negative time.
    TimeRemainingText->SetText(StringUtils::FormatTime(std::max(remaining, TimeSpan::Zero()), 2));
}

Task<> AlbumEventReminderDialog::OnStarsClicked() {
    co_await AlbumEventStarsExchangeDialog::Display();
    // Trades may have spent stars and added cards by the time the exchange closes.
    RefreshProgress();
}

void AlbumEventReminderDialog::Close() {
    Result() = true;
    Dialog::Close();
    _noBanner.Release();
}

// The stars exchange

Task<bool> AlbumEventStarsExchangeDialog::Display() {
    return Open({Layout}, {}, false);
}

void AlbumEventStarsExchangeDialog::Show() {
    _noBanner = MainAdBanner::Suppressed();
    const game::AlbumEventComponent* event =
        ServiceLocator::AlbumEventManager ? ServiceLocator::AlbumEventManager->GetActiveOrRecentlyFinishedAlbumEvent()
                                          : nullptr;
    // Without an event there is nothing to trade against, so the dialog closes itself at once, and
    // Close also releases the banner guard taken above.
    if (!event) {
        Close();
        return;
    }
    // Refresh and ClaimExchange look up the balance and book the trade by this id, so it is set
    // before the first draw.
    _currentActiveEvent = event->event_etid();
    Refresh();
}

void AlbumEventStarsExchangeDialog::Refresh() {
    const int balance = AlbumEventManager::GetAlbumEventState(_currentActiveEvent).stars_for_exchange_amount();
    const auto& offers = GameState::Player->Tuning().stars_exchange_definitions();
    // A slot without an offer stands down rather than show a button that trades nothing.
    for (int i = 0; i < CardStarsExchangePacks.Count(); ++i) {
        CardStarsExchangePacks[i]->SetActive(i < offers.size());
    }
    for (int i = 0; i < offers.size() && i < CardStarsExchangePacks.Count(); ++i) {
        CardStarsExchangePackUI& view = *CardStarsExchangePacks[i];
        for (TextLabel* cost : view.CostAmountText) {
            cost->SetText(FormatGrouped(offers[i].stars_cost()));
        }
        // A balance equal to the cost is enough: 100 stars enable an offer at 100 but not one at
        // 150.
        view.ExchangeButton->SetInteractable(balance >= offers[i].stars_cost());
        // The icon comes from the offer's first grant; an offer without grants leaves the icon
        // unchanged.
        if (!offers[i].grants().empty()) {
            UIManager::SetIcon(*view.PackIcon, offers[i].grants(0).grant_subject_id());
        }
    }
    StarsAmountText->SetText(FormatGrouped(balance));
}

void AlbumEventStarsExchangeDialog::OnCardPackPurchaseClick(int index) {
    // The buttons are fixed at indexes 0 to 2 while the number of offers comes from tuning, so an
    // index without an offer is ignored.
    if (_purchaseInProcess || index < 0 || index >= GameState::Player->Tuning().stars_exchange_definitions_size()) {
        return;
    }
    // Set before the task starts, so that a second tap finds the trade already under way.
    _purchaseInProcess = true;
    WrapErrors(ClaimExchange(index));
}

// Pays for one offer and opens what it gives. The busy flag is held through the celebration and
// the opening of the packs, so the next trade can start only after both are over.
Task<> AlbumEventStarsExchangeDialog::ClaimExchange(int index) {
    // Released on every way out, an error too, so that the offers never stay locked.
    const ScopeGuard busy([this] { _purchaseInProcess = false; });
    const game::CardStarsExchangeDefinition offer = GameState::Player->Tuning().stars_exchange_definitions(index);
    // Saved as it is paid, before the trade is reported: a crash a moment later neither gives the stars back and loses
    // the pack nor has the trade reported twice.
    const game::PlayerCommandResult claimed = co_await EnqueueAndSave(AlbumEventStarsExchangePackClaim::Create(
        {.AlbumEventEtid = _currentActiveEvent, .CardStarsExchangeDefinition = offer}));
    // Checked before anything is counted or any grants are read, because a refused claim traded
    // nothing.
    if (AlbumEventStarsExchangePackClaim::WasRefused(claimed)) {
        // The stars went elsewhere since the offers were drawn: nothing was traded, and the player is told so.
        Refresh();
        co_await AlertDialog::Display(Loc::alize("album_exchange_short_title"),
                                      Loc::alize("album_exchange_short_body"));
        co_return;
    }
    // Reported counting from one: the first offer, index 0, is counted as "1".
    Stats::Count(StatsAction::album_trade_repeated_cards, StatsProp::type, std::to_string(index + 1));
    const auto& grants = claimed.generic_grants_command_result().grants();
    const std::vector<game::Grant> packs = co_await IAPCelebrationDialog::Celebrate({grants.begin(), grants.end()});
    // The trade's packs close back to the trade: only the welcome pack leads on to the album.
    co_await CardPackDialog::Display(packs);
    // Brings the balance and the enabled offers up to date after the stars were spent.
    Refresh();
}

void AlbumEventStarsExchangeDialog::Close() {
    Result() = true;
    Dialog::Close();
    _noBanner.Release();
}

// The help

Task<bool> AlbumTutorialDialog::Display() {
    return Open({Layout}, {}, false);
}

void AlbumTutorialDialog::Show() {
    _wasBannerSuppressed = MainAdBanner::Suppressed();
}

void AlbumTutorialDialog::Close() {
    Result() = true;
    Dialog::Close();
    _wasBannerSuppressed.Release();
}

} // namespace glimmer
