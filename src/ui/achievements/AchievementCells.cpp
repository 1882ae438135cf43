/*
 * Draws achievement cells and runs their claims. Setting up a cell reads the achievement's score,
 * tier and state, switches the matching groups of objects on, and decides whether an action button
 * is shown. A tap on claim goes to the host through the cell's data, and the host can call the
 * cell back to claim the tier and let the rewards fly to a target. The daily cell adds a new
 * marker, a cooldown state and a chest overlay, and claims by itself if its host has no handler. A
 * flag shared by these paths keeps a second claim from starting.
 */
#include "ui/achievements/AchievementCells.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "game/TurnProgressChestManager.h"
#include "game/achievements/AchievementsManager.h"
#include "game/daily/DailyChallengeManager.h"
#include "game/rules/MatchTunings.h"
#include "monetization/ads/VideoAvailability.h"
#include "player/Player.h"
#include "ui/achievements/AchievementActions.h"
#include "ui/dialogs/rewards/ChestDialogs.h"
#include "ui/framework/UIManager.h"
#include "ui/helpers/SafeSet.h"
#include "ui/widgets/rewards/Doober.h"

namespace glimmer {
namespace {

constexpr Logger Log{"AchievementUI"};

AchievementsManager& Achievements() {
    return *ServiceLocator::Achievements;
}

/// The chest of the day that a score-chest achievement is about, or nothing for any other.
std::optional<int> ChestOfAction(game::AchievementScoreActionType type) {
    // The numbers are places in the day's row of chests and are compared with the player's current
    // chest index below.
    switch (type) {
    case game::OpenScoreChestWood:
        return 0;
    case game::OpenScoreChestSilver:
        return 1;
    case game::OpenScoreChestGold:
        return 2;
    default:
        return std::nullopt;
    }
}

/// Whether a video for gems can be offered now.
bool CanOfferVideo() {
    return IsVideoAvailable() && !IsGemRvCapped();
}

/// Whether playing can still open that chest today: not once the day's chests have gone past it.
bool CanStillOpenChest(int chest) {
    const Player& player = *GameState::Player;
    const DateTime nowLocal = GameTime::NowLocal();
    // With no state yet, or one from an earlier period, the row starts over and any chest is still
    // ahead.
    if (!player.Record().has_turn_progress_chest_state() ||
        TurnProgressChestManager::IsStateProgressExpired(player, nowLocal)) {
        return true;
    }
    const game::TurnProgressChestState& state = player.Record().turn_progress_chest_state();
    const int chests = GetTurnProgressChestComponent().tuning_size();
    if (state.current_chest_index() == chests - 1 && !state.current_rewards().empty()) {
        return false; // the day's last chest waits to be collected
    }
    int reached = state.current_chest_index();
    // A full chest counts as passed even though the index has not moved yet. With three chests,
    // index 0 and progress 50 of 50, the chest reached is 1: wood can no longer be opened, silver
    // and gold can. The second condition keeps the index inside the row.
    if (state.current_progress() >= state.current_threshold() && reached + 1 < chests) {
        ++reached;
    }
    return reached <= chest;
}

} // namespace

GLIMMER_SCRIPT(AchievementUIRewardItem);
GLIMMER_SCRIPT(AchievementUI);
GLIMMER_SCRIPT(AchievementUIDaily);

bool AchievementUIRewardItem::Setup(const game::Grant& grant) {
    // A refused grant leaves the icon and text as they were; the caller hides the slot or tries
    // the next grant in it.
    if (grant.grant_type() != game::ResourceGrant) {
        return false;
    }
    UIManager::SetIcon(*RewardIcon, grant.grant_subject_id());
    // The layout can turn the multiplication sign off for its slots; without that setting it is
    // shown.
    RewardAmount->SetText(Setting("includeX", true) ? FormatTimes(grant.grant_amount())
                                                    : FormatGrouped(grant.grant_amount()));
    return true;
}

// Fills the slots from the left and hides those left over. For a resource, another type and a
// resource in three slots, `Skip` fills two, and `EndTheRow` fills one and hides the rest. Grants
// beyond the last slot are neither shown nor counted.
int SetupRewardSlots(const std::vector<AchievementUIRewardItem*>& slots,
                     const google::protobuf::RepeatedPtrField<game::Grant>& grants, OtherGrants others) {
    int filled = 0;
    int grant = 0;
    for (AchievementUIRewardItem* slot : slots) {
        bool isFilled = false;
        while (grant < grants.size() && !isFilled) {
            isFilled = slot->Setup(grants[grant++]);
            if (!isFilled) {
                Log.Error("Achievements show resource rewards only, not grant type {}",
                          static_cast<int>(grants[grant - 1].grant_type()));
                if (others == OtherGrants::EndTheRow) {
                    // Comes after the log line, which still needs the index of the refused grant.
                    grant = grants.size();
                }
            }
        }
        slot->SetActive(isFilled);
        filled += isFilled ? 1 : 0;
    }
    return filled;
}

void AchievementUI::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
    BaseScrollerCellView::Setup(std::move(cellData));
    // A cell can be given new data, so what belonged to the former achievement is reset. A video
    // offer left standing would let `Update` switch that button on for an achievement without one.
    _claiming = false;
    _offersVideo.reset();
    const game::EntityTemplate* et = Achievement();
    if (!et || !ServiceLocator::Achievements) {
        return;
    }
    const AchievementsManager& achievements = Achievements();
    const game::AchievementComponent& achievement = et->components().achievement();
    const game::AchievementState& state = AchievementsManager::GetAchievementState(et->entity_template_id());
    const game::AchievementTierGoal* goal = achievements.GetCurrentTierGoal(*et);
    // Without a current tier the goal is 0, which also leaves the bar empty and the rewards
    // hidden.
    const int goalScore = goal ? achievements.GetGoalScore(*et, *goal) : 0;

    if (IconImage) {
        IconImage->SetActive(achievement.presentation().has_icon());
        if (achievement.presentation().has_icon()) {
            UIManager::SetIcon(*IconImage, achievement.presentation().icon());
        }
    }
    NameText->SetText(achievement.presentation().has_name() ? Loc::alize(achievement.presentation().name()) : "");
    DescriptionText->SetText(achievements.GetDescriptionString(*et));
    // The score is not capped: a tier that waits for its claim may show more than its goal.
    ProgressText->SetText(fmt::format("{}/{}", FormatGrouped(state.score()), FormatGrouped(goalScore)));
    // The test for 0 avoids a division by zero. A score of 30 for a goal of 20 gives 1.5, which is
    // cut to a full bar while the text reads 30/20.
    SetProgressBarWidth(goalScore > 0 ? static_cast<float>(state.score()) / static_cast<float>(goalScore) : 0);

    ToggleRewardVisibility(true);
    if (goal) {
        SetupRewardItems(goal->rewards());
    } else {
        ToggleRewardVisibility(false);
    }

    // All four groups go off before the right ones go on, so an object listed in several groups
    // ends up visible if one of them applies.
    SafeSetActive(CompleteStateObjs, false);
    SafeSetActive(IncompleteStateObjs, false);
    SafeSetActive(ClaimStateObjs, false);
    SafeSetActive(NormalStateObjs, false);
    const bool isComplete = achievements.IsAchievementComplete(*et);
    const bool isClaimable = achievements.IsAchievementTierClaimable(*et);
    if (isComplete) {
        SafeSetActive(CompleteStateObjs, true);
        ToggleRewardVisibility(false);
    } else {
        // An incomplete achievement shows two groups: this one, and either the claim or the normal
        // one.
        SafeSetActive(IncompleteStateObjs, true);
        SafeSetActive(isClaimable ? ClaimStateObjs : NormalStateObjs, true);
    }

    // Hidden first because the choice below may have to wait for Quibbo's word, and a button from
    // earlier data must not show meanwhile.
    SafeSetActive(PlayActionButton, false);
    SafeSetActive(RvActionButton, false);
    SafeSetActive(ActionButton, false);
    // A cell whose host runs no actions, as after a match, shows no button that would do nothing.
    if (ActionButton && Data->OnClickAction && !isClaimable && !isComplete &&
        !achievement.presentation().click_action().empty()) {
        WrapErrors(SetupClickActionButton());
    }
}

void AchievementUI::SetProgressBarWidth(float fraction) {
    if (ProgressBar) {
        ProgressBar->SetValue(std::clamp(fraction, 0.0f, 1.0f));
    }
}

void AchievementUI::ToggleRewardVisibility(bool on) {
    SafeSetActive(RewardItems, on);
}

void AchievementUI::SetupRewardItems(const google::protobuf::RepeatedPtrField<game::Grant>& grants) {
    SetupRewardSlots({RewardItems.begin(), RewardItems.end()}, grants, OtherGrants::Skip);
}

Task<> AchievementUI::SetupClickActionButton() {
    const game::EntityTemplate* et = Achievement();
    if (!et) {
        co_return;
    }
    const game::AchievementComponent& achievement = et->components().achievement();
    const std::string& action = achievement.presentation().click_action();
    if (action == "watch_rv") {
        // Remembering the offer is what makes `Update` watch this cell; for other actions the
        // value stays empty.
        _offersVideo = CanOfferVideo();
        SafeSetActive(RvActionButton, *_offersVideo);
        // Set even while the button is hidden, since `Update` may show it later without touching
        // the text.
        SafeSetText(RvAmountText, FormatTimes(GameState::Player->Tuning().waiting_rv_gem_amount()));
    } else if (action == "play_match") {
        const std::optional<int> chest = ChestOfAction(achievement.score_action().type());
        // An achievement that is not about a chest keeps its play button. One about a chest loses
        // it when that chest can no longer be opened today.
        SafeSetActive(PlayActionButton, !chest || CanStillOpenChest(*chest));
    } else if (action == "play_daily") {
        SafeSetActive(PlayActionButton, DailyChallengeManager::IsDailyChallengeAvailable());
    } else if (action == "quibbo") {
        const bool isPlayable = co_await AchievementActions::IsQuibboPlayable();
        // The list may have been closed during the wait, and then the button must not be touched.
        if (IsDestroyed()) {
            co_return;
        }
        SafeSetActive(ActionButton, isPlayable);
        SafeSetText(ActionButtonText, Loc::alize(achievement.presentation().click_action_display()));
    } else {
        // An action that the game does not know would show a button that does nothing.
        SafeSetActive(ActionButton, AchievementActions::LeadsAway(action));
        SafeSetText(ActionButtonText, Loc::alize(achievement.presentation().click_action_display()));
    }
}

void AchievementUI::Update() {
    // A video that loads after the list was built is offered, and one taken back or capped meanwhile is not.
    if (_offersVideo && *_offersVideo != CanOfferVideo()) {
        _offersVideo = CanOfferVideo();
        SafeSetActive(RvActionButton, *_offersVideo);
    }
}

void AchievementUI::OnClaimClicked() {
    if (!_claiming && Data && Data->OnClaim) {
        Data->OnClaim(this);
    }
}

void AchievementUI::OnActionButtonClicked() {
    if (const game::EntityTemplate* et = Achievement(); et && Data && Data->OnClickAction) {
        Data->OnClickAction(et->components().achievement().presentation().click_action());
    }
}

Task<> AchievementUI::BeginClaim(Ref<GameObject> target) {
    const game::EntityTemplate* et = Achievement();
    if (!et) {
        co_return;
    }
    // Held until the last reward has flown, not just until the claim is answered, so taps during
    // the animation do nothing.
    const ScopeGuard claiming = HoldFlag(_claiming);
    const std::optional<std::vector<game::Grant>> grants =
        co_await Achievements().ClaimAchievementTierRewards(et->entity_template_id());
    if (!grants) {
        co_return;
    }
    for (const game::Grant& grant : *grants) {
        // Checked before each flight, as the target or the cell may vanish during the one before.
        // Stopping here skips animation alone: the tier has already been claimed.
        if (!target || IsDestroyed()) {
            break;
        }
        co_await Doober::Spawn(DooberFrom.Get(), *target, grant.grant_subject_id());
    }
}

void AchievementUIDaily::SetAchievement(std::shared_ptr<AchievementUICellData> cellData) {
    Setup(std::move(cellData));
    SafeSetActive(CooldownStateObjs, false);
    const game::EntityTemplate* et = Achievement();
    if (!et || !ServiceLocator::Achievements) {
        return;
    }
    const AchievementsManager& achievements = Achievements();
    // Must be read before the achievement is marked as seen below, or the marker would not appear
    // on the first showing. A claimable tier shows its claim state without the marker.
    SafeSetActive(NewStateObjs,
                  !achievements.HasAchievementBeenSeen(*et) && !achievements.IsAchievementTierClaimable(*et));
    achievements.SetAchievementSeen(*et);
}

void AchievementUIDaily::SetCooldown() {
    // Call this after `SetAchievement`, which switches the cooldown objects off again.
    SafeSetActive(CooldownStateObjs, true);
    SafeSetActive(NewStateObjs, false);
}

Task<> AchievementUIDaily::BeginClaim(Ref<GameObject> target) {
    if (SkipsChestReward()) {
        co_await AchievementUI::BeginClaim(std::move(target));
        co_return;
    }
    const game::EntityTemplate* et = Achievement();
    if (!et) {
        co_return;
    }
    // Keeps the data alive through the claim and the chest overlay, so the cell can be set up
    // again from the same achievement afterwards.
    const std::shared_ptr<AchievementUICellData> data = Data;
    {
        // The inner scope releases the flag before the cell is redrawn, which makes the next tier
        // claimable at once.
        const ScopeGuard claiming = HoldFlag(_claiming);
        const std::optional<std::vector<game::Grant>> grants =
            co_await Achievements().ClaimAchievementTierRewards(et->entity_template_id());
        if (grants) {
            // The chest overlay presents the rewards here, so this path does not use `target`.
            co_await ChestOverlayDialog::Display("wood", *grants);
        }
    }
    if (!IsDestroyed()) {
        // Redraws the cell even if the claim gave nothing, so that it shows the achievement's
        // present state.
        SetAchievement(data);
    }
}

void AchievementUIDaily::OnClaimClicked() {
    if (Data && Data->OnClaim) {
        AchievementUI::OnClaimClicked();
    } else if (!_claiming) {
        // With no host handler there is no target to fly to. If the chest is skipped, the rewards
        // are then claimed without an animation.
        WrapErrors(BeginClaim(nullptr));
    }
}

} // namespace glimmer
