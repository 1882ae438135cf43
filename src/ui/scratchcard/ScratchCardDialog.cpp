/*
 * Runs one scratch card from the tap to the payout. A tap on the claim button starts a rewarded
 * video; when that pays, the claim command draws the prize, shuffled cells are laid out under the
 * cover, and the cover begins to take touches. The cover's progress event then leads to the
 * reveal, the fly-up of what was granted and the closing. Two flags keep the order: _isClaiming
 * spans the video and the claim, and _claimed stays set once the video has paid, so one dialog
 * claims at most once.
 */
#include "ui/scratchcard/ScratchCardDialog.h"

#include "base/AssetManager.h"
#include "base/ServiceLocator.h"
#include "commands/economy/RewardCommands.h"
#include "common/Culture.h"
#include "common/Shuffle.h"
#include "content/ET.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Waits.h"
#include "meta/scratchcard/ScratchCards.h"
#include "monetization/ads/SpawnAds.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/AdReward.h"
#include "ui/framework/UIManager.h"
#include "ui/widgets/rewards/FlyUpText.h"

namespace glimmer {
namespace {

constexpr Logger Log{"ScratchCardDialog"};
constexpr char VideoSource[] = "scratch_card";
constexpr auto RevealPause = 2000ms;

} // namespace

GLIMMER_SCRIPT(ScratchCardItemUI);
GLIMMER_SCRIPT(ScratchCardDialog);

// The amount is set and the winning visuals are hidden before the template is looked up, so a cell
// with an unknown subject still shows its amount. An override icon counts only when its path is
// not empty.
void ScratchCardItemUI::Setup(const game::ScratchCardReward& reward) {
    const game::Grant& grant = reward.grant();
    AmountText->SetText(Culture::Current().Grouped(grant.grant_amount()));
    WinningVisuals->SetActive(false);
    const game::EntityTemplate* const subject = ET::Get(grant.grant_subject_id());
    if (!subject) {
        Log.Error("A scratch card's reward names no known template {}", grant.grant_subject_id());
        return;
    }
    if (RewardIcon && subject->components().has_asset()) {
        if (grant.has_override_icon() && !grant.override_icon().path().empty()) {
            UIManager::SetImage(*RewardIcon, grant.override_icon());
        } else {
            UIManager::SetIcon(*RewardIcon, *subject);
        }
    }
}

// An unknown card id yields the default component, whose reward list is empty; Show then hides the
// claim button and OnScratchCardButtonClick ignores taps.
const game::ScratchCardComponent& ScratchCardDialog::Config() const {
    const game::EntityTemplate* const card = ET::Get(Parameters());
    return card ? card->components().scratch_card() : game::ScratchCardComponent::default_instance();
}

void ScratchCardDialog::Show() {
    // A card without a prize can only be closed.
    ClaimButtonObject->SetActive(!Config().rewards().empty());
    ScratchCardManager->SetInputEnabled(false);
    ScratchCardManager->ErasedFractionChanged.Subscribe(this, &ScratchCardDialog::OnScratchingProgress);
}

Task<> ScratchCardDialog::AddAllDisplayRewards() {
    if (!_winningReward) {
        co_return;
    }
    // A copy held by the coroutine, because the loop below waits a frame after each cell and goes
    // on reading the rewards afterwards.
    const game::ScratchCardComponent config = Config();
    std::vector<int> entries = ScratchCards::GetScratchCardRewardsDisplay(config, *_winningReward);
    Shuffle(entries);
    for (const int entry : entries) {
        const game::ScratchCardReward& reward = config.rewards(entry);
        const Ref<ScratchCardItemUI> cell =
            ServiceLocator::AssetManager->CreateAsset<ScratchCardItemUI>(reward.reward_prefab(), *GridContainer);
        if (!cell) {
            Log.Error("No cell at {}", reward.reward_prefab());
            continue;
        }
        cell->Setup(reward);
        _cells.push_back(cell);
        // Entries are indices into the card's rewards; each cell with the drawn index joins the
        // set that lights up at the end.
        if (entry == *_winningReward) {
            _winningPrizeItems.push_back(cell);
        }
        co_await EndOfFrame();
        if (IsClosed()) {
            co_return;
        }
    }
}

void ScratchCardDialog::OnScratchCardButtonClick() {
    if (!_isClaiming && !_claimed && !Config().rewards().empty()) {
        WrapErrors(OnScratchButtonClickAsync());
    }
}

Task<> ScratchCardDialog::OnScratchButtonClickAsync() {
    const ScopeGuard busy = HoldFlag(_isClaiming);
    // A tap that no video can pay for yet is told so, over the card, which waits as it was.
    if (!IsVideoReadyElseSaySo()) {
        co_return;
    }
    const VideoAdDisplayResult video = co_await SpawnRewardedVideo::Spawn(
        {.ShouldShow = true, .Reason = VideoSource}, VideoSource, std::nullopt, SpawnRewardedVideo::NoAmount, false);
    if (!video.ShouldReward || IsClosed()) {
        AlertIfVideoBrokeOff(video);
        co_return;
    }
    // Set before the payment is awaited: _isClaiming falls when this coroutine ends, and from then
    // on only _claimed keeps Escape from closing the card unscratched.
    _claimed = true;
    CloseButtonObject->SetActive(false);
    ClaimButtonObject->SetActive(false);
    // The claim draws the prize, so that the draw is saved with what it paid; its cells are laid out under the cover
    // before the cover can be scratched.
    const game::PlayerCommandResult result =
        co_await SpawnRewardedVideo::Pay(ClaimScratchCardCommand::FromCard(Parameters()));
    const game::ScratchCardClaimResult& claim = result.scratch_card_claim_result();
    _winningReward = claim.prize_index();
    // Kept in a member, since the local result is gone with this coroutine and the fly-up needs
    // the grants only after the scratching.
    _claimCommandGrantResults.assign(claim.grants().begin(), claim.grants().end());
    co_await AddAllDisplayRewards();
    if (IsClosed()) {
        co_return;
    }
    ScratchCardManager->SetInputEnabled(true);
}

void ScratchCardDialog::OnScratchingProgress(float progress) {
    // With the surface's default grid of 16 by 12, or 192 flakes, the default share of 0.98 is
    // reached at 189 cleared (0.984), not at 188 (0.979). The flag keeps the touches that clear
    // the last few flakes from starting the reveal again.
    if (progress >= Setting<float>("scratchCardCompleteProgress", 0.98f) && !_scratchingCompleted) {
        _scratchingCompleted = true;
        WrapErrors(OnScratchingCompletedAsync());
    }
}

Task<> ScratchCardDialog::OnScratchingCompletedAsync() {
    for (const Ref<ScratchCardItemUI>& cell : _winningPrizeItems) {
        if (cell) {
            cell->ShowWinningVisuals();
        }
    }
    co_await Delay(RevealPause);
    co_await FlyUpText::Play(_claimCommandGrantResults, {}, false);
    Close();
}

void ScratchCardDialog::OnEscapePressed() {
    // While its video runs the card waits for what the video pays; once the prize is claimed it closes only by being
    // scratched.
    if (!_isClaiming && !_claimed) {
        Close();
    }
}

void ScratchCardDialog::OnCloseClicked() {
    OnEscapePressed();
}

} // namespace glimmer
