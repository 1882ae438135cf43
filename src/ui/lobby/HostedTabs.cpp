/*
 * Connects three lobby tabs to the features that they host: achievements, the shop and the
 * leagues. Each `Display` runs the base tab's showing and brings up its hosted view, starting
 * dialogs and commands through `WrapErrors` without waiting for them. The achievements tab also
 * stays live while subscribed: a scored achievement draws its list again, and a claim made in the
 * list comes back to the tab, which plays the experience bar and any level-up in turn.
 */
#include "ui/lobby/HostedTabs.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "commands/account/FlagCommands.h"
#include "events/ModelEventBus.h"
#include "events/ViewEventBus.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/achievements/AchievementDialogs.h"
#include "ui/dialogs/rewards/LevelUpDialog.h"
#include "ui/lobby/LobbyScreenView.h"

namespace glimmer {

GLIMMER_SCRIPT(AchievementsTabContent);
GLIMMER_SCRIPT(ShopTabContent);
GLIMMER_SCRIPT(LeaguesTabContent);

void AchievementsTabContent::Init(TabButton& button) {
    BaseHomeTabContent::Init(button);
    // The list calls back through a `Ref` and not a bare `this`, so a claim that arrives once the
    // tab is gone finds it empty and gets a completed task to await.
    AchievementsList->OnAchievementClaimed = [tab = Ref<AchievementsTabContent>(this)]() -> Task<> {
        return tab ? tab->OnAchievementClaimed() : CompletedTask();
    };
}

void AchievementsTabContent::Display() {
    BaseHomeTabContent::Display();
    Stats::Count(StatsAction::achievements_view_screen, StatsProp::source, "tab");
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
    GameState::Player->Events().Subscribe<game::AchievementScoredModelEvent>(this, &AchievementsTabContent::Render);
}

void AchievementsTabContent::Unsubscribe() {
    GameState::Player->Events().Unsubscribe<game::AchievementScoredModelEvent>(this);
}

void AchievementsTabContent::OnHelpClicked() {
    WrapErrors(AchievementsTutorialDialog::Display());
}

Task<> AchievementsTabContent::OnAchievementClaimed() {
    // Read once before the first wait, so that the same answer steers both the bar's animation and
    // the dialog after it. The bar is set again only after the dialog has closed, and the list is
    // drawn last, whether or not there was a level.
    const std::optional<int> levelConfig = LevelUpDialog::HasUnseenLevelUp();
    co_await ProfileWidget->AnimateProgressBar(levelConfig.has_value());
    if (levelConfig) {
        co_await LevelUpDialog::Display(*levelConfig);
        ProfileWidget->UpdateXpProgressBar();
    }
    Render();
}

void ShopTabContent::Display() {
    EmbeddedShopDialog->ShowFromTab(StatsSource);
    BaseHomeTabContent::Display();
    // Sent at each showing and not only the first; setting the flag to 1 again leaves the same
    // value.
    WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = kShopBadgeClearFlag, .FlagValue = 1})));
    if (const Ref<LobbyScreenView> lobby = LobbyScreenView::Active()) {
        BackButton->SetActive(!lobby->ShopTabButton->ActiveSelf());
    }
}

void ShopTabContent::OnBackButtonClick() {
    if (const Ref<LobbyScreenView> lobby = LobbyScreenView::Active()) {
        lobby->OnHomeButtonClicked();
    }
}

void LeaguesTabContent::Display() {
    WrapErrors(LeagueDialog->Display());
    BaseHomeTabContent::Display();
}

} // namespace glimmer
