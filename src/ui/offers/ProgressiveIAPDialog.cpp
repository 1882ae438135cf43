/*
 * Runs the progressive offer's dialog, a ladder of steps that are taken strictly in order, the top
 * row being the next. Setup maps the offer's saved index onto the rows, and a tap on the top row
 * starts a claim that buys, shows a video or simply claims, then plays the animations and lays the
 * rows out again. One flag spans the whole claim and keeps other redraws and claims away
 * meanwhile. The dialog can close during any wait of a claim, so the steps after a wait check for
 * that before they touch the rows.
 */
#include "ui/offers/ProgressiveIAPDialog.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "commands/offers/OfferCommands.h"
#include "common/Culture.h"
#include "common/Timestamps.h"
#include "content/requirements/RequirementManager.h"
#include "engine/animation/Tween.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Waits.h"
#include "events/ModelEventBus.h"
#include "monetization/ads/SpawnAds.h"
#include "monetization/iap/IIAPManager.h"
#include "monetization/offers/ProgressiveIapManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/AdReward.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/rewards/ChestDialogs.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/helpers/SafeSet.h"
#include "ui/offers/StorePrices.h"
#include "ui/shop/ShopDialog.h"
#include "ui/widgets/rewards/RewardIcons.h"

namespace glimmer {
namespace {

// The manager is used without a check, so it has to exist before any caller gets here;
// ShouldAutoShow tests the pointer first for that reason.
ProgressiveIapManager& Offer() {
    return *ServiceLocator::ProgressiveIap;
}

constexpr float TooltipGrowSeconds = 0.5f;
constexpr float TooltipShownSeconds = 3;
constexpr float TooltipFadeSeconds = 0.5f;

constexpr auto RewardFlightSpacing = std::chrono::milliseconds(200);
constexpr float RewardGrowSeconds = 0.5f;
constexpr auto RewardPause = std::chrono::milliseconds(150);
constexpr float RewardRise = 200;
constexpr float RewardRiseSeconds = 0.75f;

// This is both the length of the slide and the time that PlayClaimAnimation waits for it, as the
// slides themselves are not awaited.
constexpr float RowSlideSeconds = 0.5f;
constexpr float UnlockPunch = 0.3f;
constexpr float UnlockSeconds = 0.5f;
constexpr auto ClaimPause = std::chrono::milliseconds(500);
constexpr int SecondsPerHour = 3600;

} // namespace

GLIMMER_SCRIPT(ProgressiveIAPRewardItem);
GLIMMER_SCRIPT(ProgressiveIAPListItem);
GLIMMER_SCRIPT(ProgressiveIAPDialog);

void ProgressiveIAPRewardItem::Show(const game::Grant& reward, const game::AssetRef* boxAsset) {
    SetActive(true);
    // A box stands for several rewards at once, so no single amount is written on it.
    AmountText->SetText(boxAsset ? std::string() : FormatTimes(reward.grant_amount()));
    if (reward.grant_type() == game::ExpiringResourceGrant) {
        StateSwitch.Set(Look::ExpiringResource);
        // Whole hours, rounded down: 9000 seconds show as 2.
        const int hours = reward.expiring_seconds() / SecondsPerHour;
        SafeSetText(TimeLabel, Loc::Count("limited_time_resource_timer_2", hours, {{"time", FormatGrouped(hours)}}));
    } else {
        StateSwitch.Set(Look::Default);
    }
    // The first match wins: the box's picture, then the grant's own override, then the ad-free
    // icon, and last the icon of the grant's subject.
    if (boxAsset) {
        SafeSetIcon(Icon, *boxAsset);
    } else if (reward.has_override_icon()) {
        SafeSetIcon(Icon, reward.override_icon());
    } else if (reward.grant_type() == game::ExtendAdFreeGrant) {
        SafeSetIcon(Icon, RewardIcons::AdFree());
    } else if (reward.grant_subject_id() != 0) {
        SafeSetIcon(Icon, reward.grant_subject_id());
    }
}

// Fills a row for one step, where position 0 is the top. Rows are used again after their
// animations, so everything that PlayClaimed, PlayUnlock and the slide have changed (scale, alpha,
// place, lock, checkmark, button) is put back first. Without this a claimed row would stay at
// scale 0.
void ProgressiveIAPListItem::Setup(const game::ProgressiveIapItem& step, int position, std::function<void()> onClaim) {
    SetActive(true);
    SetScale(1);
    SetAlpha(1);
    SetAnchoredPosition({0, 0});
    SafeSetAlpha(Lock, 1);
    SafeSetScale(Lock, 1);
    Checkmark->SetActive(false);
    Checkmark->SetScale(1);
    BoxPrompt->SetActive(false);
    ResetUI();
    StateSwitch.Set(position == 0 ? Position::Top : position == 1 ? Position::Middle : Position::Bottom);

    // Only the top step can be taken.
    ClaimButton->SetInteractable(position == 0);
    ClaimButton->SetScale(1);
    // The callback is kept for the top row alone, so a click on another row does nothing even if
    // its button were to react.
    _onClaim = position == 0 ? std::move(onClaim) : nullptr;

    const ProgressiveStepKind kind = KindOf(step);
    RvIcon->SetActive(kind == ProgressiveStepKind::Video);
    if (kind == ProgressiveStepKind::Paid) {
        const game::EntityTemplate* product = GameState::Player->GetEntityTemplateById(step.iap_etid());
        // Until the store has loaded there is no price to show; the dialog's Show arranges a
        // redraw for when it has.
        ButtonText->SetText(product && ServiceLocator::IapManager && ServiceLocator::IapManager->HasCompletedLoading()
                                ? StoreFields(*product).LocalizedPrice
                                : Loc::alize("buy_button_text"));
    } else {
        ButtonText->SetText(Loc::alize("free"));
    }

    // All three cells are hidden first, because the cases below show only those they fill. Two
    // rewards, for example, leave the middle cell hidden.
    for (ProgressiveIAPRewardItem* cell : {&*LeftRewardItem, &*MiddleRewardItem, &*RightRewardItem}) {
        cell->SetActive(false);
    }
    const std::vector<game::Grant> rewards = ProgressiveIAPDialog::GetRewards(step);
    // A display asset alone does not make a box: with no reward passing its requirements there
    // would be nothing to list, and front() below needs at least one.
    _hasBox = step.has_display_asset() && !rewards.empty();
    BoxRewardButton->SetInteractable(_hasBox);
    if (_hasBox) {
        MiddleRewardItem->Show(rewards.front(), &step.display_asset());
        BoxPrompt->SetActive(true);
        // The box's contents go into the tooltip's cells. Cells beyond the last reward are hidden,
        // and rewards beyond the last cell are not listed.
        for (std::size_t k = 0; k < BoxRewardListItems.size(); ++k) {
            BoxRewardListItems[k]->SetActive(k < rewards.size());
            if (k < rewards.size()) {
                BoxRewardListItems[k]->Show(rewards[k]);
            }
        }
        return;
    }
    // At most three rewards fit beside each other; with five, the first three are shown.
    switch (std::min<std::size_t>(rewards.size(), 3)) {
    case 3:
        MiddleRewardItem->Show(rewards[1]);
        RightRewardItem->Show(rewards[2]);
        LeftRewardItem->Show(rewards[0]);
        break;
    case 2:
        LeftRewardItem->Show(rewards[0]);
        RightRewardItem->Show(rewards[1]);
        break;
    case 1:
        LeftRewardItem->Show(rewards[0]);
        break;
    default:
        break;
    }
}

void ProgressiveIAPListItem::OnButtonClicked() {
    if (_onClaim) {
        _onClaim();
    }
}

void ProgressiveIAPListItem::OnShowBoxRewardsClicked() {
    // Taps are ignored while the tooltip runs, which takes 0.5 + 3 + 0.5 = 4 seconds, so it does
    // not start again halfway.
    if (!_hasBox || _tooltip.IsActive()) {
        return;
    }
    GameObject& tooltip = *BoxRewardContainer;
    tooltip.SetActive(true);
    tooltip.SetAlpha(1);
    tooltip.SetScale(0);
    _tooltip = Sequence(tooltip)
                   .Append(Tweens::Scale(tooltip, 1, TooltipGrowSeconds).SetEase(Ease::OutBounce))
                   .AppendInterval(TooltipShownSeconds)
                   .Append(Tweens::Fade(tooltip, 0, TooltipFadeSeconds))
                   .AppendCallback([this] { BoxRewardContainer->SetActive(false); });
}

void ProgressiveIAPListItem::ResetUI() {
    // The running sequence is stopped before the row is filled anew, and the container is hidden
    // here because the sequence's last callback, which would hide it, may not have been reached.
    _tooltip.Kill();
    _tooltip = {};
    BoxRewardContainer->SetActive(false);
}

// Swaps the button for the checkmark, unlocks the row below, then shrinks this row to nothing. The
// row below is passed in as it may be absent or hidden, when the ladder has no further step.
Task<> ProgressiveIAPListItem::PlayClaimed(Ref<ProgressiveIAPListItem> below) {
    Checkmark->SetScale(0);
    Checkmark->SetActive(true);
    co_await Tweens::Scale(*ClaimButton, 0, 0.25f);
    co_await Tweens::Scale(*Checkmark, 1, 0.25f);
    if (below && below->ActiveSelf()) {
        // The unlock is not awaited. Its half second runs during the pause and the shrinking that
        // follow, so it is over before the rows begin to slide.
        below->PlayUnlock();
    }
    co_await Tweens::Scale(*this, 0, 0.5f).SetDelay(0.5f);
}

void ProgressiveIAPListItem::PlayUnlock() {
    if (Lock) {
        Tweens::PunchScale(*Lock, UnlockPunch, UnlockSeconds, 1, 1);
        Tweens::Fade(*Lock, 0, UnlockSeconds).SetEase(Ease::InCubic);
    }
}

Task<bool> ProgressiveIAPDialog::Display(bool automatic) {
    // Opens at once and hands back the task that ends with the dialog, so the timer and the log
    // entry below belong to the opening and not to the closing.
    Task<bool> closed = Open({"UI/Dialogs/ProgressiveIAPDialog"}, {}, true);
    if (automatic) {
        // Only an automatic showing starts the timer that ShouldAutoShow reads; opening from the
        // pill does not put off the next prompt.
        WrapErrors(Enqueue(SetTimerCommand::Create(AutoPromptTimerKey)));
        Offer().LogViewUI("automatic");
    } else {
        Offer().LogViewUI("hud_pill");
    }
    return closed;
}

bool ProgressiveIAPDialog::ShouldAutoShow() {
    if (!ServiceLocator::ProgressiveIap || !Offer().IsActive() || Offer().IsComplete()) {
        return false;
    }
    const std::optional<DateTime> shown = GameState::Player->TryGetTimerDateTime(AutoPromptTimerKey);
    // A timer that was never set allows the prompt. After a showing at 08:00, the next is possible
    // from 20:00 on, that moment included.
    return !shown || GameTime::Now() - *shown >= std::chrono::hours(12);
}

// The rewards of a step as they are displayed: those whose requirements the player meets now, in
// reverse of the stored order. Stored A, B, C with B failing gives C, A. A paid step takes its
// grants from its product and not from the step, and an unknown product gives an empty list.
std::vector<game::Grant> ProgressiveIAPDialog::GetRewards(const game::ProgressiveIapItem& step) {
    google::protobuf::RepeatedPtrField<game::Grant> grants = step.rewards();
    if (KindOf(step) == ProgressiveStepKind::Paid) {
        const game::EntityTemplate* product = GameState::Player->GetEntityTemplateById(step.iap_etid());
        grants = product ? product->components().iap().grants() : google::protobuf::RepeatedPtrField<game::Grant>();
    }
    std::vector<game::Grant> passing;
    for (auto grant = grants.rbegin(); grant != grants.rend(); ++grant) {
        if (RequirementManager::CheckRequirements(grant->requirements(), *GameState::Player, GameTime::Now())) {
            passing.push_back(*grant);
        }
    }
    return passing;
}

void ProgressiveIAPDialog::Show() {
    // A step taken by another path while the ladder shows (a sold step whose deferred payment goes through, a
    // delivery again) moves the ladder at once, so that the top row is the step that a tap takes.
    GameState::Player->Events().Subscribe<game::ClaimedNextProgressiveIapRewardsModelEvent>(
        this, &ProgressiveIAPDialog::OnStepTaken);
    Setup();
    RedrawOnceTheStoreHasLoaded(*this, [this] {
        // During a claim the rows are being animated, and the claim lays them out itself at its
        // end, with the price by then available.
        if (!_isClaiming && !IsClosed()) {
            Setup();
        }
    });
}

void ProgressiveIAPDialog::OnStepTaken() {
    // A claim of the dialog's own lays the ladder out again after its animation.
    if (_isClaiming || IsClosed()) {
        return;
    }
    if (StepToTake() && Offer().IsActive()) {
        Setup();
    } else {
        Close();
    }
}

// Lays the steps out from the saved index on. With index 2, four steps and three rows, the rows
// get step 2, step 3 and nothing, so the last is hidden. It ends with Update, which closes the
// dialog if the window is already over.
void ProgressiveIAPDialog::Setup() {
    const std::vector<game::ProgressiveIapItem> steps = Offer().GetItems();
    const game::ProgressiveIapState state = Offer().GetState();
    for (int row = 0; row < Rows.Count(); ++row) {
        const std::size_t step = static_cast<std::size_t>(state.index() + row);
        // The index itself is checked, not just the sum: with index -1 the second row would
        // otherwise reach step 0.
        if (state.index() >= 0 && step < steps.size()) {
            // The row keeps this callback, so it holds a Ref and checks it instead of trusting
            // that the dialog is still there.
            Rows[static_cast<std::size_t>(row)]->Setup(steps[step], row, [self = Ref(this)] {
                if (self) {
                    WrapErrors(self->BeginClaimNextRewards());
                }
            });
        } else {
            Rows[static_cast<std::size_t>(row)]->SetActive(false);
        }
    }
    _endsAt = ToDateTime(state.ends_at());
    // Until now _endsAt holds no end of an offer, and Update must not compare it with the clock.
    _initialized = true;
    Update();
}

void ProgressiveIAPDialog::Update() {
    if (!_initialized || IsClosed()) {
        return;
    }
    // The end of the window closes the dialog even in the middle of a claim; the claim then
    // carries on without the rows.
    if (_endsAt < GameTime::Now()) {
        Close();
        return;
    }
    TimerText->SetText(
        Loc::alize("progressive_iap_time_left", {{"time", StringUtils::FormatTime(_endsAt - GameTime::Now(), 2)}}));
}

Task<> ProgressiveIAPDialog::BeginClaimNextRewards() {
    // A claim runs to its end before the next may begin: the top row stays the step that is being taken.
    const std::optional<TopStep> top = IsClosed() ? std::nullopt : StepToTake();
    if (_isClaiming || !top) {
        co_return;
    }
    // Held through every wait below. A sold step raises the claimed event while its purchase is
    // still being awaited, and the flag stops OnStepTaken from redrawing the rows before the
    // animation.
    const ScopeGuard claiming = HoldFlag(_isClaiming);
    // Index and step are copied now, as the offer's index moves on during the claim while the log
    // and the animation need the step that was taken.
    const int index = top->Index;
    const game::ProgressiveIapItem step = top->Step;
    const ProgressiveStepKind kind = KindOf(step);
    std::optional<std::vector<game::Grant>> grants;

    if (kind == ProgressiveStepKind::Paid) {
        const game::EntityTemplate* product = GameState::Player->GetEntityTemplateById(step.iap_etid());
        // As in the shop: a store that is not there, or a sheet that was cancelled, is said so.
        if (!product || !co_await ShopDialog::CheckIAPNotLoaded()) {
            co_return;
        }
        PurchaseResult result;
        {
            LoadingOverlay overlay(Loc::alize(LocalizationSheet::Shop, "processing_order"));
            co_await overlay.Shown();
            result = co_await ServiceLocator::IapManager->PurchaseConsumable(*product, Source);
            co_await overlay.Hide();
        }
        if (!result.Successful) {
            co_await ShopDialog::AlertUnlessBought(result.ErrorReason);
            co_return;
        }
        // Reversed, to match the order in which GetRewards lists a product's grants on the row.
        grants = std::vector<game::Grant>(result.Grants.rbegin(), result.Grants.rend());
    } else if (kind == ProgressiveStepKind::Video) {
        // A tap that no video can pay for yet is told so, over the ladder, which stays as it was.
        if (!IsVideoReadyElseSaySo()) {
            co_return;
        }
        const VideoAdDisplayResult video = co_await SpawnRewardedVideo::Spawn({true, Source}, Source);
        if (!video.ShouldReward) {
            AlertIfVideoBrokeOff(video);
            co_return;
        }
    }

    // Reached only once the step has been paid for or its video has earned the reward; free steps
    // come straight here. The log counts from one, so index 0 is logged as 1.
    Offer().LogClaim(index + 1, NameOf(kind));
    // A sold step was taken by its purchase's booking; the others are claimed.
    if (!grants) {
        const game::PlayerCommandResult claimed = co_await Enqueue(ClaimNextProgressiveIapRewardsCommand::Create());
        const auto& paid = claimed.generic_grants_command_result().grants();
        grants = std::vector<game::Grant>(paid.begin(), paid.end());
    }
    // A chest is shown in its own overlay even if the dialog has closed meanwhile, while the
    // flying rewards need the dialog's cells.
    if (step.is_chest()) {
        co_await ChestOverlayDialog::Display(step.chest_type(), *grants, false);
    } else if (!IsClosed()) {
        // The chest's overlay has shown what it held.
        FlyClaimedRewards(*grants);
    }
    if (!IsClosed() && !Rows.empty()) {
        co_await PlayClaimAnimation(index);
    }
    // The state is read again: the claim may have stored a fresh one of its own.
    const game::ProgressiveIapState after = Offer().GetState();
    // An index equal to the number of steps means that the last one was taken; the dialog then
    // closes, as it does when the offer is no longer active.
    if (after.index() < static_cast<int>(Offer().GetItems(after).size()) && Offer().IsActive()) {
        if (!IsClosed()) {
            Setup();
        }
    } else {
        Close();
    }
}

// Gives nothing when the ladder is finished: five steps have the indices 0 to 4, and index 5 has
// no step. It does not look at whether the offer is active.
std::optional<ProgressiveIAPDialog::TopStep> ProgressiveIAPDialog::StepToTake() {
    const std::vector<game::ProgressiveIapItem> steps = Offer().GetItems();
    const int index = Offer().GetState().index();
    if (index < 0 || index >= static_cast<int>(steps.size())) {
        return std::nullopt;
    }
    return TopStep{index, steps[static_cast<std::size_t>(index)]};
}

void ProgressiveIAPDialog::OnTestClicked() {
    WrapErrors(TestClaimAnimation());
}

// Plays the claim's animation for the top step without claiming it. The offer's index stays, so
// Setup puts the same step back on top. It holds the same flag as a real claim, so the two cannot
// overlap.
Task<> ProgressiveIAPDialog::TestClaimAnimation() {
    const std::optional<TopStep> top = IsClosed() ? std::nullopt : StepToTake();
    if (_isClaiming || !top) {
        co_return;
    }
    const ScopeGuard claiming = HoldFlag(_isClaiming);
    FlyClaimedRewards(GetRewards(top->Step));
    if (!Rows.empty()) {
        co_await PlayClaimAnimation(top->Index);
    }
    if (!IsClosed()) {
        Setup();
    }
}

// Needs at least one row, which both callers check. The rows are left displaced, and the caller's
// Setup puts them back in their places.
Task<> ProgressiveIAPDialog::PlayClaimAnimation(int claimedIndex) {
    const Ref<ProgressiveIAPListItem> top = Rows[0];
    co_await top->PlayClaimed(Rows.size() > 1 ? Rows[1] : nullptr);
    // The dialog may have gone during the wait, so the reference is tested before its position is
    // read. With no visible row below there is nothing to slide, and a pause is enough.
    if (!top || Rows.size() < 2 || !Rows[1]->ActiveSelf()) {
        co_await Delay(ClaimPause);
        co_return;
    }
    // The ladder's rows stand one step apart, from the top down.
    const float step = top->LocalPosition().Y - Rows[1]->LocalPosition().Y;
    for (std::size_t row = 1; row < Rows.size(); ++row) {
        if (Rows[row]->ActiveSelf()) {
            // Setup leaves each row at 0, its own resting place, so the same target moves every
            // row up by one. With the top at 0 and the next at -180, the step is 180.
            Tweens::AnchoredY(*Rows[row], step, RowSlideSeconds).SetEase(Ease::OutCubic);
        }
    }
    const std::vector<game::ProgressiveIapItem> steps = Offer().GetItems();
    // The first step that was not yet on the ladder: with three rows showing steps 0, 1 and 2,
    // claiming step 0 brings in step 3.
    const std::size_t next = static_cast<std::size_t>(claimedIndex) + Rows.size();
    if (Rows.size() >= 3 && next < steps.size()) {
        // The claimed row comes back as the step after the others, and grows into the bottom place.
        top->Setup(steps[next], static_cast<int>(Rows.size()) - 1, nullptr);
        // The position counts from this row's own resting place at the top. With three rows and a
        // step of 180 it is -360, the place that the bottom row has just left.
        top->SetAnchoredPosition({0, -step * static_cast<float>(Rows.size() - 1)});
        top->SetScale(0);
        Tweens::Scale(*top, 1, RowSlideSeconds).SetEase(Ease::OutCubic);
    }
    co_await DelaySeconds(RowSlideSeconds);
    co_await Delay(ClaimPause);
}

// Starts one flight per reward and returns without waiting for them. The starts are 200 ms apart
// (0, 200, 400), and rewards beyond the number of containers are not flown.
void ProgressiveIAPDialog::FlyClaimedRewards(const std::vector<game::Grant>& rewards) {
    for (std::size_t k = 0; k < ClaimedRewardItemContainers.size(); ++k) {
        GameObject& container = *ClaimedRewardItemContainers[k];
        const Ref<ProgressiveIAPRewardItem> cell = container.GetComponentInChildren<ProgressiveIAPRewardItem>();
        container.SetActive(k < rewards.size() && cell);
        if (k < rewards.size() && cell) {
            cell->Show(rewards[k]);
            WrapErrors(PlayRewardAnimation(cell, RewardFlightSpacing * static_cast<int>(k)));
        }
    }
}

Task<> ProgressiveIAPDialog::PlayRewardAnimation(Ref<ProgressiveIAPRewardItem> rewardItem,
                                                 std::chrono::milliseconds delay) {
    // Reset before the delay, so that a cell still waiting for its turn is invisible at scale 0
    // and not left as the last flight ended.
    rewardItem->SetAlpha(1);
    rewardItem->SetScale(0);
    rewardItem->SetAnchoredPosition({0, 0});
    co_await Delay(delay);
    // The cell can be destroyed during a wait, so it is tested again before it is used.
    if (!rewardItem) {
        co_return;
    }
    co_await Tweens::Scale(*rewardItem, 1, RewardGrowSeconds).SetEase(Ease::OutBounce);
    co_await Delay(RewardPause);
    if (!rewardItem) {
        co_return;
    }
    // Up and out of sight.
    Tweens::AnchoredY(*rewardItem, -RewardRise, RewardRiseSeconds).SetEase(Ease::InCubic);
    Tweens::Fade(*rewardItem, 0, RewardRiseSeconds).SetEase(Ease::InCubic);
}

void ProgressiveIAPDialog::Close() {
    // Several paths lead here, the timer, a step taken elsewhere and the end of a claim, so a
    // second call has to do nothing.
    if (!IsClosed()) {
        if (GameState::Player) {
            GameState::Player->Events().Unsubscribe<game::ClaimedNextProgressiveIapRewardsModelEvent>(this);
        }
        // Set before the base class closes the dialog, so that the answer is in place by then; it
        // is true whether or not a step was taken.
        Result() = true;
        Dialog::Close();
    }
}

} // namespace glimmer
