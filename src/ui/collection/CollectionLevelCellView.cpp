/*
 * Draws one rung of the collection ladder and lets the player claim its reward. Setup takes a
 * rung's data, and Render works out from it and the player's record whether the rung is locked,
 * claimable or claimed. A tap on the claim button saves the claim through a command first, then
 * tells the listeners, and only then shows the reward: a dialog for a tile set, a flight to the
 * profile, or the opening of a chest.
 */
#include "ui/collection/CollectionLevelCellView.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "commands/economy/TileCommands.h"
#include "common/Culture.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/collection/CollectionLevelDialog.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"
#include "ui/dialogs/rewards/LevelUpDialog.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UXHighlightableElement.h"
#include "ui/helpers/SafeSet.h"
#include "ui/widgets/rewards/Doober.h"

namespace glimmer {
namespace {

/// The one reward that a tutorial points at.
constexpr int TutorialThreshold = 1;
constexpr float ReachedPunch = 0.15f;
constexpr float ReachedSeconds = 0.4f;

bool IsChest(const game::Grant& grant) {
    return grant.grant_type() == game::LootGrant || grant.grant_type() == game::LootTableGrant;
}

} // namespace

GLIMMER_SCRIPT(CollectionLevelCellView);

void CollectionLevelCellView::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
    BaseScrollerCellView::Setup(std::move(cellData));
    // A cell serves one rung after another. A punch still running for the last rung would go on
    // scaling the card, so it is stopped and the scale put back to 1.
    Tweens::Kill(*Card);
    Card->SetScale(1);
    OfferToTutorial();
    RenderStubs();
    Render();
}

void CollectionLevelCellView::OfferToTutorial() {
    const Ref<UXHighlightableElement> highlightable = Card->GetComponent<UXHighlightableElement>();
    // Taken off before its key changes, so a cell that once showed the tutorial's reward does not
    // go on answering for it with another rung.
    highlightable->UnRegister();
    highlightable->HighlightKey.clear();
    if (Data->Unlock.collection_level_threshold() == TutorialThreshold) {
        highlightable->HighlightKey = fmt::format("collection_level_reward_{}", TutorialThreshold);
        highlightable->Register();
    }
}

bool CollectionLevelCellView::IsClaimable() const {
    const auto& uncollected = GameState::Player->Record().collection_level_thresholds_uncollected();
    return !Data->Locked && uncollected.contains(Data->Unlock.collection_level_threshold());
}

void CollectionLevelCellView::Render() {
    // Locked, claimable and claimed exclude one another, so exactly one of the lock, the claim
    // button and the check mark shows. Claimed is deduced: the rung is reached and no longer among
    // the uncollected thresholds.
    const bool isClaimed = !Data->Locked && !IsClaimable();
    AlignmentSwitch.Set(Data->LeftAligned ? Side::Left : Side::Right);
    LevelLabel->SetText(FormatGrouped(Data->Unlock.collection_level_threshold()));
    ClaimContainer->SetActive(IsClaimable());
    Lock->SetActive(Data->Locked);
    CheckMark->SetActive(isClaimed);
    RenderReward(isClaimed);
}

void CollectionLevelCellView::RenderReward(bool isClaimed) {
    const game::CollectionLevelReward& reward = Data->Unlock;
    // The tile set is tested first, so a reward that has both a set and a grant shows the set.
    // OnClaimClicked keeps the same order.
    if (reward.tile_set_unlock_etid() > 0) {
        UIManager::SetIcon(TileSetIcon, reward.tile_set_unlock_etid());
        RewardSwitch.Set(RewardLook::TileSet);
    } else if (IsChest(reward.grant())) {
        ChestSwitch->SetState(reward.chest_type());
        RewardSwitch.Set(RewardLook::Chest);
    } else if (reward.grant().grant_type() == game::ResourceGrant) {
        ResourceReward->Render(reward.grant(), /*includeAmtX=*/true);
        ResourceReward->ToggleAmountText(!isClaimed);
        RewardSwitch.Set(RewardLook::Resource);
    } else {
        // Without this a reused cell would keep the look of its last rung.
        RewardSwitch.Clear();
    }
}

void CollectionLevelCellView::RenderStubs() {
    while (std::ssize(CollectionLevelStubs) < Data->NumStubs) {
        CollectionLevelStubs.push_back(StubTemplate.Instantiate<TextLabel>(Stubs));
    }
    // Labels are kept for later rungs and hidden when there are too many. With a threshold of 10
    // and 4 stubs they read 9, 8, 7 and 6, and a fifth label is switched off. The index goes up
    // inside the first call, so the text must be set after it.
    for (int index = 0; const Ref<TextLabel>& stub : CollectionLevelStubs) {
        stub->SetActive(++index <= Data->NumStubs);
        stub->SetText(FormatGrouped(Data->Unlock.collection_level_threshold() - index));
    }
}

void CollectionLevelCellView::OnCollectionLevelReached() {
    Render();
    ServiceLocator::Sound->PlayClip("CollectionLevelReward");
    Tweens::PunchScale(Card, ReachedPunch, ReachedSeconds, /*vibrato=*/1);
}

Task<> CollectionLevelCellView::OnClaimClicked() {
    // The flag is shared by all cells, so while one claim is being saved, taps on the others do
    // nothing.
    if (!IsClaimable() || _isAnyClaiming) {
        co_return;
    }
    // The cell may be given another rung while it waits.
    const game::CollectionLevelReward reward = Data->Unlock;
    const Ref<CollectionLevelDialog> ladder = GetComponentInParent<CollectionLevelDialog>();

    ScopeGuard claiming = HoldFlag(_isAnyClaiming);
    // Kept before its reward shows: a crash a moment later neither offers the rung again nor shows what was lost.
    const game::PlayerCommandResult result = co_await EnqueueAndSave(
        ClaimCollectionLevelCommand::Create({.CollectionLevel = reward.collection_level_threshold()}));
    // The save is done, so another rung may be claimed while this one's reward is still on show.
    claiming.Release();
    OnCollectionRewardClaimed.Raise();
    // The dialog may have closed during the wait. The listeners have been told by now, but there
    // is nowhere left to show the reward.
    if (!ladder) {
        co_return;
    }
    Render();

    const auto& grants = result.generic_grants_command_result().grants();
    if (reward.tile_set_unlock_etid() > 0) {
        co_await UnlockTileSetDialog::Display(GameState::Player->RequireEntityTemplate(reward.tile_set_unlock_etid()));
    } else if (!IsChest(reward.grant())) {
        // The test for a chest comes before the one for grants, so a chest whose command granted
        // nothing opens no overlay and does not end up here.
        co_await FlyToProfile(ladder->MyProfile, reward.grant().grant_subject_id());
    } else if (!grants.empty()) {
        co_await ladder->ChestOverlay->DisplayCollectionReward(reward.chest_type(), {grants.begin(), grants.end()},
                                                               ladder->IsSystemDialog());
    }
}

Task<> CollectionLevelCellView::FlyToProfile(Ref<PlayerProfileWidget> profile, int resourceEtid) {
    co_await Doober::Spawn(ResourceReward.Get(), profile->XpIconRt, resourceEtid);
    if (const std::optional<int> levelConfig = LevelUpDialog::HasUnseenLevelUp()) {
        co_await LevelUpDialog::Display(*levelConfig);
    }
    // The widget may have gone while the flight and the dialog were awaited.
    if (profile) {
        profile->UpdateXpProgressBar();
    }
}

} // namespace glimmer
