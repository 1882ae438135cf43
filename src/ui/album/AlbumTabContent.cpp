/*
 * Draws the album's lobby tab, with an overlay for the cards of one page. The tab remembers only
 * the event's id and looks the component up again through the player whenever it draws. Display
 * picks the event and draws everything; later the timer ticks in Update, and closing dialogs or
 * the PackShown signal lead to RefreshAfterPackOpen. A tile's tap goes through the tab to the
 * overlay, which reports the page's new cards as seen and then has the tab redraw its tiles. With
 * no event left to show, the tab sends the player home and hides its button.
 */
#include "ui/album/AlbumTabContent.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "commands/album/AlbumCommands.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/animation/Tween.h"
#include "engine/core/Clock.h"
#include "engine/core/Waits.h"
#include "engine/ui/StateSwitch.h"
#include "game/album/AlbumEventManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/album/AlbumDialogs.h"
#include "ui/album/CardPackDialog.h"
#include "ui/framework/UIManager.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/prizewheel/AlbumWheelDialog.h"

namespace glimmer {

GLIMMER_SCRIPT(AlbumRewardItem);
GLIMMER_SCRIPT(AlbumSubcategoryCardUI);
GLIMMER_SCRIPT(AlbumSubcategoryCardsOverlay);
GLIMMER_SCRIPT(AlbumTabContent);
GLIMMER_SCRIPT(AlbumEventShopCardUI);

namespace {

// The real time that must pass between two redraws of the countdown.
constexpr double TickSeconds = 0.5;
// The main row stops at this many rewards, while the tooltip shows as many as it has slots for.
constexpr int MainRewardSlots = 3;

// A whole of zero gives 0, so an empty page or event draws an empty bar; 3 of 12 gives 0.25.
float Fraction(int part, int whole) {
    return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0;
}

// Null when the id is unknown or its template is not an album event, so callers test the result
// first.
const game::AlbumEventComponent* FindEvent(int etid) {
    const game::EntityTemplate* event = GameState::Player->GetEntityTemplateById(etid);
    return event && event->components().has_album_event() ? &event->components().album_event() : nullptr;
}

std::vector<int> CardsOf(const game::AlbumEventSubcategory& page) {
    return {page.card_etids().begin(), page.card_etids().end()};
}

} // namespace

// A page tile

void AlbumSubcategoryCardUI::Display(const game::AlbumEventComponent& albumEventComponent, int albumSubcategoryIndex) {
    AlbumEventManager& album = *ServiceLocator::AlbumEventManager;
    // The tile keeps the id and the index, not the component, and OnClick looks the event up
    // again.
    _albumEventEtid = albumEventComponent.event_etid();
    _albumSubcategoryIndex = albumSubcategoryIndex;
    const game::AlbumEventSubcategory& page = albumEventComponent.album_subcategories(albumSubcategoryIndex);
    const std::vector<int> cards = CardsOf(page);
    const int owned = album.GetNumOwnedCards(albumEventComponent, cards);
    const int count = static_cast<int>(cards.size());
    const int fresh = album.GetNumOfNewCards(albumEventComponent, cards);

    UIManager::SetImage(*IconContainer, page.display_asset());
    // A page stays greyed until its first card is owned.
    IconContainer->Set("greyed", owned == 0);
    SubcategoryName->SetText(page.name());
    ProgressAmountText->SetText(FormatGrouped(owned) + "/" + FormatGrouped(count));
    ProgressAmountFill->SetProgressBarFill(Fraction(owned, count));
    BadgeNew->SetActive(fresh > 0);
    BadgeNewText->SetText(FormatGrouped(fresh));
    // New cards hold back the completed badge. A full page of 9 with 2 new cards shows the new
    // badge with "2", and the completed one appears once those are no longer new. The progress bar
    // goes as soon as the page is full.
    BadgeCompleted->SetActive(fresh == 0 && owned == count);
    ProgressBarContainer->SetActive(owned != count);
}

void AlbumSubcategoryCardUI::OnClick() {
    // A tile that has no tab to open its page in ignores the tap.
    if (!_albumTabContent) {
        return;
    }
    if (const game::AlbumEventComponent* event = FindEvent(_albumEventEtid)) {
        _albumTabContent->ShowAlbumSubcategoryCards(*event, _albumSubcategoryIndex);
    }
}

// The page overlay

const game::AlbumEventComponent* AlbumSubcategoryCardsOverlay::Event() const {
    return FindEvent(_albumEventEtid);
}

void AlbumSubcategoryCardsOverlay::Show(const game::AlbumEventComponent& albumEventComponent,
                                        int albumSubcategoryIndex) {
    // The navigation buttons call Show again for each page, so it sets every view anew. The index
    // is used as it comes and must lie within the event's pages.
    _albumEventEtid = albumEventComponent.event_etid();
    _albumSubcategoryIndex = albumSubcategoryIndex;
    const game::AlbumEventSubcategory& page = albumEventComponent.album_subcategories(albumSubcategoryIndex);
    AlbumTitleText->SetText(page.name());
    // Both containers are put back first, since the page shown before may have been complete.
    ProgressContainer->SetActive(true);
    CompletedContainer->SetActive(false);

    for (int k = 0; k < Cards.Count(); ++k) {
        AlbumCardUI& card = *Cards[k];
        const bool hasCard = k < page.card_etids_size();
        // Views beyond the page's cards are switched off, or a longer page shown earlier would
        // leave its cards behind.
        card.SetActive(hasCard);
        if (hasCard) {
            card.DisplayInAlbum(albumEventComponent, page.card_etids(k));
        }
    }

    const std::vector<int> cards = CardsOf(page);
    const int owned = ServiceLocator::AlbumEventManager->GetNumOwnedCards(albumEventComponent, cards);
    const int count = static_cast<int>(cards.size());
    ProgressAmountText->SetText(FormatGrouped(owned) + "/" + FormatGrouped(count));
    const float fill = Fraction(owned, count);
    ProgressAmountFill->SetProgressBarFill(fill);
    // Equal counts divide to exactly 1, so the comparison holds for a full page. A page without
    // cards has a fill of 0 and is not shown as completed here.
    if (fill == 1) {
        ProgressContainer->SetActive(false);
        CompletedContainer->SetActive(true);
    }
    UpdateNavigation();

    // The cards are made transparent before the overlay is switched on, so they fade in instead of
    // flashing up at full strength first.
    CardsContainers->SetAlpha(0);
    SetActive(true);
    Tweens::Fade(*CardsContainers, 1, FadeSeconds);
    // Started after the cards are drawn: their new badges have been read by then and stay visible
    // for this viewing.
    WrapErrors(MarkSeen(_albumEventEtid, page));
}

// The page is taken by value, because the task goes on after Show has returned and must not depend
// on the caller's reference.
Task<> AlbumSubcategoryCardsOverlay::MarkSeen(int albumEventEtid, game::AlbumEventSubcategory page) {
    co_await Enqueue(AlbumCardsNewCardsSeenCommand::Create(
        {.AlbumEventEtid = albumEventEtid, .AlbumEventSubcategory = std::move(page)}));
    // The tiles count new cards, so they are redrawn only after the command has finished, and only
    // if there is a tab to redraw.
    if (_albumTabContent) {
        _albumTabContent->RefreshSubcategories();
    }
}

void AlbumSubcategoryCardsOverlay::UpdateNavigation() {
    const game::AlbumEventComponent* event = Event();
    const int pages = event ? event->album_subcategories_size() : 0;
    NextButton->SetActive(true);
    BackButton->SetActive(true);
    if (_albumSubcategoryIndex == pages - 1) {
        NextButton->SetActive(false);
    } else if (_albumSubcategoryIndex == 0) {
        BackButton->SetActive(false);
    }
    // The index counts from zero and the label from one: index 2 of 8 pages reads "3/8".
    NavigationText->SetText(FormatGrouped(_albumSubcategoryIndex + 1) + "/" + FormatGrouped(pages));
}

void AlbumSubcategoryCardsOverlay::OnNextClicked() {
    if (const game::AlbumEventComponent* event = Event()) {
        // Clamped to the last page, so a tap there shows that page again and does not run past the
        // end.
        _albumSubcategoryIndex = std::min(_albumSubcategoryIndex + 1, event->album_subcategories_size() - 1);
        UpdateNavigation();
        Show(*event, _albumSubcategoryIndex);
    }
}

void AlbumSubcategoryCardsOverlay::OnBackClicked() {
    if (const game::AlbumEventComponent* event = Event()) {
        // Clamped to the first page, so the index cannot turn negative before Show uses it.
        _albumSubcategoryIndex = std::max(_albumSubcategoryIndex - 1, 0);
        UpdateNavigation();
        Show(*event, _albumSubcategoryIndex);
    }
}

// The tab

bool AlbumTabContent::ShouldShowTab() {
    return EventToShow() != nullptr;
}

// Picks the event the tab stands for. A running event wins; otherwise a recently finished one is
// taken if its intro was seen and its stars still buy a pack. Null means that the tab has nothing
// to show, which includes a locked feature and an absent service.
const game::AlbumEventComponent* AlbumTabContent::EventToShow() {
    if (!ServiceLocator::AlbumEventManager || !Feature::IsUnlocked(KnownETs::FeatureAlbum)) {
        return nullptr;
    }
    AlbumEventManager& album = *ServiceLocator::AlbumEventManager;
    if (const game::AlbumEventComponent* active = album.GetActiveAlbumEvent()) {
        return active;
    }
    // Stars that still buy a pack stay tradeable for the week in which a finished event takes trades.
    const game::AlbumEventComponent* finished = album.GetRecentlyFinishedAlbumEvent();
    if (finished && AlbumEventManager::GetAlbumEventState(finished->event_etid()).event_intro_popup_seen() &&
        album.CanExchangeStars(*finished)) {
        return finished;
    }
    return nullptr;
}

void AlbumTabContent::Init(TabButton& button) {
    BaseHomeTabContent::Init(button);
    for (AlbumSubcategoryCardUI* tile : AlbumSubcatgoryCards) {
        // Each tile gets the tab so that its tap can open a page there; the overlay gets it below
        // to ask for the tiles to be redrawn.
        tile->Init(*this);
    }
    AlbumSubcategoryCardsOverlay->Init(*this);
    if (Button) {
        Button->SetActive(ShouldShowTab());
    }
}

// Null before Display has chosen an event, after it found none, or when the id no longer resolves.
const game::AlbumEventComponent* AlbumTabContent::Event() const {
    return _currentlyActiveAlbumEvent ? FindEvent(*_currentlyActiveAlbumEvent) : nullptr;
}

void AlbumTabContent::Display() {
    BaseHomeTabContent::Display();
    const game::AlbumEventComponent* event = EventToShow();
    if (!event) {
        // Cleared before leaving, so that later timer ticks find no event and return without
        // expiring the tab again.
        _currentlyActiveAlbumEvent.reset();
        OnAlbumEventExpire();
        return;
    }
    // The drawing methods below find their event through this id, so it has to be stored before
    // they run.
    _currentlyActiveAlbumEvent = event->event_etid();
    DisplayRewards();
    DisplaySubcategoryCards();
    RefreshAlbumCompletion();
    RefreshStarsExchange();
    RefreshTimer();
    // A page left open earlier is put away, so the tab opens on its tiles.
    AlbumSubcategoryCardsOverlay->Hide();
    StartTutorialScripts();

    // Nothing else opens the intro: the first visit while the event runs does.
    const bool isRunning = ServiceLocator::AlbumEventManager->GetActiveAlbumEvent() == event;
    // The exchange stands last so that the flag is set only when the intro really opens. A second
    // Display while it is open then starts no other.
    if (isRunning && !AlbumEventManager::GetAlbumEventState(event->event_etid()).event_intro_popup_seen() &&
        !std::exchange(_isShowingIntro, true)) {
        WrapErrors(ShowIntro(*event));
    }
}

Task<> AlbumTabContent::ShowIntro(game::AlbumEventComponent event) {
    // Runs on an error too, so a later visit can open the intro if it is still unseen.
    const ScopeGuard done([this] { _isShowingIntro = false; });
    // Its first pack is drawn on the tab as the pack's dialog closes.
    co_await AlbumEventIntroDialog::Display(std::move(event));
}

void AlbumTabContent::Subscribe() {
    BaseHomeTabContent::Subscribe();
    if (ServiceLocator::AlbumEventManager) {
        // The intro's welcome pack reaches the tab through this signal, as ShowIntro redraws
        // nothing itself.
        ServiceLocator::AlbumEventManager->PackShown.Subscribe(this, &AlbumTabContent::RefreshAfterPackOpen);
    }
}

void AlbumTabContent::Unsubscribe() {
    if (ServiceLocator::AlbumEventManager) {
        ServiceLocator::AlbumEventManager->PackShown.Unsubscribe(this);
    }
}

void AlbumTabContent::StartTutorialScripts() {
    Tutorial::LookForAndStartScripts(game::AlbumEventContext);
}

// Leads the player to the home tab and hides the album's button. Without an active lobby view it
// does nothing.
void AlbumTabContent::OnAlbumEventExpire() {
    if (const Ref<LobbyScreenView> lobby = LobbyScreenView::Active()) {
        lobby->OnHomeButtonClicked();
        if (TabButton* const album = lobby->Tab("album")) {
            album->SetActive(false);
        }
    }
}

void AlbumTabContent::DisplayRewards() {
    const game::AlbumEventComponent* event = Event();
    if (!event) {
        return;
    }
    const auto& rewards = event->album_completion_rewards();
    // A slot with no reward to show stands down, so that neither row nor the tooltip keeps a blank in its width.
    for (int i = 0; i < AlbumRewardsMain.Count(); ++i) {
        // With 5 rewards and enough slots, the main row shows 3 of them and the tooltip all 5.
        AlbumRewardsMain[i]->SetActive(i < MainRewardSlots && i < rewards.size());
    }
    for (int i = 0; i < AlbumRewardsTooltip.Count(); ++i) {
        AlbumRewardsTooltip[i]->SetActive(i < rewards.size());
    }
    for (int i = 0; i < MainRewardSlots && i < AlbumRewardsMain.Count() && i < rewards.size(); ++i) {
        AlbumRewardItem& slot = *AlbumRewardsMain[i];
        const game::Grant& reward = rewards[i];
        // The main row takes an override icon wherever a reward has one, and names a tile style
        // instead of giving its amount.
        if (reward.has_override_icon()) {
            UIManager::SetImage(*slot.IconContainer, reward.override_icon());
        } else {
            UIManager::SetIcon(*slot.IconContainer, reward.grant_subject_id());
        }
        slot.Amount->SetText(reward.grant_type() == game::TileStyleGrant ? Loc::alize("album_special_tile")
                                                                         : FormatTimes(reward.grant_amount()));
    }
    for (int i = 0; i < AlbumRewardsTooltip.Count() && i < rewards.size(); ++i) {
        AlbumRewardItem& slot = *AlbumRewardsTooltip[i];
        const game::Grant& reward = rewards[i];
        // Unlike the main row, the tooltip uses the override image for tile styles only, and it
        // writes the amount for every reward.
        if (reward.grant_type() == game::TileStyleGrant) {
            UIManager::SetImage(*slot.IconContainer, reward.override_icon());
        } else {
            UIManager::SetIcon(*slot.IconContainer, reward.grant_subject_id());
        }
        slot.Amount->SetText(FormatTimes(reward.grant_amount()));
    }
}

void AlbumTabContent::DisplaySubcategoryCards() {
    const game::AlbumEventComponent* event = Event();
    for (int i = 0; i < AlbumSubcatgoryCards.Count(); ++i) {
        AlbumSubcategoryCardUI& tile = *AlbumSubcatgoryCards[i];
        // Without an event this is false for every tile, so the whole grid is switched off.
        const bool hasPage = event && i < event->album_subcategories_size();
        tile.SetActive(hasPage);
        if (hasPage) {
            tile.Display(*event, i);
        }
    }
}

void AlbumTabContent::RefreshAlbumCompletion() {
    const game::AlbumEventComponent* event = Event();
    if (!event) {
        return;
    }
    AlbumEventManager& album = *ServiceLocator::AlbumEventManager;
    const int total = static_cast<int>(album.GetAllAlbumEventCardsEtids(*event).size());
    const int owned = album.GetOwnedCardsCount(*event);
    AlbumCompletionProgressFill->SetProgressBarFill(Fraction(owned, total));
    AlbumCompletionProgressText->SetText(FormatGrouped(owned) + "/" + FormatGrouped(total));
    CompletionStateSwitch.Set(owned < total ? Completion::InProgress : Completion::Completed);
}

void AlbumTabContent::RefreshStarsExchange() {
    const game::AlbumEventComponent* event = Event();
    if (!event) {
        return;
    }
    AlbumExchangeStarsCountText->SetText(
        FormatGrouped(AlbumEventManager::GetAlbumEventState(event->event_etid()).stars_for_exchange_amount()));
    // Lit by the same CanExchangeStars test that keeps a finished event on the tab.
    AlbumExchangeStarsWarning->SetActive(ServiceLocator::AlbumEventManager->CanExchangeStars(*event));
}

void AlbumTabContent::ShowAlbumSubcategoryCards(const game::AlbumEventComponent& albumEventComponent,
                                                int albumSubcategoryIndex) {
    AlbumSubcategoryCardsOverlay->Show(albumEventComponent, albumSubcategoryIndex);
}

// Seeing cards changes the tiles' new badges but not the number owned, so the totals are left
// alone.
void AlbumTabContent::RefreshSubcategories() {
    DisplaySubcategoryCards();
}

void AlbumTabContent::RefreshAfterPackOpen() {
    // A pack can be shown while the tab is hidden. The work is skipped then, since Display draws
    // everything again when the tab opens.
    if (!ActiveSelf()) {
        return;
    }
    DisplaySubcategoryCards();
    RefreshAlbumCompletion();
    RefreshStarsExchange();
    RefreshTimer();
}

void AlbumTabContent::Update() {
    // This clock only paces the redraw; the time left itself is worked out from GameTime.
    if (Clock::Realtime() - _lastTick <= TickSeconds) {
        return;
    }
    _lastTick = Clock::Realtime();
    RefreshTimer();
}

// Writes the time left and also notices the event's end, so a tab left open expires without a new
// Display.
void AlbumTabContent::RefreshTimer() {
    const game::AlbumEventComponent* event = Event();
    if (!event) {
        return;
    }
    const TimeSpan remaining = AlbumEventManager::EndOf(*event) - GameTime::Now();
    const bool isRunning = remaining > TimeSpan::Zero();
    // Free packs are offered only while the event runs, even if the tab stays on for its stars.
    FreePacksButton->SetActive(isRunning);
    if (!isRunning) {
        // An ended event stays only while its stars still buy a pack.
        if (EventToShow() == nullptr || ServiceLocator::AlbumEventManager->GetActiveAlbumEvent()) {
            OnAlbumEventExpire();
        } else {
            EventExpireTimeText->SetText(Loc::alize("album_tab_ended"));
        }
        return;
    }
    std::string left = StringUtils::FormatTime(remaining, 2);
    // An empty text from the formatter is shown as "0s", so the sentence is not left with a gap.
    EventExpireTimeText->SetText(Loc::alize("album_tab_time_left", {{"time", left.empty() ? "0s" : left}}));
}

Task<> AlbumTabContent::OnHelpClicked() {
    co_await AlbumTutorialDialog::Display();
    StartTutorialScripts();
}

Task<> AlbumTabContent::OnStarsClicked() {
    co_await AlbumEventStarsExchangeDialog::Display();
    // A trade changes the stars and perhaps the cards. For a finished event it can also use up the
    // last reason to show the tab, which the timer's refresh in this call then notices.
    RefreshAfterPackOpen();
}

Task<> AlbumTabContent::OnGetFreePacksClick() {
    co_await AlbumCardPackPrizeWheel::DisplayAlbumCardPackPrizeWheel();
    RefreshAfterPackOpen();
}

void AlbumEventShopCardUI::OnGetFreePacksClick() {
    // Started without waiting: unlike the tab's own button, this card has nothing to redraw once
    // the wheel closes.
    WrapErrors(AlbumCardPackPrizeWheel::DisplayAlbumCardPackPrizeWheel());
}

} // namespace glimmer
