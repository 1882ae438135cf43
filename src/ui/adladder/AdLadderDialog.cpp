/*
 * Shows the rungs of an ad ladder and lets the player claim them in order, free ones at once and
 * the others after a rewarded video. The next rung is not stored: CurrentTier works it out from
 * the player's state on each call, and the cells and the claim check both rely on it. A tap goes
 * from the cell to BeginAdWatch, then to RewardAdLadderTier, which claims, plays the fly-ups and
 * redraws. Update refreshes the countdown and redraws the rungs once when a run ends.
 */
#include "ui/adladder/AdLadderDialog.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "common/Culture.h"
#include "content/EntityTemplateManager.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "monetization/adladder/AdLadderCommands.h"
#include "monetization/adladder/AdLadderManager.h"
#include "monetization/ads/SpawnAds.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/widgets/rewards/FlyUpText.h"

namespace glimmer {
namespace {

constexpr Logger Log{"AdLadderDialog"};
constexpr char VideoSource[] = "ad_ladder";
/// The player flag that holds when the ladder was last opened, in Unix seconds. The lobby's button reads it.
constexpr char ViewedFlag[] = "W2E_Viewed";
constexpr auto FlyUpSpacing = std::chrono::milliseconds(500);
constexpr int SecondsPerHour = 3600;
constexpr int MinutesPerHour = 60;

} // namespace

GLIMMER_SCRIPT(AdLadderDialog);
GLIMMER_SCRIPT(AdLadderCell);

Task<bool> AdLadderDialog::Display(int ladderEtid) {
    return Open({"UI/Dialogs/AdLadderDialog"}, {.AdLadderEtid = ladderEtid}, false);
}

void AdLadderDialog::Show() {
    _ladderEtid = Parameters().AdLadderEtid;
    // An id that is not a ladder leaves the configuration empty, so the dialog opens without rungs
    // and every claim is turned down by the tier count.
    if (const game::AdLadderComponent* ladder = AdLadder::FindComponent(*GameState::Player, _ladderEtid)) {
        _config = *ladder;
    } else {
        Log.Error("{} is not an ad ladder", _ladderEtid);
    }
    // The command is not awaited, so the first drawing does not wait for it.
    WrapErrors(Enqueue(SetFlagCommand::Create(
        {.FlagName = ViewedFlag, .FlagValue = static_cast<int>(ToUnixSeconds(GameTime::Now()))})));
    Redraw();
}

void AdLadderDialog::Update() {
    if (_ticker.Tick()) {
        UpdateTimer();
    }
}

void AdLadderDialog::Close() {
    Result() = _claimedAny;
    BaseDialog::Close();
}

void AdLadderDialog::Redraw() {
    UpdateTimer();
    RenderTierContents();
}

// Counts from zero, so it is also the number of rungs claimed in this run. On a finished ladder it
// equals the number of tiers and points at no rung.
int AdLadderDialog::CurrentTier() const {
    return AdLadder::CurrentTier(*GameState::Player, _ladderEtid, _config, GameTime::Now());
}

void AdLadderDialog::RenderTierContents() {
    const int current = CurrentTier();
    if (current > 0) {
        _hadAClaim = true;
    }
    std::vector<std::shared_ptr<AdLadderCellData>> cells;
    for (int i = 0; i < _config.tiers_size(); ++i) {
        const game::AdLadderTier& tier = _config.tiers(i);
        auto cell = std::make_shared<AdLadderCellData>();
        cell->TierNum = i;
        cell->IsFree = tier.isfree();
        // With 2 as the current tier, rungs 0 and 1 are unlocked and granted, rung 2 is unlocked
        // only, and rung 3 is neither.
        cell->IsUnlocked = current >= i;
        cell->HasGranted = i < current;
        cell->Grants.assign(tier.grants().begin(), tier.grants().end());
        cell->ContainingDialog = this;
        cells.push_back(std::move(cell));
    }
    LadderContents->Populate(cells);
}

void AdLadderDialog::UpdateTimer() {
    // An empty end means no run is under way; the label then gives the length of a run instead of
    // a countdown.
    if (const std::optional<DateTime> end =
            AdLadder::RunEnd(*GameState::Player, _ladderEtid, _config, GameTime::Now())) {
        TimerLabel->SetText(StringUtils::FormatTimeDigital(*end - GameTime::Now()));
        return;
    }
    // Reading the flag also clears it, so the end of a run redraws the rungs once and not on every
    // tick that follows.
    if (std::exchange(_hadAClaim, false)) {
        // The run has just ended: the ladder starts again from its first rung.
        RenderTierContents();
    }
    // Whole hours only: 86400 seconds read 24, and 5400 read 1.
    TimerLabel->SetText(
        Loc::alize("hour_amount", {{"amount", FormatGrouped(_config.duration_seconds() / SecondsPerHour)}}));
}

Task<bool> AdLadderDialog::BeginAdWatch(int tierIndex) {
    // Only the next rung pays, and only once: another rung's tap, a second tap, or one on a finished ladder is ignored.
    if (_isClaiming || tierIndex != CurrentTier() || tierIndex >= _config.tiers_size()) {
        co_return false;
    }
    // Held across the video and the claim, and let go on every way out, including an exception.
    const ScopeGuard claiming = HoldFlag(_isClaiming);
    const game::AdLadderTier tier = _config.tiers(tierIndex);
    if (tier.isfree()) {
        co_await RewardAdLadderTier(tier);
        co_return true;
    }

    // The prompt uses the index from zero, so the rung labelled 1 in its cell is "W2E Tier 0"
    // here.
    const AdPromptResult prompt{true, fmt::format("W2E Tier {}", tierIndex)};
    std::string currency = "Unknown";
    int amount = 0;
    // The last resource grant wins and amounts are not added up: grants of 50 and then 20 pass on
    // 20. A tier without any passes "Unknown" and 0.
    for (const game::Grant& grant : tier.grants()) {
        if (grant.grant_type() == game::ResourceGrant) {
            currency = GameState::Player->Templates().GetEntityTemplateName(grant.grant_subject_id());
            amount = grant.grant_amount();
        }
    }
    const VideoAdDisplayResult video = co_await SpawnRewardedVideo::Spawn(prompt, VideoSource, currency, amount);
    if (video.ShouldReward) {
        co_await RewardAdLadderTier(tier);
        co_return true;
    }
    // A video that finished but earned no reward ends quietly; only a failed one raises the alert.
    // The alert is not awaited, so the claim is released while it is still on screen.
    if (!video.FinishedSuccessfully) {
        WrapErrors(AlertDialog::Display(Loc::alize("ad_failed_title"), Loc::alize("ad_failed_body"), {},
                                        /*systemLayer=*/true));
    }
    co_return false;
}

Task<> AdLadderDialog::RewardAdLadderTier(game::AdLadderTier tier) {
    // The claim comes first: if it throws, no fly-up plays and the dialog does not report a claim.
    co_await SpawnRewardedVideo::Pay(ClaimAdLadderRewardCommand::Create({.LadderEtid = _ladderEtid}));
    _claimedAny = true;
    int shown = 0;
    for (const game::Grant& grant : tier.grants()) {
        // The delay grows only with grants that fly up, so other kinds leave no gap: the first
        // three start after 0, 500 and 1000 ms.
        const FlyUpText::Wait delay = FlyUpSpacing * shown;
        if (grant.grant_type() == game::ResourceGrant) {
            WrapErrors(FlyUpText::Play(grant.grant_subject_id(), grant.grant_amount(), delay));
            ++shown;
        } else if (grant.grant_type() == game::ExtendAdFreeGrant) {
            // The grant counts minutes and the fly-up shows whole hours, so 120 becomes 2 and 90
            // becomes 1.
            WrapErrors(FlyUpText::Play(KnownETs::FeatureAdFreeGameplay, grant.grant_amount() / MinutesPerHour, delay));
            ++shown;
        }
    }
    Redraw();
}

void AdLadderCell::OnNewDataReceived() {
    const auto& data = *DataAs<AdLadderCellData>();
    // The rewards are cleaned up only when the cell takes on another rung, not when the same one
    // is redrawn. The initial -1 matches no rung, so the first data also takes this path.
    if (data.TierNum != _shownTier) {
        for (RewardLineItem* reward : Rewards) {
            reward->CleanUp();
        }
        _shownTier = data.TierNum;
    }
    // Every slot is rendered with null before the grants are filled in, so one beyond this rung's
    // last grant does not keep an earlier reward.
    for (RewardLineItem* reward : Rewards) {
        reward->Render(nullptr);
    }
    LockedBackground->SetActive(!data.HasGranted && !data.IsUnlocked);
    // A claimed rung counts as unlocked too, so both flags are tested here; exactly one of the
    // three backgrounds is on.
    ActiveBackground->SetActive(data.IsUnlocked && !data.HasGranted);
    GrantedBackground->SetActive(data.HasGranted);
    CostSwitch.Set(data.IsFree ? Cost::Free : Cost::Video);
    for (TextLabel* label : RankLabels) {
        label->SetText(FormatGrouped(data.TierNum + 1));
    }
    // Stops at the shorter of the two: with 3 slots and 4 grants, the fourth is claimed but not
    // shown in the cell.
    for (std::size_t i = 0; i < data.Grants.size() && i < Rewards.size(); ++i) {
        Rewards[i]->Render(&data.Grants[i]);
    }
}

Task<> AdLadderCell::OnWatchAdClicked() {
    const auto* data = DataAs<AdLadderCellData>();
    // A tap on a cell without data or without a dialog does nothing. The answer is not used, as a
    // paid claim redraws the rungs itself.
    if (data && data->ContainingDialog) {
        co_await data->ContainingDialog->BeginAdWatch(data->TierNum);
    }
}

} // namespace glimmer
