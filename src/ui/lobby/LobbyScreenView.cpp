#include "ui/lobby/LobbyScreenView.h"
#include "game/events/GameEventManager.h"
#include "ui/events/EventLobbyItems.h"
#include "ui/events/EventsTab.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "commands/account/FlagCommands.h"
#include "content/KnownETs.h"
#include "events/ModelEventBus.h"
#include "events/ViewEventBus.h"
#include "game/achievements/AchievementsManager.h"
#include "game/lobby/LevelMatchManager.h"
#include "game/pets/PetManager.h"
#include "meta/decoration/TaskManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "simulation/Enqueue.h"
#include "ui/dueljourney/DuelJourneyCards.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/helpers/SafeSet.h"
#include "ui/lobby/TabBadges.h"
#include "ui/pets/PetsHomeTabContent.h"
#include "ui/shop/SmallShopDialog.h"

namespace glimmer {

GLIMMER_SCRIPT(LobbyScreenView);

Ref<LobbyScreenView> LobbyScreenView::Active() {
    const Ref<BaseScene> scene = ServiceLocator::UI->ActiveScene;
    return scene ? dynamic_cast<LobbyScreenView*>(scene->GetActiveScreenView().Get()) : nullptr;
}

void LobbyScreenView::Init(BaseScene& scene, std::string id) {
    ScreenView::Init(scene, std::move(id));
    CosmeticsTabButton->SetFeature(KnownETs::FeatureCosmetics);
    AchievementsTabButton->SetFeature(KnownETs::FeatureAchievements);
    LeaguesTabButton->SetFeature(KnownETs::FeatureLeagues);
    EventsTabButton->SetFeature(KnownETs::FeatureEvents);
    TeamsTabButton->SetFeature(KnownETs::FeatureTeams);
    TeamsTabButton->SetActive(Feature::IsUnlocked(KnownETs::FeatureTeams));

    const bool hasDecoration = GameState::Player->GetExperimentVariant(ExperimentNames::DecorationMetagame) >= 1;
    DecorationTabButton->SetActive(hasDecoration);
    if (hasDecoration) {
        HomeTabButton->SetAsFirstSibling();
        DecorationTabButton->SetFeature(KnownETs::FeatureDecoration);
    }
    ShopTabButton->ClickOverrideHandler = Guarded(this, &LobbyScreenView::OnShopTabClickOverride);
}

Task<> LobbyScreenView::Setup(std::any args) {
    if (const Ref<PetManager> pets = ServiceLocator::PetManager.Get(); pets && pets->IsUnlocked()) {
        co_await pets->DefaultSetups();
        if (pets->GetPetStatus() == PetStatus::Uninitialized) {
            co_await pets->Init();
            PetManager::LogViewEgg();
        }
    }
    ChooseHomeContent();
    co_await ScreenView::Setup(std::move(args));
}

void LobbyScreenView::ChooseHomeContent() {
    DefaultHomeTabContainer->SetActive(false);
    VariantHomeTabContainer->SetActive(false);
    PetsHomeTabContainer->SetActive(false);
    const bool hasPet = ServiceLocator::PetManager && ServiceLocator::PetManager->IsActive();
    HomeTabButton->Contents = LevelMatchManager::IsUnlocked() ? VariantHomeTabContainer
                              : hasPet                        ? PetsHomeTabContainer
                                                              : DefaultHomeTabContainer;
    HomeTabButton->Contents->SetActive(true);
}

void LobbyScreenView::OnShowing(bool back) {
    ScreenView::OnShowing(back);
    TabContainer->Init();
    OpenTab(std::exchange(_autoOpenHomeTab, {}));
    ShowUnlockedTabs();
}

void LobbyScreenView::ShowUnlockedTabs() {
    const auto show = [](TabButton& button, bool isShown) {
        if (button.ActiveSelf() != isShown) {
            button.SetActive(isShown);
        }
    };
    show(*TeamsTabButton, Feature::IsUnlocked(KnownETs::FeatureTeams));
    const bool hasLeagues = Feature::IsUnlocked(KnownETs::FeatureLeagues);
    show(*LeaguesTabButton, hasLeagues);
    show(*ShopTabButton, !hasLeagues);
    for (TabButton* button : {CosmeticsTabButton.Get(), AchievementsTabButton.Get(), LeaguesTabButton.Get(),
                              EventsTabButton.Get(), TeamsTabButton.Get()}) {
        button->ShowLock();
    }
    // A tab that has just left the bar leaves the screen with it.
    if ((hasLeagues && ShopTabButton->IsActive()) || (!hasLeagues && LeaguesTabButton->IsActive())) {
        OnHomeButtonClicked();
    }
}

void LobbyScreenView::OpenTab(std::string_view tabName) {
    if (tabName == "events") {
        OnEventsButtonClicked();
    } else if (tabName == "achievements") {
        OnAchievementsButtonClicked();
    } else if (tabName == "shop") {
        OnShopTabButtonClicked();
    } else if (tabName == "cosmetics") {
        OnCosmeticsButtonClicked();
    } else if (tabName == "teams") {
        OnTeamsButtonClicked();
    } else {
        OnHomeButtonClicked();
    }
}

void LobbyScreenView::OnShown(bool back) {
    ScreenView::OnShown(back);
    if (ServiceLocator::UI->IsDialogOpen()) {
        return;
    }
    if (const Ref<PetsHomeTabContent> pets = OpenPetsTab(); pets && pets->CheckPet()) {
        return;
    }
    if (!TryStartScript()) {
        WrapErrors(TabContainer->ActiveTab()->Contents->PromptInterstitial());
    }
}

bool LobbyScreenView::TryStartScript() {
    if (Tutorial::LookForAndStartScripts(game::LobbyScreenContext)) {
        Stats::Count(StatsAction::ftue_view_main_lobby);
        return true;
    }
    const Player& player = *GameState::Player;
    if (Feature::IsUnlocked(KnownETs::FeatureDailyChallenge) &&
        player.GetExperimentVariant("ftue_daily_challenge") > 0 && HomeTabButton->IsActive() &&
        Tutorial::LookForAndStartScripts(game::DailyChallengeFtue)) {
        return true;
    }
    const bool isBadged = std::ranges::any_of(player.Record().cosmetics_state().badges_active(),
                                              [](const auto& badge) { return badge.second; });
    if (isBadged && !CosmeticsTabButton->IsActive() &&
        Tutorial::LookForAndStartScripts(game::LobbyScreenContextCosmeticsBadged)) {
        return true;
    }
    if (ServiceLocator::Achievements && ServiceLocator::Achievements->IsEnabled() &&
        Feature::IsUnlocked(KnownETs::FeatureAchievements) && !AchievementsTabButton->IsActive() &&
        Tutorial::LookForAndStartScripts(game::LobbyScreenContextAchievements)) {
        return true;
    }
    if (ServiceLocator::Events && ServiceLocator::Events->Enabled() && Feature::IsUnlocked(KnownETs::FeatureEvents) &&
        !EventsTabButton->IsActive() && Tutorial::LookForAndStartScripts(game::LobbyScreenContextEvents)) {
        return true;
    }
    return false;
}

bool LobbyScreenView::OnEscapePressed() {
    if (HomeTabButton->IsActive()) {
        return false;
    }
    OnHomeButtonClicked();
    return true;
}

void LobbyScreenView::Subscribe() {
    ScreenView::Subscribe();
    TabContainer->OnActiveTabChanged.Subscribe(this, &LobbyScreenView::OnActiveTabChanged);
    GameState::Player->Events().Subscribe<game::CommandProcessedModelEvent>(this, &LobbyScreenView::ShowUnlockedTabs);
    ServiceLocator::ViewEvents->Subscribe<game::RemoteConfigUpdatedViewEvent>(this,
                                                                              &LobbyScreenView::OnRemoteConfigUpdated);
    // A claim, a score or a task seen changes the count at once, whichever tab is open.
    GameState::Player->Events().Subscribe<game::CommandProcessedModelEvent>(this,
                                                                            &LobbyScreenView::UpdateAchievementsBadge);
}

void LobbyScreenView::Unsubscribe() {
    ScreenView::Unsubscribe();
    TabContainer->OnActiveTabChanged.Unsubscribe(this);
    if (GameState::Player) {
        GameState::Player->Events().Unsubscribe<game::CommandProcessedModelEvent>(this);
    }
    if (ServiceLocator::ViewEvents) {
        ServiceLocator::ViewEvents->Unsubscribe<game::RemoteConfigUpdatedViewEvent>(this);
    }
    if (GameState::Player) {
        GameState::Player->Events().Unsubscribe<game::CommandProcessedModelEvent>(this);
    }
}

void LobbyScreenView::OnHomeButtonClicked() {
    HomeTabButton->OnClicked();
    WrapErrors(UpdateTabBadges());
}

void LobbyScreenView::OpenShop(std::string source) {
    ShopTab->StatsSource = std::move(source);
    ShopTabButton->OnClicked();
}

void LobbyScreenView::OnLeaguesButtonClicked(std::string source) {
    LeaguesTab->StatsSource = std::move(source);
    LeaguesTabButton->OnClicked();
}

void LobbyScreenView::OnAlbumEventExpired() {
    OnHomeButtonClicked();
    AlbumTabButton->SetActive(false);
}

void LobbyScreenView::OnShopTabClickOverride(const Ref<TabButton>& button) {
    WrapErrors(OpenShopTab(button->TabName));
}

Task<> LobbyScreenView::OpenShopTab(std::string tabName) {
    if (GameState::Player->GetExperimentVariant(ExperimentNames::SmallShop) >= 1) {
        const ShopPurchaseResult smallShop = co_await SmallShopDialog::Display(/*fromTab=*/true, ShopTab->StatsSource);
        if (!smallShop.ShowMore) {
            co_return;
        }
    }
    TabContainer->SetTabActive(tabName);
}

void LobbyScreenView::OnActiveTabChanged() {
    WrapErrors(UpdateTabBadges());
    if (const Ref<PetsHomeTabContent> pets = OpenPetsTab()) {
        pets->CheckPet();
    }
}

Ref<PetsHomeTabContent> LobbyScreenView::OpenPetsTab() const {
    if (!HomeTabButton->IsActive() || !HomeTabButton->Contents) {
        return {};
    }
    return dynamic_cast<PetsHomeTabContent*>(HomeTabButton->Contents.Get());
}

void LobbyScreenView::OnRemoteConfigUpdated() {
    if (ServiceLocator::Achievements) {
        ServiceLocator::Achievements->OnRemoteConfigLoaded();
    }
    WrapErrors(UpdateTabBadges());
}

Task<> LobbyScreenView::UpdateTabBadges() {
    co_await TabBadges::RenewTilesBadge();
    const Player& player = *GameState::Player;
    CosmeticsTabButton->BadgeContainer->SetActive(TabBadges::HasTilesBadge(player));
    UpdateAchievementsBadge();
    ShopTabButton->BadgeContainer->SetActive(TabBadges::HasShopBadge(player, GameTime::Now()));
    EventsTabButton->BadgeContainer->SetActive(
        (HasFreeEventPlay() || HasOpenDuelJourney()) &&
        TabBadges::IsOlderThanADay(player, EventsTabContent::EventsTabBadgeTimerFlag, GameTime::Now()));
    UpdateDecorateBadge();
    TeamsTabButton->BadgeContainer->SetActive(false);
}

void LobbyScreenView::UpdateAchievementsBadge() {
    const int achievementsBadge = TabBadges::AchievementsBadgeCount();
    AchievementsTabButton->BadgeContainer->SetActive(achievementsBadge > 0);
    SafeSetText(AchievementsTabButton->BadgeText, std::to_string(achievementsBadge));
}

void LobbyScreenView::UpdateDecorateBadge() {
    DecorationTabButton->BadgeContainer->SetActive(false);
    if (!ServiceLocator::Task) {
        return;
    }
    const Player& player = *GameState::Player;
    const DateTime now = GameTime::Now();
    const bool flagged = player.CheckFlag(DecorateBadgeFlagKey);
    if (const std::optional<DateTime> timer = player.TryGetTimerDateTime(DecorateBadgeTimerKey); flagged && timer) {
        const DateTime heldOffUntil = *timer + TimeSpan::FromHours(24);
        if (now > *timer && now < heldOffUntil) {
            return;
        }
        if (now > heldOffUntil) {
            WrapErrors(Enqueue(SetTimerCommand::Create(
                {.TimerName = DecorateBadgeTimerKey, .TimerValue = now + TimeSpan::FromHours(12)})));
        }
    }
    const game::DecorationWorldTuning* world = DecorationWorlds::Current(player);
    if (!world) {
        return;
    }
    for (const int task :
         ServiceLocator::Task->GetActiveTasksInGroup(DecorationWorlds::GroupOf(world->task_world_etid()))) {
        if (ServiceLocator::Task->CanTaskBeCompleted(task)) {
            DecorationTabButton->BadgeContainer->SetActive(true);
            if (!flagged) {
                WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = DecorateBadgeFlagKey, .FlagValue = 1})));
                WrapErrors(Enqueue(SetTimerCommand::Create(
                    {.TimerName = DecorateBadgeTimerKey, .TimerValue = now + TimeSpan::FromHours(12)})));
            }
            return;
        }
    }
}

} // namespace glimmer
