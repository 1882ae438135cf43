/*
 * Runs the dialogs that celebrate purchases, prizes, one-time rewards and unlocked tile sets. A
 * static opener packs its arguments into the dialog's parameters, and Show reads them back to fill
 * the elements and start any animation. The animated sequences run as coroutines beside the
 * dialog, so two of the dialogs hold back the closing tap until their sequence has reached a set
 * point. The one-time reward differs in that closing it is what claims the reward, so its Close
 * must run its steps exactly once.
 */
#include "ui/dialogs/rewards/CelebrationDialogs.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/localization/Loc.h"
#include "commands/economy/RewardCommands.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "content/ET.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "content/rewards/Grants.h"
#include "engine/core/Waits.h"
#include "events/ModelEventBus.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/album/CardPackDialog.h"
#include "ui/dialogs/rewards/RewardSteps.h"
#include "ui/framework/UIManager.h"
#include "ui/levels/ProgressionBar.h"

namespace glimmer {
namespace {

constexpr float ItemSeconds = 0.5f;
// Shorter than ItemSeconds, so the items overlap: the second starts at 0.35 s while the first is
// still growing until 0.5 s.
constexpr float ItemStaggerSeconds = 0.35f;
constexpr float HintFadeSeconds = 0.6f;
constexpr float NameFadeSeconds = 0.5f;
constexpr float PromptFadeSeconds = 0.25f;

bool IsAdFree(const game::Grant& grant) {
    return grant.grant_type() == game::ExtendAdFreeGrant;
}

bool IsCelebrated(const game::Grant& grant) {
    // Counter grants are left out, and so are grants whose requirements the player does not meet.
    return grant.grant_type() != game::CounterGrant && RequirementManager::CheckRequirements(grant.requirements());
}

void SortGrants(std::vector<game::Grant>& grants) {
    MoveCoinsToFront(grants);
    // Done after the coins, so that an ad-free grant ends up ahead of them. Show relies on this,
    // as it gives the ad-free look to the first cell alone.
    MoveFirstToFront(grants, IsAdFree);
}

} // namespace

GLIMMER_SCRIPT(IAPCelebrationDialog);

Task<> IAPCelebrationDialog::Display(std::vector<game::Grant> resourceGrants, bool isSystemDialog) {
    // The inner wait ends when the celebration has closed, so the packs open after it and not on
    // top of it.
    co_await CardPackDialog::Display(co_await Celebrate(std::move(resourceGrants), isSystemDialog));
}

Task<std::vector<game::Grant>> IAPCelebrationDialog::Celebrate(std::vector<game::Grant> resourceGrants,
                                                               bool isSystemDialog) {
    // Filtering comes before both the display and the search for packs, so a pack that fails its
    // requirements is neither shown nor returned.
    std::erase_if(resourceGrants, std::not_fn(IsCelebrated));
    SortGrants(resourceGrants);
    // The grants are not moved into the dialog, because the packs are picked from them after it
    // closes.
    co_await Open({"UI/Dialogs/IAPCelebrationDialog", isSystemDialog}, resourceGrants);
    std::vector<game::Grant> packs;
    std::ranges::copy_if(resourceGrants, std::back_inserter(packs),
                         [](const game::Grant& grant) { return grant.grant_type() == game::AlbumCardPackGrant; });
    co_return packs;
}

Task<> IAPCelebrationDialog::Display(int resourceEtid, int resourceAmt, bool isSystemDialog) {
    return Display({MakeResourceGrant(resourceEtid, resourceAmt)}, isSystemDialog);
}

void IAPCelebrationDialog::Show() {
    // Taps are caught again once BeginAnimationSequence has let the first item appear.
    ClickCatch->SetActive(false);
    const std::vector<game::Grant>& grants = Parameters();
    std::vector<ShopBundleSingleItem*> cells;
    for (const game::Grant& grant : grants) {
        // The list of cells is empty only for the first grant, so a later ad-free grant would get
        // the ordinary look.
        const Prefab& look = cells.empty() && IsAdFree(grant) ? AdFreeRewardItem : RewardItemTemplate;
        cells.push_back(look.Instantiate<ShopBundleSingleItem>(ItemContainer).Get());
    }
    ShopBundleSingleItem::PopulateShopBundleItemsFromGrants(cells, grants, {.IncludeX = true, .IncludeAdFree = true});

    // Cells left unfilled stay hidden. The others keep their room, so that none moves as the next appears.
    std::vector<Ref<GameObject>> filled;
    for (ShopBundleSingleItem* cell : cells) {
        if (cell->ActiveSelf()) {
            // Starting values for the tweens in BeginAnimationSequence, which bring both scale and
            // alpha to 1.
            cell->SetAlpha(0);
            cell->SetScale(0);
            filled.emplace_back(cell);
        }
    }
    // Counts the cells in use, not the grants: four grants with one cell left unfilled give 3.
    ItemContainer->Set("count", static_cast<int>(filled.size()));
    WrapErrors(BeginAnimationSequence(std::move(filled)));
}

// The cells come by value as references of their own, since the loop runs after waits in which a
// cell may have gone. That is why each one is tested before use.
Task<> IAPCelebrationDialog::BeginAnimationSequence(std::vector<Ref<GameObject>> cells) {
    ContinueHint->SetAlpha(0);
    co_await Delay(100ms);
    ServiceLocator::Sound->PlayClip("ChestOpen");
    co_await DelaySeconds(ItemSeconds);
    float delay = 0;
    for (const Ref<GameObject>& cell : cells) {
        if (cell) {
            Tweens::Scale(*cell, 1, ItemSeconds).SetEase(Ease::OutCubic).SetDelay(delay);
            Tweens::Fade(*cell, 1, ItemSeconds).SetDelay(delay);
        }
        // Grows for a missing cell too, so the others keep their times. Three cells start at 0,
        // 0.35 and 0.7 s.
        delay += ItemStaggerSeconds;
    }
    co_await DelaySeconds(ItemSeconds);
    // Comes 0.5 s after the first item starts, however many there are, so a player can tap onward
    // before the last ones are in.
    ClickCatch->SetActive(true);
    // The delay is now one stagger past the last item's start. For three cells it is 1.05 s on top
    // of the 0.5 s just waited, so the hint begins at 1.55 s, after the last item has finished at
    // 1.2 s.
    Tweens::Fade(ContinueHint, 1, HintFadeSeconds).SetDelay(delay);
}

GLIMMER_SCRIPT(SingleRewardCelebrationDialog);

Task<> SingleRewardCelebrationDialog::Display(game::Grant grant, std::string messageText, bool isSystemDialog) {
    return Open({"UI/Dialogs/SingleRewardCelebrationDialog", isSystemDialog},
                {std::move(grant), std::move(messageText)});
}

Task<> SingleRewardCelebrationDialog::Display(int resourceEtid, int resourceAmt, std::string messageText,
                                              bool isSystemDialog) {
    return Display(MakeResourceGrant(resourceEtid, resourceAmt), std::move(messageText), isSystemDialog);
}

void SingleRewardCelebrationDialog::Show() {
    RewardItem->Load(Parameters().Grant, {.IncludeAdFree = true});
    MessageText->SetText(Parameters().Message);
    Stage->Play();
}

GLIMMER_SCRIPT(SingleTimeGrantDialog);

Task<> SingleTimeGrantDialog::Display(int entityTemplateId) {
    return Open({"UI/Dialogs/SingleTimeGrantDialog"}, {entityTemplateId});
}

void SingleTimeGrantDialog::Show() {
    // Close undoes this blur and the progression bar's, so the two methods must change together.
    ServiceLocator::UI->ToggleBlurBackground(true, /*shouldAnimate=*/true);
    if (GameState::ProgressionBar) {
        GameState::ProgressionBar->Blur();
    }
    DoLayout();
    // The balance beside the reward is the wallet's while the dialog shows, whatever else pays into it or spends it.
    GameState::Player->Events().Subscribe<game::ResourceChangedModelEvent>(this,
                                                                           &SingleTimeGrantDialog::OnResourceChanged);
}

void SingleTimeGrantDialog::DoLayout() {
    const game::EntityTemplate& reward = ET::Require(Parameters().EntityTemplateId);
    const game::SingleTimeRewardComponent& config = reward.components().single_time_grant();
    const std::string name = ET::GetName(reward);
    // The amount shown is that of the first grant alone.
    const std::string amount = FormatGrouped(At(config.grants(), 0).grant_amount());

    ServiceLocator::Sound->PlayClip("DailyPuzzleCollect");
    TitleLabel->SetText(Loc::alize(name + "_title"));
    BodyText->SetText(Loc::alize(name + "_body", {{"amount", amount}}));
    QuantityLabel->SetText(amount);
    RenderCoins();
    UIManager::SetIcon(IconHolder, config.icon());
}

void SingleTimeGrantDialog::RenderCoins() {
    CoinHUDLabel->SetText(FormatGrouped(GameState::Player->GetCoins(GameTime::Now())));
}

void SingleTimeGrantDialog::OnResourceChanged(const game::ResourceChangedModelEvent& event) {
    // The event carries the resource's id as text, so the coin id is turned into a string to
    // compare.
    if (!IsClosed() && event.resource_changed() == std::to_string(KnownETs::Coins)) {
        RenderCoins();
    }
}

void SingleTimeGrantDialog::Close() {
    // A second call, such as a double tap on the collect button, stops here, so the claim, the
    // sound and the unblurring are not repeated.
    if (IsClosed()) {
        return;
    }
    // Saved as it is paid: the lesson that opened the dialog is done and saved already, so a crash a moment later would
    // otherwise lose the reward for good.
    WrapErrors(
        EnqueueAndSave(ClaimSingleTimeRewardCommand::Create({.EntityTemplateId = Parameters().EntityTemplateId})));
    ServiceLocator::Sound->PlayClip("CashRegister");
    ServiceLocator::UI->ToggleBlurBackground(false, /*shouldAnimate=*/true);
    if (GameState::ProgressionBar) {
        GameState::ProgressionBar->UnBlur();
    }
    // Last, because IsClosed guards the steps above.
    Dialog::Close();
}

GLIMMER_SCRIPT(UnlockTileSetDialog);

Task<> UnlockTileSetDialog::Display(const game::EntityTemplate& tileSetEt) {
    // Keeps the id and not the template, so the caller's reference need not outlive this call.
    // Reveal looks the template up again.
    return Open({"UI/Dialogs/UnlockTileSetDialog"}, {tileSetEt.entity_template_id()});
}

// Plays the stage to its end, then fades in the name, then the prompt.
Task<> UnlockTileSetDialog::Reveal() {
    const game::TileSetComponent tileSet = ET::Require(Parameters().TileSetEtid).components().tile_set();
    UIManager::SetIcon(TileSetImage, tileSet.tile_set_currency_etid());
    TileSetName->SetText(Loc::alize(tileSet.name()));
    TileSetName->SetAlpha(0);
    TapToContinue->SetAlpha(0);
    Stage->Play();
    co_await DelaySeconds(Stage->Length());
    co_await Tweens::Fade(TileSetName, 1, NameFadeSeconds);
    // Not awaited, unlike the name's fade, so taps count as soon as the prompt starts to appear.
    Tweens::Fade(TapToContinue, 1, PromptFadeSeconds);
    _doneDisplaying = true;
}

void UnlockTileSetDialog::OnCloseClicked() {
    // Taps during the reveal are ignored, not remembered: the player has to tap again.
    if (_doneDisplaying) {
        Close();
    }
}

} // namespace glimmer
