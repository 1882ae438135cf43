#include "ui/scratchcard/ScratchCardDialog.h"

#include "base/AssetManager.h"
#include "base/GameState.h"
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

const game::ScratchCardComponent& ScratchCardDialog::Config() const {
    const game::EntityTemplate* const card = ET::Get(Parameters());
    return card ? card->components().scratch_card() : game::ScratchCardComponent::default_instance();
}

void ScratchCardDialog::Show() {
    _winningReward = ScratchCards::ChooseWinningPrize(*GameState::Player, Config());
    // A card without a prize can only be closed.
    ClaimButtonObject->SetActive(_winningReward.has_value());
    WrapErrors(AddAllDisplayRewards());
    ScratchCardManager->SetInputEnabled(false);
    ScratchCardManager->ErasedFractionChanged.Subscribe(this, &ScratchCardDialog::OnScratchingProgress);
}

Task<> ScratchCardDialog::AddAllDisplayRewards() {
    if (!_winningReward) {
        co_return;
    }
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
    if (!_isClaiming && !_claimed && _winningReward) {
        WrapErrors(OnScratchButtonClickAsync());
    }
}

Task<> ScratchCardDialog::OnScratchButtonClickAsync() {
    const ScopeGuard busy = HoldFlag(_isClaiming);
    const VideoAdDisplayResult video = co_await SpawnRewardedVideo::Spawn(
        {.ShouldShow = true, .Reason = VideoSource}, VideoSource, std::nullopt, SpawnRewardedVideo::NoAmount, false);
    if (!video.ShouldReward || IsClosed()) {
        co_return;
    }
    _claimed = true;
    CloseButtonObject->SetActive(false);
    ClaimButtonObject->SetActive(false);
    const game::Grant prize = Config().rewards(*_winningReward).grant();
    // The video paid for the prize, which is saved as it is paid.
    const game::PlayerCommandResult result = co_await EnqueueAndSave(ClaimScratchCardCommand::Create(prize));
    const auto& grants = result.generic_grants_command_result().grants();
    _claimCommandGrantResults.assign(grants.begin(), grants.end());
    ScratchCardManager->SetInputEnabled(true);
}

void ScratchCardDialog::OnScratchingProgress(float progress) {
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
    // Once the prize is claimed the card closes only by being scratched.
    if (!_claimed) {
        Close();
    }
}

} // namespace glimmer
