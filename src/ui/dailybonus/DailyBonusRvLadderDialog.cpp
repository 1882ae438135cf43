/*
 * Runs a dialog with one free reward and a ladder of rewards paid for by watching videos, claimed
 * in order. Show builds the items once and the update methods then restyle them from the player's
 * saved state. Update counts two timers down and refreshes the part whose timer has run out. A tap
 * goes from the item through OnItemSelected to BeginClaim, which plays the video if needed, checks
 * again, pays, presents the grants and redraws. An index of -1 stands for the free reward
 * throughout, and rungs count from 0.
 */
#include "ui/dailybonus/DailyBonusRvLadderDialog.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/analytics/Stats.h"
#include "commands/dailybonus/DailyBonusCommands.h"
#include "common/Culture.h"
#include "common/Timestamps.h"
#include "content/ET.h"
#include "engine/core/ScopeGuard.h"
#include "meta/dailybonus/DailyBonusImplementations.h"
#include "meta/dailybonus/DailyBonusManager.h"
#include "monetization/ads/SpawnAds.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/dailybonus/DailyBonusIcons.h"
#include "ui/dialogs/AdReward.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"
#include "ui/dialogs/rewards/ChestDialogs.h"

namespace glimmer {
namespace {

constexpr int TimerParts = 2;
constexpr char VideoSource[] = "daily_bonus_rv_ladder";

DailyBonusManager& Bonuses() {
    return GameState::Player->DailyBonuses();
}

const game::DailyBonusRvLadder& LadderOf(int entityTemplateId) {
    return GameState::Player->RequireEntityTemplate(entityTemplateId).components().daily_bonus().rv_ladder();
}

} // namespace

GLIMMER_SCRIPT(DailyBonusRvLadderItem);

void DailyBonusRvLadderItem::Init(DailyBonusRvLadderDialog& containingDialog, const game::Grant& grant,
                                  int rewardIndex) {
    _containingDialog = &containingDialog;
    _grant = grant;
    _rewardIndex = rewardIndex;
    DailyBonusIcons::Show(*RewardIcon, grant);
    // Other kinds of grant hide the label, so no amount is shown for them.
    const bool hasAmount =
        grant.grant_type() == game::ResourceGrant || grant.grant_type() == game::ExpiringResourceGrant;
    RewardAmountLabel->SetActive(hasAmount);
    if (hasAmount) {
        RewardAmountLabel->SetText(FormatTimes(grant.grant_amount()));
    }
}

void DailyBonusRvLadderItem::OnClicked() {
    if (_containingDialog) {
        _containingDialog->OnItemSelected(_rewardIndex);
    }
}

GLIMMER_SCRIPT(DailyBonusRvLadderDialog);

Task<bool> DailyBonusRvLadderDialog::Display(int entityTemplateId) {
    return Open({Layout}, {entityTemplateId}, true);
}

void DailyBonusRvLadderDialog::Show() {
    // The items must exist first, since UpdateItems walks the list that SetupItems fills.
    SetupItems();
    UpdateItems();
    Stats::Count(StatsAction::daily_bonus_rv_ladder_view);
}

void DailyBonusRvLadderDialog::SetupItems() {
    const game::DailyBonusRvLadder& ladder = LadderOf(Parameters().EntityTemplateId);
    // The -1 makes OnItemSelected and BeginClaim take their free branch, and it is also sent as
    // the ClaimedIndex of the command.
    FreeItem->Init(*this, DailyBonusRvLadder::GetFreeReward(ladder, *GameState::Player, GameTime::Now()), -1);
    const std::vector<game::Grant> rungs =
        DailyBonusRvLadder::GetRVRewardLadder(ladder, *GameState::Player, GameTime::Now());
    for (int i = 0; i < std::ssize(rungs); ++i) {
        const auto item = ItemTemplate.Instantiate<DailyBonusRvLadderItem>(*ItemContainer);
        item->SetActive(true);
        item->Init(*this, rungs[i], i);
        // With four rungs, i = 3 gives 4 == 4 and so Last. A single rung is Last at once, and an
        // empty ladder creates no items.
        item->LastItemStateSwitch.Set(i + 1 == std::ssize(rungs) ? DailyBonusRvLadderItem::Place::Last
                                                                 : DailyBonusRvLadderItem::Place::NotLast);
        _rvLadderItems.push_back(item);
    }
}

void DailyBonusRvLadderDialog::UpdateItems() {
    UpdateFreeItem();
    UpdateRvLadderItems();
}

void DailyBonusRvLadderDialog::UpdateFreeItem() {
    const DateTime now = GameTime::Now();
    const int etid = Parameters().EntityTemplateId;
    _isFreeItemOnCooldown = !Bonuses().HasClaimableFreeReward(etid, now);
    using Look = DailyBonusRvLadderItem::Look;
    FreeItem->StateSwitch.Set(_isFreeItemOnCooldown ? Look::Cooldown : Look::Active);
    FreeItemTimerContainer->SetActive(_isFreeItemOnCooldown);
    if (_isFreeItemOnCooldown) {
        // Kept as a fixed moment, so Update can count down by subtraction without asking the
        // manager again.
        _freeItemAvailableAt = now + Bonuses().TimeUntilClaimable(etid, now);
        FreeItemTimer->SetText(StringUtils::FormatTime(_freeItemAvailableAt - now, TimerParts));
    }
}

void DailyBonusRvLadderDialog::UpdateRvLadderItems() {
    const int etid = Parameters().EntityTemplateId;
    const game::DailyBonusState* state = Bonuses().GetState(etid);
    // Without a state nothing counts as claimed, and -1 makes rung 0 the current one.
    const int last = state ? state->rv_ladder().last_rv_ladder_index_claimed() : -1;
    using Look = DailyBonusRvLadderItem::Look;
    for (int i = 0; i < std::ssize(_rvLadderItems); ++i) {
        if (const Ref<DailyBonusRvLadderItem>& item = _rvLadderItems[i]) {
            // With four rungs and last = 1, rungs 0 and 1 are Claimed, 2 is Current and 3 is Next.
            // With last = 3 no rung is Current.
            item->StateSwitch.Set(i == last + 1 ? Look::Current : i <= last ? Look::Claimed : Look::Next);
        }
    }
    // The ladder's countdown shows once a rung has been claimed; an untouched ladder has nothing
    // to reset.
    _isRvLadderOnCooldown = state && last >= 0;
    RvLadderTimerContainer->SetActive(_isRvLadderOnCooldown);
    if (_isRvLadderOnCooldown) {
        // Counted from the first claim, not the latest. If the reset took 3600 seconds and the
        // first rung was claimed at 10:00, the ladder would reset at 11:00 even after another
        // claim at 10:40.
        _rvLadderResetsAt = ToDateTime(state->rv_ladder().first_rv_ladder_claimed_at())
                                .AddSeconds(LadderOf(etid).rv_ladder_reset_seconds());
        RvLadderTimer->SetText(StringUtils::FormatTime(_rvLadderResetsAt - GameTime::Now(), TimerParts));
    }
}

void DailyBonusRvLadderDialog::Update() {
    if (IsClosed()) {
        return;
    }
    const DateTime now = GameTime::Now();
    if (_isFreeItemOnCooldown) {
        // The comparison is strict, so at the exact moment the label still shows a remaining time
        // of zero and the refresh comes with a later update.
        if (now > _freeItemAvailableAt) {
            UpdateFreeItem();
        } else {
            FreeItemTimer->SetText(StringUtils::FormatTime(_freeItemAvailableAt - now, TimerParts));
        }
    }
    if (_isRvLadderOnCooldown) {
        if (now > _rvLadderResetsAt) {
            // Dropped before the reset starts, so updates that run while its command is awaited do
            // not start another. UpdateRvLadderItems sets it again from the state.
            _isRvLadderOnCooldown = false;
            WrapErrors(ResetLadder());
        } else {
            RvLadderTimer->SetText(StringUtils::FormatTime(_rvLadderResetsAt - now, TimerParts));
        }
    }
}

Task<> DailyBonusRvLadderDialog::ResetLadder() {
    const int etid = Parameters().EntityTemplateId;
    // The state may already have been brought up to date elsewhere, in which case no command is
    // sent. The rungs are redrawn either way.
    if (Bonuses().DailyBonusUpdateRequired(etid, GameTime::Now())) {
        co_await Enqueue(UpdateDailyBonusStateCommand::Create({.DailyBonusEntityTemplateId = etid}));
    }
    UpdateRvLadderItems();
}

// Only what is claimable now is taken: the free reward off its cooldown, and the current rung.
void DailyBonusRvLadderDialog::OnItemSelected(int index) {
    // Taps are ignored from the start of a claim until its coroutine ends, which includes the
    // video.
    if (_isClaiming || IsClosed()) {
        return;
    }
    const game::DailyBonusState* state = Bonuses().GetState(Parameters().EntityTemplateId);
    // A rung must directly follow the last one claimed: with last = 1, index 2 passes while 1 and
    // 3 do not. The bound on the list's size keeps the index valid for the lookup in BeginClaim.
    const bool isCurrent = index < 0 ? !_isFreeItemOnCooldown
                                     : state && index == state->rv_ladder().last_rv_ladder_index_claimed() + 1 &&
                                           index < std::ssize(_rvLadderItems);
    if (isCurrent) {
        WrapErrors(BeginClaim(index));
    }
}

Task<> DailyBonusRvLadderDialog::BeginClaim(int index) {
    // Held by the coroutine, so every early return below also lets taps through again.
    const ScopeGuard claiming = HoldFlag(_isClaiming);
    const int etid = Parameters().EntityTemplateId;
    if (index >= 0) {
        // A rung that no video can pay for yet is told so, over the ladder, which stays as it was.
        if (!IsVideoReadyElseSaySo()) {
            co_return;
        }
        const auto video = co_await SpawnRewardedVideo::Spawn({true, VideoSource}, VideoSource);
        // A video that earns no reward ends the claim before anything is sent, and the rung stays
        // current.
        if (!video.ShouldReward) {
            co_return;
        }
    }
    // The video may have taken long enough for the free reward or the ladder to have moved on.
    const DateTime now = GameTime::Now();
    // Fetched anew after the wait instead of relying on what OnItemSelected saw before the video.
    const game::DailyBonusState* state = Bonuses().GetState(etid);
    const bool isStillDue = index < 0 ? Bonuses().HasClaimableFreeReward(etid, now)
                                      : state && index == state->rv_ladder().last_rv_ladder_index_claimed() + 1;
    if (!isStillDue) {
        // The items were drawn from a state that no longer holds, so they are redrawn before
        // giving up.
        UpdateItems();
        co_return;
    }
    // The grant the item was drawn with. Its type decides below how the reward is presented, while
    // the grants shown come from the command's result.
    const game::Grant configured = index < 0 ? FreeItem->Reward() : _rvLadderItems.at(index)->Reward();
    game::PlayerCommand claim =
        ClaimDailyBonusCommand::Create({.DailyBonusEntityTemplateId = etid, .ClaimedIndex = index});
    // Saved at once either way, before it is reported: a crash a moment later neither offers it again nor counts it
    // twice.
    const game::PlayerCommandResult result =
        co_await (index >= 0 ? SpawnRewardedVideo::Pay(std::move(claim)) : EnqueueAndSave(std::move(claim)));
    // A failed command is neither counted nor celebrated, and the items keep their look.
    if (!result.successful()) {
        co_return;
    }
    Stats::Count(StatsAction::daily_bonus_rv_ladder_claimed,
                 {{StatsProp::type, index < 0 ? "free" : "rv"}, {StatsProp::index, index}});
    std::vector<game::Grant> grants(result.generic_grants_command_result().grants().begin(),
                                    result.generic_grants_command_result().grants().end());
    // The chest is awaited, so the ladder moves on after it has closed. The celebration is not
    // awaited, so the redraw below does not wait for the player to dismiss it. A loot table in the
    // free slot takes the celebration too.
    if (index >= 0 && configured.grant_type() == game::LootTableGrant) {
        co_await ChestOverlayDialog::Display("wood", std::move(grants));
    } else {
        WrapErrors(IAPCelebrationDialog::Display(std::move(grants), true));
    }
    UpdateItems();
}

void DailyBonusRvLadderDialog::Close() {
    // The result is written while the dialog is still open; a repeated Close leaves it alone.
    if (!IsClosed()) {
        Result() = true;
    }
    Dialog::Close();
}

} // namespace glimmer
