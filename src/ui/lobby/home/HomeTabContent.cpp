#include "ui/lobby/home/HomeTabContent.h"

#include "base/AssetManager.h"
#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/analytics/Attribution.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "base/services/LocalNotifManager.h"
#include "commands/account/FlagCommands.h"
#include "common/Timestamps.h"
#include "content/EntityTemplateManager.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Clock.h"
#include "events/ModelEventBus.h"
#include "events/ViewEventBus.h"
#include "game/TurnProgressChestManager.h"
#include "game/ZorbickGameManager.h"
#include "game/daily/DailyChallengeManager.h"
#include "game/lobby/LevelMatchManager.h"
#include "game/rules/MatchTunings.h"
#include "game/rules/Scoring.h"
#include "meta/tutorial/UXScriptManager.h"
#include "monetization/offers/LTOManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "player/records/LTOState.h"
#include "simulation/Enqueue.h"
#include "ui/MainScene.h"
#include "ui/featurebar/FeatureBar.h"
#include "ui/featurebar/LTOHUD.h"
#include "ui/framework/UIManager.h"
#include "ui/friends/FindPlayerDialog.h"
#include "ui/friends/FriendsListDialog.h"
#include "ui/friends/FriendsListManager.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/prompts/PackagePrompts.h"
#include "ui/settings/SettingsDialog.h"
#include "ui/shop/RemoveAdsForeverBundleDialog.h"
#include "ui/subscriptions/SubscriptionSignupFlow.h"

namespace glimmer {
namespace {

constexpr char StatsSource[] = "lobby";
constexpr char SampleLetter[] = "w";
/// The flag holds the day of the last login, and the counter the number of such days.
constexpr char DailyLoginKey[] = "daily_adjust_login";
constexpr int LoginsPerStreakEvent = 5;

void TryFireDailyLoginEvent() {
    const int today = DailyChallengeManager::GetDailyChallengeIndex();
    if (GameState::Player->GetFlag(DailyLoginKey, -1) >= today) {
        return;
    }
    const int logins = GameState::Player->GetCounterValue(DailyLoginKey) + 1;
    WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = DailyLoginKey, .FlagValue = today})));
    WrapErrors(Enqueue(SetCounterCommand::Create({.Counter = DailyLoginKey, .Amount = logins})));
    Attribution::LogEvent(AdjustEvent::daily_login);
    if (logins % LoginsPerStreakEvent == 0) {
        Attribution::LogEvent(AdjustEvent::daily_login_5);
    }
    if (logins > LoginsPerStreakEvent) {
        Attribution::LogNumberedEvent("daily_login_{}", logins);
    }
}

HomeTabContent::Vip::State VipState(const Player& player) {
    using Vip = HomeTabContent::Vip;
    const bool isVip = player.IsSubscriptionActive() || player.Record().gratis_account();
    if (player.GetExperimentVariant(ExperimentNames::RemoveAdsBundle) >= 1) {
        return isVip || player.Record().no_ads_purchased() ? Vip::State() : Vip::RemoveAds;
    }
    return isVip ? Vip::Subscribed : Vip::AdFree;
}

/// Whether this render shows the daily bonus's video ladder in place of the VIP pill. An eligible player sees the two
/// by turns, the pill first.
bool ShouldRenderBonusRvLadderButton() {
    constexpr char ShownFlag[] = "bonus_rv_ladder_button_shown";
    // Content without that daily bonus is asked quietly.
    const game::EntityTemplateIndex* index = GameState::Player->Templates().Index();
    const game::EntityTemplate* bonus = index && index->entity_id_to_name().contains(KnownETs::DailyBonusRvLadder)
                                            ? GameState::Player->GetEntityTemplateById(KnownETs::DailyBonusRvLadder)
                                            : nullptr;
    if (!bonus || !bonus->components().has_daily_bonus() ||
        !RequirementManager::CheckVisibleAndUnlocked(bonus->components().daily_bonus().requirements())) {
        return false;
    }
    const bool wasShown = GameState::Player->GetFlag(ShownFlag) != 0;
    WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = ShownFlag, .FlagValue = wasShown ? 0 : 1})));
    return wasShown;
}

HomeTabContent::TopBar::State TopBarState() {
    using TopBar = HomeTabContent::TopBar;
    if (Feature::IsUnlocked(KnownETs::FeatureEnergy)) {
        return TopBar::Energy;
    }
    return Feature::IsUnlocked(KnownETs::FeatureSkipIts) ? TopBar::SkipIts : TopBar::Plain;
}

} // namespace

GLIMMER_SCRIPT(HomeTabContent);
GLIMMER_SCRIPT(HomeTabContentLevelMatches);

void HomeTabContent::Init(TabButton& button) {
    BaseHomeTabContent::Init(button);
    MatchList->Init();
}

void HomeTabContent::Display() {
    Render();
    BaseHomeTabContent::Display();
    ServiceLocator::ViewEvents->Raise(game::HomeTabShownViewEvent());
    TryFireDailyLoginEvent();
}

void HomeTabContent::OnEnable() {
    if (GameState::FeatureBar) {
        GameState::FeatureBar->ShowImmediate();
    }
}

void HomeTabContent::OnDisable() {
    if (GameState::FeatureBar) {
        GameState::FeatureBar->HideImmediate();
    }
}

void HomeTabContent::Update() {
    if (GameState::FeatureBar) {
        GameState::FeatureBar->StandOn(*FeatureBarPlace);
        // Written only when it changes: a write by name costs more than the rest of the frame's check.
        if (const float room = GameState::FeatureBar->Height(); room != _featureBarRoom) {
            Set("featureBarRoom", static_cast<double>(room));
            _featureBarRoom = room;
        }
    }
    if (_ticker.Tick()) {
        RenderAdFreeTime();
        if (DailyBonusRvLadderButton) {
            DailyBonusRvLadderButton->Render(_renderBonusRvLadderButton);
        }
    }
}

void HomeTabContent::Render() {
    MatchList->Refresh(false, false);
    RenderTopBar();
    for (const std::function<void()>* step : HomeRenderSteps.InOrder()) {
        (*step)();
    }
    RenderChest();
    _renderBonusRvLadderButton = ShouldRenderBonusRvLadderButton();
    RenderNoAdsPills();
    RenderAdFreeTime();
    RenderTopLeft();
    RenderRightPills();
    RenderLTO();
    RenderBottomLeftPills();
    if (DailyBonusRvLadderButton) {
        DailyBonusRvLadderButton->Init(KnownETs::DailyBonusRvLadder, _renderBonusRvLadderButton);
    }
}

void HomeTabContent::Subscribe() {
    BaseHomeTabContent::Subscribe();
    // The day's chest fills with every booked turn, whichever flow booked it.
    GameState::Player->Events().Subscribe<game::CommandProcessedModelEvent>(this, &HomeTabContent::RenderChest);
    GameState::Player->Events().Subscribe<game::StartLTOModelEvent>(this, &HomeTabContent::RenderLTO);
    GameState::Player->Events().Subscribe<game::MarkLTOCompleteModelEvent>(this, &HomeTabContent::RenderLTO);
}

void HomeTabContent::Unsubscribe() {
    BaseHomeTabContent::Unsubscribe();
    if (GameState::Player) {
        GameState::Player->Events().Unsubscribe<game::StartLTOModelEvent>(this);
        GameState::Player->Events().Unsubscribe<game::MarkLTOCompleteModelEvent>(this);
        GameState::Player->Events().Unsubscribe<game::CommandProcessedModelEvent>(this);
    }
}

void HomeTabContent::RenderLTO() {
    if (_activeLTO) {
        _activeLTO->DestroyImmediate();
        _activeLTO = {};
    }
    const std::vector<const game::EntityTemplate*> offers =
        ServiceLocator::LTO ? ServiceLocator::LTO->GetActiveLtos() : std::vector<const game::EntityTemplate*>();
    if (offers.empty()) {
        return;
    }
    const game::LTOState* state = FindLtoState(*GameState::Player, offers.front()->entity_template_id());
    const game::LimitedTimeOfferComponent& config = offers.front()->components().lto();
    if (!state || !config.has_presentation() || config.presentation().hud_path().empty()) {
        return;
    }
    const game::LTOState shown = *state;
    const Ref<GameObject> object =
        ServiceLocator::AssetManager->CreateAsset(config.presentation().hud_path(), *LTOContainer);
    if (!object) {
        return;
    }
    const Ref<LTOHUDButton> button = object->GetComponent<LTOHUDButton>();
    if (!button) {
        object->DestroyImmediate();
        return;
    }
    button->Init(shown, this);
    _activeLTO = object;
}

void HomeTabContent::RenderBottomLeftPills() {
    RenderPillRow(HomeBottomLeftPills, BottomLeftPills, Guarded(this, &HomeTabContent::RenderBottomLeftPills));
}

bool HomeTabContent::RenderPillRow(const Offers<HomePill>& offered, const Elements<>& row,
                                   const std::function<void()>& renderAgain) {
    std::vector<std::pair<const HomePill*, GameObject*>> pills;
    for (const HomePill* pill : offered.InOrder()) {
        const auto element = std::ranges::find_if(row, [&](GameObject* each) { return each->Name() == pill->Element; });
        if (element != row.end()) {
            (*element)->SetActive(false);
            pills.emplace_back(pill, *element);
        }
    }
    for (const auto& [pill, element] : pills) {
        if (pill->TryShow(*element, renderAgain)) {
            return true;
        }
    }
    return false;
}

void HomeTabContent::RenderTopBar() {
    ProfileWidget->SetupAsMe();
    CoinWidget->Init(KnownETs::Coins);
    CollectionLevelResource->Init(KnownETs::ResourceCollectionLevel);
    EnergyWidget->Init();
    PlayerStatsButton->SetActive(GameState::Player->Record().has_player_stats());
    CollectionLevelResource->SetActive(Feature::IsUnlocked(KnownETs::FeatureCosmetics));
    TopHudStateSwitch.Set(TopBarState());
}

void HomeTabContent::RenderChest() {
    const bool isFilling = TurnProgressChestManager::IsFeatureUnlocked() &&
                           !TurnProgressChestManager::IsStateCapped(*GameState::Player, GameTime::NowLocal());
    ChestButtonSwitch.Set(isFilling ? ChestButton::Chest : ChestButton::Plain);
    if (isFilling) {
        ChestView->Render();
    }
}

void HomeTabContent::RenderNoAdsPills() {
    // The daily bonus's ladder button takes the pill's place on every other render.
    VipSwitch.Set(_renderBonusRvLadderButton ? Vip::State() : VipState(*GameState::Player));
}

void HomeTabContent::RenderAdFreeTime() {
    const TimeSpan remaining = ToDateTime(GameState::Player->Record().ad_free_date()) - GameTime::Now();
    NoAdsTextContainer->SetActive(remaining > TimeSpan::Zero());
    if (remaining > TimeSpan::Zero()) {
        NoAdsTimerLabel->SetText(StringUtils::FormatTime(remaining, 2));
    }
}

void HomeTabContent::RenderRightPills() {
    RenderPillRow(HomeRightPills, RightPills, Guarded(this, &HomeTabContent::RenderRightPills));
}

void HomeTabContent::RenderTopLeft() {
    if (RenderPillRow(HomeTopLeftPills, TopLeftPills, Guarded(this, &HomeTabContent::RenderTopLeft))) {
        TileContainer->SetActive(false);
        return;
    }
    RenderTile();
}

void HomeTabContent::RenderTile() {
    TileContainer->SetActive(Feature::IsUnlocked(KnownETs::FeatureCosmetics));
    if (!TileContainer->ActiveSelf()) {
        return;
    }
    const LetterScore score =
        GetPointsForLetter(nullptr, ServiceLocator::Preferences->Locale(), DefaultBoardComponent(),
                           DefaultLettersComponent(), SampleLetter, 0, 1, NoWordSlot, true);
    Tile->Render(GameState::Player->Id(), SampleLetter, score.Points, true);
    Tile->SetupTileStyle();
    Tile->HidePoints();
}

Task<> HomeTabContent::PromptInterstitial() {
    if (ServiceLocator::UI->IsDialogOpen()) {
        co_return;
    }
    co_await EndOfFrame();
    if (Tutorial::IsScriptActive() || co_await ServiceLocator::LocalNotifs->TryLinking()) {
        co_return;
    }
    // The first that shows something ends the chain. An offer is looked up again after each wait, as one may be
    // withdrawn meanwhile.
    for (const std::string_view place : HomeAutoDialogs.PlacesInOrder()) {
        if (const HomeAutoDialog* dialog = HomeAutoDialogs.Find(place); dialog && co_await dialog->TryShow()) {
            co_return;
        }
    }
}

void HomeTabContent::OnAdsFreeClicked() {
    WrapErrors(NoAdsBundlePromptDialog::Display(NoAdsBundlePromptDialog::HomeTabBundle()));
}

Task<> HomeTabContent::OnRemoveAdsClicked() {
    if (co_await RemoveAdsForeverBundleDialog::Display(/*autoOpen=*/false)) {
        RenderNoAdsPills();
    }
}

Task<> HomeTabContent::OnNewBotGameClicked() {
    if (!GameState::Player->IsUXScriptComplete(KnownETs::FtueLobbyNewGame)) {
        if (!ServiceLocator::UXScripts->FirstHighlighted()) {
            co_return;
        }
        Stats::Count(StatsAction::ftue_tap_new_match);
    }
    co_await ServiceLocator::ZorbickGameManager->BeginPlayNewMatch(true, StatsSource);
}

Task<> HomeTabContent::OnNewPvpGameClicked() {
    co_await ServiceLocator::ZorbickGameManager->BeginPlayNewMatch(false, StatsSource);
}

void HomeTabContent::OnFindPlayerClicked() {
    if (FriendsListManager::IsFeatureUnlocked()) {
        WrapErrors(FriendsListDialog::Display("button"));
    } else {
        WrapErrors(FindPlayerDialog::Display());
    }
}

void HomeTabContent::OnPlayerStatsClicked() {
    ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::PlayerStatsScreenViewId);
}

void HomeTabContent::OnSettingsClicked() {
    WrapErrors(SettingsDialog::Display());
}

void HomeTabContent::OnVipClicked() {
    WrapErrors(SubscriptionSignupFlow::Begin(false));
}

void HomeTabContent::OnTileClicked() {
    if (const Ref<LobbyScreenView> lobby = LobbyScreenView::Active()) {
        lobby->OnCosmeticsButtonClicked();
    }
}

void HomeTabContentLevelMatches::Render() {
    HomeTabContent::Render();
    RenderLevelMatchButtonText();
    RenderDuelMatchButton();
}

void HomeTabContentLevelMatches::RenderLevelMatchButtonText() {
    const bool canContinue = ServiceLocator::LevelMatchManager->CanContinueMatch(true);
    PlayLevelMatchLabel->SetText(canContinue ? Loc::alize("continue_game") : Loc::alize("new_game"));
    const int level = LevelMatchManager::GetCurrentLevelMatch() + 1;
    MatchLevelNumber->SetText(Loc::alize("match_level", {{"level", std::to_string(level)}}));
}

void HomeTabContentLevelMatches::RenderDuelMatchButton() {
    const bool canContinue = ServiceLocator::LevelMatchManager->CanContinueMatch(false);
    PlayDuelMatchLabel->SetText(canContinue ? Loc::alize("match_level_duel_continue")
                                            : Loc::alize("match_level_duel_play"));
    DuelMatchButtonSwitch.Set(LevelMatchManager::IsDuelMatchUnlocked() ? Duel::Unlocked : Duel::Locked);
    const int level = GameState::Player->Tuning().level_matches_lobby_variant_duel_match_unlock_level();
    DuelMatchUnlockLevelLabel->SetText(Loc::alize("match_level_unlocked_at", {{"level", std::to_string(level)}}));
}

Task<> HomeTabContentLevelMatches::OnNewDuelMatchClicked() {
    co_await ServiceLocator::ZorbickGameManager->BeginPlayNewMatch(true, StatsSource, true);
}

} // namespace glimmer
