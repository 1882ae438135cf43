/*
 * Leads the player through a chest in up to three steps: the rewards, the tile parts and the tiles
 * on offer. DisplayCollectionReward is the coroutine that runs them in order, and each step waits
 * for a promise that the tap handlers complete. Everything that belongs to one display is in an
 * Opening, to which the coroutines hold their own pointer; if that is no longer _opening after a
 * wait, the display has been replaced. Abandon does the replacing for a new display, for Hide and
 * for destruction, and completes all three promises so that no step is left waiting.
 */
#include "ui/matchend/TurnProgressChestOverlay.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/localization/Loc.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "content/ET.h"
#include "content/KnownETs.h"
#include "engine/core/Waits.h"
#include "game/TurnProgressChestManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "ui/framework/UIManager.h"
#include "ui/matchend/ChestRewardOffers.h"
#include "ui/widgets/resources/ResourceExplained.h"

namespace glimmer {
namespace {

constexpr auto OpenClip = "Open";
constexpr auto OpenCardsClip = "OpenCards";
constexpr float HeaderDelaySeconds = 0.5f;
constexpr float HeaderFadeSeconds = 1.25f;
constexpr float PanelFadeSeconds = 0.25f;
constexpr float PartsFillSeconds = 0.75f;

// Tile parts are left out because RenderTileParts draws them as cards. Counter grants are left out
// too, and appear nowhere in this overlay.
bool HasRewardLine(const game::Grant& grant) {
    return grant.grant_type() != game::TilePartGrant && grant.grant_type() != game::CounterGrant;
}

/// "Ticket: Your way into an event game." under the reward lines when a ticket is among them: of all that a chest
/// holds, only a ticket's name says nothing of what it is for.
std::string RewardNote(std::span<const game::Grant> lines) {
    const bool anyTicket = std::ranges::any_of(lines, [](const game::Grant& grant) {
        return (grant.grant_type() == game::ResourceGrant || grant.grant_type() == game::RandomResourceGrant ||
                grant.grant_type() == game::ExpiringResourceGrant) &&
               grant.grant_subject_id() == KnownETs::ResourceEventTicket;
    });
    return anyTicket ? ResourceExplained(ET::Require(KnownETs::ResourceEventTicket)) : std::string();
}

/// One grant for each tile, in the order in which the tiles first appear.
std::vector<game::Grant> MergeTileParts(const std::vector<game::Grant>& grants) {
    std::vector<game::Grant> merged;
    for (const game::Grant& grant : grants) {
        if (grant.grant_type() != game::TilePartGrant) {
            continue;
        }
        // The first grant of a tile is copied and later ones add to its amount: tile 7 twice, tile
        // 9 once and tile 7 three times give 7 with 5 and 9 with 1.
        const auto same = std::ranges::find(merged, grant.grant_subject_id(), &game::Grant::grant_subject_id);
        if (same == merged.end()) {
            merged.push_back(grant);
        } else {
            same->set_grant_amount(same->grant_amount() + grant.grant_amount());
        }
    }
    return merged;
}

/// The feature that draws the chest's tiles, if any.
const ChestTileShowing* TileShowing() {
    const std::vector<const ChestTileShowing*> offered = ChestTileShowings.InOrder();
    // The first in order wins. Callers take null to mean that neither tile cards nor tile offers
    // are shown.
    return offered.empty() ? nullptr : offered.front();
}

/// The styles that the tile panel offers. The rainbow tile is kept for last, and shown only when no other is left.
std::vector<int> ShownTileOffers(const TileSetCurrencyUse& use) {
    std::vector<int> offers = use.UnownedTiles;
    // When all tiles are owned, the list is passed on whole, the rainbow tile included. The size
    // test keeps that tile when it is the single entry.
    if (!use.OwnsAllTiles && offers.size() > 1) {
        std::erase(offers, KnownETs::RainbowTile);
    }
    return offers;
}

int CheapestUnlockCost(const std::vector<int>& tiles) {
    // Below zero means that no cost has been seen yet. Costs of 30, 20 and 50 take this to 30, 20
    // and 20; an empty list returns -1.
    int cheapest = -1;
    for (const int tile : tiles) {
        const int cost = ET::Require(tile).components().tile_style().unlock_cost();
        cheapest = cheapest < 0 ? cost : std::min(cheapest, cost);
    }
    return cheapest;
}

} // namespace

GLIMMER_SCRIPT(TurnProgressChestOverlay);

Task<> TurnProgressChestOverlay::DisplayTurnProgress() {
    // The rewards are copied out of the record into a vector, so the display does not depend on
    // the record while it waits for the player.
    const auto& state = GameState::Player->Record().turn_progress_chest_state();
    return DisplayCollectionReward(TurnProgressChestManager::CurrentChest(state).chest_type(),
                                   {state.current_rewards().begin(), state.current_rewards().end()},
                                   /*isSystemDialog=*/false);
}

Task<> TurnProgressChestOverlay::DisplayCollectionReward(std::string chestType, std::vector<game::Grant> grants,
                                                         bool isSystemDialog) {
    const auto opening = std::make_shared<Opening>();
    opening->Grants = std::move(grants);
    opening->IsCosmeticsVariant = GameState::Player->GetExperimentVariant(ExperimentNames::CosmeticMetaV2) > 0;
    // Any running display is ended before the new opening is put in place; the other way round,
    // Abandon would throw the new one away. The render calls below read _opening, so they have to
    // follow the assignment.
    Abandon();
    _opening = opening;
    Reset(chestType);
    RenderRewards();
    RenderTileParts();

    ChestAnimator->Play("Intro");
    // Neither of these is awaited: the sound and the automatic opening run on their own timers
    // while this task waits for the player.
    WrapErrors(PlayChestAppear(opening));
    WrapErrors(AutoOpen(opening));
    co_await opening->RewardsSeen.GetTask();
    // RewardsSeen is also completed by Abandon, so each step first checks that this display is
    // still the current one.
    if (opening == _opening && !opening->TilePartGrants.empty()) {
        co_await ShowTileParts(opening, isSystemDialog);
    }
    if (opening == _opening) {
        co_await ShowTileContainer(opening);
    }
    // A display that was replaced must not hide the overlay, which by now shows its successor.
    if (opening == _opening) {
        Hide();
    }
}

void TurnProgressChestOverlay::Hide() {
    SetActive(false);
    Abandon();
}

void TurnProgressChestOverlay::Abandon() {
    // The replacement is made before the promises are completed, so whoever they wake finds its
    // opening out of date. A blank Opening is put in rather than null, because the tap handlers
    // use _opening without testing it.
    const OpeningPtr opening = std::exchange(_opening, std::make_shared<Opening>());
    opening->RewardsSeen.TrySetResult();
    opening->TilePartsSeen.TrySetResult();
    opening->TilesSeen.TrySetResult();
}

void TurnProgressChestOverlay::Reset(const std::string& chestType) {
    SetActive(true);
    EventHeader->SetActive(true);
    ChestContainer->SetActive(true);
    // ShowTileContainer leaves the chest transparent, inactive and not interactable, and the event
    // header hidden. All of that has to be undone before the next chest.
    ChestContainer->SetAlpha(1);
    ChestContainer->SetInteractable(true);
    OpenButton->SetActive(true);
    ChestContinueButton->SetActive(false);
    TapToContinueButton->SetActive(false);
    TilePartLayoutContainer->SetActive(false);
    TileContainer->SetActive(false);
    HeaderLabel->SetText("");
    ChestSwitch->SetState(chestType);
}

void TurnProgressChestOverlay::RenderRewards() {
    std::vector<game::Grant> lines;
    std::ranges::copy_if(_opening->Grants, std::back_inserter(lines), HasRewardLine);
    // Grants beyond the last slot are not shown, and so their card packs are not opened here either.
    lines.resize(std::min(lines.size(), RewardItems.size()));
    // From here on, lines holds just what fits the slots. The note is made from it as well, so a
    // ticket that has no slot gets no explanation.
    ChestOpenedRewardItem::PopulateItemsFromGrants(RewardItems, lines, /*includeAmtX=*/false);
    RewardNoteLabel->SetText(_opening->IsCosmeticsVariant ? std::string() : RewardNote(lines));
    // OnTapToOpen decides by this whether there are rewards to look at before the cards.
    _opening->AnyStandardRewards = !lines.empty();
    _opening->Lines = std::move(lines);
}

void TurnProgressChestOverlay::RenderTileParts() {
    const ChestTileShowing* const showing = TileShowing();
    std::vector<game::Grant>& parts = _opening->TilePartGrants;
    // Parts are merged before they are cut to the number of views, so several grants for one tile
    // take up one view.
    parts = showing ? MergeTileParts(_opening->Grants) : std::vector<game::Grant>();
    parts.resize(std::min(parts.size(), TilePartViews.size()));
    for (std::size_t index = 0; index < TilePartViews.size(); ++index) {
        GameObject& view = *TilePartViews[index];
        view.SetActive(index < parts.size());
        // This asks for the view's own flag, since Reset has just hidden the layout container. An
        // active view also means that showing is not null: without it, parts is empty.
        if (view.ActiveSelf()) {
            view.Set("amount", FormatTimes(parts[index].grant_amount()));
            showing->RenderParts(view, parts[index]);
        }
    }
}

Task<> TurnProgressChestOverlay::PlayChestAppear(OpeningPtr opening) {
    co_await Delay(600ms);
    if (opening == _opening) {
        ServiceLocator::Sound->PlayClip("ChestAppear");
    }
}

Task<> TurnProgressChestOverlay::AutoOpen(OpeningPtr opening) {
    // A negative setting, which is the default, never opens the chest by itself; 0 opens it after
    // a delay of zero. If the player was quicker, OnTapToOpen returns at once.
    if (const float seconds = Setting("autoOpenAfterSeconds", -1.f); seconds >= 0) {
        co_await DelaySeconds(seconds);
        if (opening == _opening) {
            OnTapToOpen();
        }
    }
}

void TurnProgressChestOverlay::OnTapToOpen() {
    const OpeningPtr opening = _opening;
    // Testing and setting in one step lets the first caller through, be it the tap or AutoOpen,
    // and turns later ones away.
    if (std::exchange(opening->Opened, true)) {
        return;
    }
    OpenButton->SetActive(false);
    if (opening->AnyStandardRewards) {
        ChestAnimator->Play(OpenClip);
    } else {
        // No reward lines to dismiss: the chest goes straight to its cards.
        OpenCards(*opening);
        // This lets the display go on without a collect or continue tap. With reward lines, the
        // promise stays open until one of those handlers completes it.
        opening->RewardsSeen.TrySetResult();
    }
    WrapErrors(OnOpened(opening));
}

Task<> TurnProgressChestOverlay::OnOpened(OpeningPtr opening) {
    ServiceLocator::Sound->PlayClip("ChestOpen");
    // This variant ends before AnnounceTileCurrency, so TileCurrencyUse stays empty and
    // ShowTileContainer later returns without showing the tile panel. The button to continue
    // appears at once, but only if there are lines to dismiss.
    if (opening->IsCosmeticsVariant) {
        HeaderLabel->SetAlpha(0);
        TapToContinueButton->SetActive(opening->AnyStandardRewards);
        co_return;
    }
    AnnounceTileCurrency();
    // The collect button follows one second after the time the opening clip takes: a clip of 1.5
    // seconds gives 2.5 seconds.
    co_await Delay(Seconds(ChestAnimator->Length(OpenClip)) + 1s);
    if (opening == _opening) {
        ChestContinueButton->SetActive(true);
    }
}

void TurnProgressChestOverlay::AnnounceTileCurrency() {
    // All grants are searched, not just the lines shown. The first currency other than coins that
    // belongs to a tile set is announced and kept for ShowTileContainer; any further one is
    // ignored.
    for (const game::Grant& grant : _opening->Grants) {
        const int currency = grant.grant_subject_id();
        if (grant.grant_type() != game::ResourceGrant || currency == KnownETs::Coins) {
            continue;
        }
        if (const auto use = ServiceLocator::CollectionLevelManager->IsTileSetCurrency(*GameState::Player, currency)) {
            _opening->TileCurrency = currency;
            _opening->TileCurrencyUse = *use;
            HeaderLabel->SetText(Loc::alize(
                "tile_credits_got", {{"credits", Loc::NameInSentence(ET::Require(currency), grant.grant_amount())},
                                     {"tiles", Loc::alize(use->TileSet->components().tile_set().name())}}));
            // The label is made transparent first, as the fade starts only after its delay. It is
            // fully visible after 0.5 + 1.25 = 1.75 seconds.
            HeaderLabel->SetAlpha(0);
            Tweens::Fade(HeaderLabel, 1, HeaderFadeSeconds).SetDelay(HeaderDelaySeconds);
            return;
        }
    }
}

Task<> TurnProgressChestOverlay::OnTapToContinueTileParts() {
    TapToContinueButton->SetActive(false);
    // The openings below may take a while, and _opening can be replaced in that time, so this
    // handler keeps the display that it was tapped for.
    const OpeningPtr opening = _opening;
    for (const ChestRewardOpening* opens : ChestRewardOpenings.InOrder()) {
        // Every opening is given the same lines. One that returns true has shown something of its
        // own, and the reward items are then hidden.
        if (co_await opens->Open(opening->Lines)) {
            for (ChestOpenedRewardItem* item : RewardItems) {
                item->SetActive(false);
            }
        }
    }
    // The promise is already complete if the display was abandoned during the openings. The cards
    // and their sound are then left out, so that they do not disturb a newer chest.
    if (!opening->RewardsSeen.IsCompleted()) {
        opening->RewardsSeen.TrySetResult();
        OpenCards(*opening);
        ServiceLocator::Sound->PlayClip("ChestOpen");
    }
}

void TurnProgressChestOverlay::OpenCards(Opening& opening) {
    ChestAnimator->Play(OpenCardsClip);
    // ShowTileParts reads this to tell whether the clip has brought the cards in or it has to fade
    // them in itself.
    opening.CardsOpened = true;
}

void TurnProgressChestOverlay::OnCollectClicked() {
    ChestContinueButton->SetActive(false);
    // Completing a promise may let the display run on and replace _opening, so both calls go
    // through this one pointer.
    const OpeningPtr opening = _opening;
    // The collect button serves two steps. Tapped at the rewards, it completes the wait for the
    // tile parts as well, so the cards play through and the player is not asked to collect again.
    // Tapped at the cards, it finds RewardsSeen already complete.
    opening->TilePartsSeen.TrySetResult();
    opening->RewardsSeen.TrySetResult();
}

Task<> TurnProgressChestOverlay::ShowTileParts(OpeningPtr opening, bool isSystemDialog) {
    TapToContinueButton->SetActive(false);
    TilePartLayoutContainer->SetActive(true);
    // The cards came in with the chest's "OpenCards" clip, where a tap opened them; after a collect they fade in over
    // the same time, and the chest stays as it is.
    if (!opening->CardsOpened) {
        TilePartLayoutContainer->SetAlpha(0);
        Tweens::Fade(TilePartLayoutContainer, 1, ChestAnimator->Length(OpenCardsClip));
    }
    // The wait is the same whether the cards came with the clip or fade in: a clip of 1 second
    // gives 1.75 seconds before the parts start to fill.
    co_await Delay(Seconds(ChestAnimator->Length(OpenCardsClip)) + 750ms);
    co_await AnimateTileParts();
    co_await Delay(250ms);
    // The promise is already complete if the player collected at the rewards, or if the display
    // was abandoned. In the latter case, this also keeps the button from appearing over a newer
    // chest.
    if (!opening->TilePartsSeen.IsCompleted()) {
        ChestContinueButton->SetActive(true);
    }
    co_await opening->TilePartsSeen.GetTask();
    // The feature's follow-up is skipped when the wait ended because the display was replaced or
    // hidden.
    if (const ChestTileShowing* const showing = TileShowing(); showing && opening == _opening) {
        co_await showing->PartsSeen(opening->TilePartGrants, isSystemDialog);
    }
}

Task<> TurnProgressChestOverlay::AnimateTileParts() {
    std::vector<AnyTask> fills;
    const ChestTileShowing* const showing = TileShowing();
    for (GameObject* view : TilePartViews) {
        // Views without a part were deactivated by RenderTileParts and are passed over. The fills
        // are started one after the other without waiting, so they run side by side.
        if (showing && view->ActiveInHierarchy()) {
            fills.push_back(showing->FillParts(*view, PartsFillSeconds));
        }
    }
    return WhenAll(std::move(fills));
}

Task<> TurnProgressChestOverlay::ShowTileContainer(OpeningPtr opening) {
    const ChestTileShowing* const showing = TileShowing();
    // The list is empty unless AnnounceTileCurrency found a tile currency in this chest and there
    // are tiles to offer for it. Variant 0 of the experiment turns the panel off.
    if (!showing || opening->TileCurrencyUse.UnownedTiles.empty() ||
        GameState::Player->GetExperimentVariant(ExperimentNames::TileMetaChestOverlay) == 0) {
        co_return;
    }
    RenderTileOffers(*showing);
    RenderTileCurrency();
    EventHeader->SetActive(false);
    // The chest remains visible during the fade, so its input is turned off before that starts.
    ChestContainer->SetInteractable(false);
    TileContainer->SetActive(true);
    TileContainer->SetAlpha(0);
    // This fade is not awaited, so the panel comes in while the chest goes out over the same 0.25
    // seconds. The chest is deactivated only after its own fade has ended.
    Tweens::Fade(TileContainer, 1, PanelFadeSeconds);
    showing->OffersShown(opening->TileCurrency);
    co_await Tweens::Fade(ChestContainer, 0, PanelFadeSeconds);
    ChestContainer->SetActive(false);
    co_await opening->TilesSeen.GetTask();
}

void TurnProgressChestOverlay::RenderTileOffers(const ChestTileShowing& showing) {
    const TileSetCurrencyUse& use = _opening->TileCurrencyUse;
    const std::vector<int> offers = ShownTileOffers(use);
    for (std::size_t index = 0; index < TileViews.size(); ++index) {
        // Offers beyond the last view are not shown, and views beyond the last offer are hidden.
        TileViews[index]->SetActive(index < offers.size());
        if (index < offers.size()) {
            // The callback ends the step just as the continue button does, by completing
            // TilesSeen.
            showing.RenderOffer(*TileViews[index], offers[index], *use.TileSet,
                                Guarded(this, [this] { OnTileContinueClicked(); }));
        }
    }
}

void TurnProgressChestOverlay::RenderTileCurrency() {
    const TileSetCurrencyUse& use = _opening->TileCurrencyUse;
    const int currency = _opening->TileCurrency;
    const Substitutions subs{{"credits", Loc::NameInSentence(ET::Require(currency), /*quantity=*/2)},
                             {"tiles", Loc::alize(use.TileSet->components().tile_set().name())}};
    UIManager::SetIcon(TileSetIcon, currency);
    TileProgressContainer->SetActive(!use.OwnsAllTiles);
    // With every tile owned there is nothing to save up for, so the bar stays hidden and neither
    // balance nor cost is worked out.
    if (use.OwnsAllTiles) {
        TileHeaderLabel->SetText(Loc::alize("chest_overlay_tile_upgrade", subs));
        return;
    }
    const int balance = GameState::Player->GetResourceValue(currency, GameTime::Now());
    // Measured against a tile beside it, so that what it says it affords is there to be had.
    const int cost = CheapestUnlockCost(ShownTileOffers(use));
    // The cast keeps the fraction: a balance of 30 against a cost of 120 gives 0.25, where whole
    // numbers would give 0. The divisor is at least 1, so a cost of 0 does not divide by zero. The
    // value is not capped: 150 against 100 gives 1.5.
    TileCurrencyProgressBar->Set("value", static_cast<double>(balance) / std::max(cost, 1));
    TileCurrencyProgressLabel->SetText(fmt::format("{}/{}", FormatGrouped(balance), FormatGrouped(cost)));
    // A balance equal to the cost counts as enough.
    TileHeaderLabel->SetText(balance >= cost ? Loc::alize("chest_overlay_tile_afford", subs)
                                             : Loc::alize("chest_overlay_tile_cant_afford", subs));
}

void TurnProgressChestOverlay::OnTileContinueClicked() {
    // Both the continue button and the offers' callbacks arrive here; once the promise is
    // complete, another call changes nothing.
    _opening->TilesSeen.TrySetResult();
}

} // namespace glimmer
