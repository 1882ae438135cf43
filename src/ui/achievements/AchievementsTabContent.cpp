/*
 * Runs the lobby's achievements tab and counts what its badge shows. Model events arrive through
 * DailyTasks::Follow and lead to Render or OnClaimed. A claim made in the tab's own list takes a
 * longer path: OnClaimed holds back the redraw while the sequence plays, and OnAchievementClaimed
 * then animates the experience bar, shows any level-up and renders.
 */
#include "ui/achievements/AchievementsTabContent.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "events/ModelEventBus.h"
#include "events/ViewEventBus.h"
#include "game/achievements/AchievementTiers.h"
#include "game/achievements/AchievementsManager.h"
#include "player/Player.h"
#include "ui/achievements/AchievementDialogs.h"
#include "ui/achievements/DailyTaskViews.h"
#include "ui/dialogs/rewards/LevelUpDialog.h"

namespace glimmer {

GLIMMER_SCRIPT(AchievementsTabContent);

void AchievementsTabContent::Init(TabButton& button) {
    BaseHomeTabContent::Init(button);
    // The list may call this after the tab is gone; the Ref is tested at that moment, and a
    // finished task is returned instead of touching the tab.
    AchievementsList->OnAchievementClaimed = [tab = Ref<AchievementsTabContent>(this)]() -> Task<> {
        return tab ? tab->OnAchievementClaimed() : CompletedTask();
    };
}

void AchievementsTabContent::Display() {
    BaseHomeTabContent::Display();
    if (ServiceLocator::Achievements) {
        ServiceLocator::Achievements->LogViewScreenStats("tab");
    }
    ServiceLocator::ViewEvents->Raise(game::AchievementsTabShownViewEvent());
    if (AchievementsTutorialDialog::ShouldDisplay()) {
        WrapErrors(AchievementsTutorialDialog::Display());
    }
    Render();
    ProfileWidget->SetupAsMe();
}

void AchievementsTabContent::Render() {
    // The list is set up at its first showing: its daily cells mark what they show as seen.
    if (!std::exchange(_isListSetUp, true)) {
        AchievementsList->Setup();
    } else {
        AchievementsList->UpdateUI();
    }
}

void AchievementsTabContent::Subscribe() {
    BaseHomeTabContent::Subscribe();
    DailyTasks::Follow(GameState::Player->Events(), this, &AchievementsTabContent::Render,
                       &AchievementsTabContent::OnClaimed);
}

void AchievementsTabContent::Unsubscribe() {
    // Drops the handlers that Subscribe registers through DailyTasks::Follow, so a change to the
    // events followed there has to be matched here.
    ModelEventBus& events = GameState::Player->Events();
    events.Unsubscribe<game::AchievementScoredModelEvent>(this);
    events.Unsubscribe<game::AchievementScoreResetModelEvent>(this);
    events.Unsubscribe<game::AchievementTierClaimedModelEvent>(this);
    events.Unsubscribe<game::AchievementGroupRewardClaimedModelEvent>(this);
    events.Unsubscribe<game::GroupAchievementActivatedModelEvent>(this);
    events.Unsubscribe<game::GroupAchievementClearedModelEvent>(this);
}

void AchievementsTabContent::OnClaimed() {
    // A claim of the tab's own list renders once its sequence has played; one made elsewhere, as in the achievements
    // dialog over the tab, and a change of a group's set render now, so that the tab offers nothing that is claimed
    // already or gone.
    if (!AchievementsList->IsPlayingClaim()) {
        Render();
    }
}

void AchievementsTabContent::OnHelpClicked() {
    WrapErrors(AchievementsTutorialDialog::Display());
}

Task<> AchievementsTabContent::OnAchievementClaimed() {
    // Read before the animation, which needs to know whether a level was gained.
    const std::optional<int> levelConfig = LevelUpDialog::HasUnseenLevelUp();
    co_await ProfileWidget->AnimateProgressBar(levelConfig.has_value());
    if (levelConfig) {
        co_await LevelUpDialog::Display(*levelConfig);
        // Brings the bar in line with the new level once the dialog's task has finished.
        ProfileWidget->UpdateXpProgressBar();
    }
    // Makes up for the redraw that OnClaimed skipped while the claim was playing.
    Render();
}

int AchievementsBadgeCount() {
    // Zero also hides the badge, since the tab shows it for counts above zero alone.
    if (!ServiceLocator::Achievements || !ServiceLocator::Achievements->IsEnabled()) {
        return 0;
    }
    const AchievementsManager& achievements = *ServiceLocator::Achievements;
    const std::vector<const game::EntityTemplate*> active = achievements.GetAllActiveAchievements();
    // Each achievement counts at most once, even a daily one that is both claimable and unseen.
    // One claimable achievement, one unseen daily goal and one seen daily task that is not
    // claimable make 2.
    return static_cast<int>(std::ranges::count_if(active, [&](const game::EntityTemplate* et) {
        const bool isDaily = AchievementTiers::IsDailyGoal(*et) || AchievementTiers::IsDailyTask(*et);
        return achievements.IsAchievementTierClaimable(*et) || (isDaily && !achievements.HasAchievementBeenSeen(*et));
    }));
}

} // namespace glimmer
