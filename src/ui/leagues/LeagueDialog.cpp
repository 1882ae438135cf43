/*
 * Runs the league tab: the opening sequence, the loading of the board and a redraw of the header
 * twice a second. Display goes in order through the subscription, the first draw, the tutorial,
 * the load and a waiting reward. BeginLoad refreshes the board where needed and lets ShowBoard
 * fill the list; _isLoading and _isBoardReplaced fold a replacement during a load into another
 * pass of the same load. Render is separate from this and touches the time, booster, icons and
 * tier strip, not the list. After a wait the code tests IsDestroyed before it goes on to draw.
 */
#include "ui/leagues/LeagueDialog.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "game/leagues/GameLeagueManager.h"
#include "player/Player.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/leagues/LeagueManager.h"
#include "simulation/Enqueue.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/framework/UIManager.h"
#include "ui/helpers/SafeSet.h"
#include "ui/leagues/LeagueActionsDialog.h"
#include "ui/leagues/LeagueBooster.h"
#include "ui/leagues/LeagueDivisions.h"
#include "ui/leagues/LeagueList.h"
#include "ui/leagues/LeagueRewardsDialog.h"
#include "ui/leagues/LeagueTutorialDialog.h"
#include "ui/leagues/LeagueViews.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LeagueDialog"};
constexpr double RenderSeconds = 0.5;

} // namespace

GLIMMER_SCRIPT(LeagueDialog);

Task<> LeagueDialog::Display() {
    if (!Feature::IsUnlocked(KnownETs::FeatureLeagues)) {
        SetActive(false);
        co_return;
    }
    SetActive(true);
    if (LeagueManager* const service = LeagueViews::Service()) {
        // Display runs each time the tab shows, so the earlier subscription is dropped first;
        // otherwise one replacement would call the handler several times.
        service->OnLeaderboardReplaced.Unsubscribe(this);
        service->OnLeaderboardReplaced.Subscribe(this, &LeagueDialog::OnLeaderboardReplaced);
    }
    // Neither message can be right until the board has been looked at; ShowBoard decides on them.
    ScorePointsMessage->SetActive(false);
    BoardUnreachableMessage->SetActive(false);
    LeaderboardContents->Init();
    Stats::Count(StatsAction::leagues_view_main_dialog, {{StatsProp::source, std::string()}});
    // An unset flag reads as -1, so the badge shows until OnPointsInfoClicked has set it to 1.
    PointsBadge->SetActive(GameState::Player->GetFlag(HowToWinCupsFlag, -1) < 1);
    Render();
    // One that the planner opened as the lobby showed is not opened a second time.
    if (GameState::Player->GetFlag(TutorialFlag, -1) < 1 && !LeagueTutorialDialog::IsOnTop()) {
        co_await LeagueTutorialDialog::Display();
    }
    if (IsDestroyed()) {
        co_return;
    }
    co_await BeginLoad();
    const GameLeagueManager* const leagues = LeagueViews::Game();
    // Asked for after the load. If another dialog is open the reward is not shown now, and the
    // next Display looks again.
    const LeagueRewardPtr reward = leagues ? leagues->GetFirstUnclaimedReward() : nullptr;
    if (reward && !ServiceLocator::UI->IsDialogOpen()) {
        co_await LeagueRewardsDialog::Display(reward, /*openLeagueDialogOnClose=*/false);
    }
}

// One load runs at a time. A call during a load leaves a note in _isBoardReplaced and returns at
// once, without waiting for the board to be drawn.
Task<> LeagueDialog::BeginLoad() {
    if (_isLoading) {
        _isBoardReplaced = true;
        co_return;
    }
    const ScopeGuard loading = HoldFlag(_isLoading);
    // Hides the overlay however the load ends, so that an error never leaves the dialog covered.
    std::optional<ScopeGuard> overlay;
    const std::shared_ptr<EventLeaderboard> board = LeagueViews::Leaderboard();
    // A board that is present, fresh and not dirty is drawn without a refresh or an overlay, and
    // _isBoardUnreachable keeps its last value.
    if (!board || board->IsStale() || board->IsDirty) {
        overlay.emplace(&LoadingScreen::HideImmediate);
        co_await LoadingScreen::Display();
        GameLeagueManager* const leagues = LeagueViews::Game();
        _isBoardUnreachable = !leagues || !co_await leagues->RefreshLeaderboard();
    }
    // A board replaced while the last one was drawn is drawn again.
    do {
        // Cleared before the drawing and not after it: a replacement that arrives while ShowBoard
        // waits sets it again and earns another pass, while one that came during the refresh is
        // covered by this pass.
        _isBoardReplaced = false;
        if (IsDestroyed()) {
            co_return;
        }
        co_await ShowBoard(overlay.has_value());
    } while (_isBoardReplaced);
    // The guard is dismissed first, so that the overlay leaves through Hide and is not cut off by
    // HideImmediate.
    if (overlay) {
        overlay->Dismiss();
        co_await LoadingScreen::Hide();
    }
}

Task<> LeagueDialog::ShowBoard(bool isCovered) {
    std::optional<ScopeGuard> overlay;
    const std::shared_ptr<EventLeaderboard> board = LeagueViews::Leaderboard();
    BoardUnreachableMessage->SetActive(!board && _isBoardUnreachable);
    if (!board) {
        // Not yet in a league: the friendly empty state rather than a bare list.
        ScorePointsMessage->SetActive(!_isBoardUnreachable);
        co_return;
    }
    // A copy, so that the rows drawn after the waits are the members whose profiles were asked
    // for.
    const std::vector<EventLeaderboardMember> members = board->Members;
    ScorePointsMessage->SetActive(members.empty());
    std::vector<int64_t> ids;
    bool allCached = true;
    const Ref<ProfileManager> profiles = ServiceLocator::Social->Profiles();
    for (const EventLeaderboardMember& member : members) {
        ids.push_back(member.PlayerId);
        // Once one profile is missing the cache is not asked again, but the loop goes on, since
        // the ids of all members are needed.
        allCached = allCached && profiles->HasPlayerProfileCached(member.PlayerId);
    }
    // Covers the tab only if a profile has to be fetched, and leaves the overlay alone if
    // BeginLoad already shows it.
    if (!allCached && !isCovered) {
        overlay.emplace(&LoadingScreen::HideImmediate);
        co_await LoadingScreen::Display();
    }
    const ProfileMap loaded = co_await profiles->LoadPlayerProfiles(std::move(ids));
    if (IsDestroyed()) {
        co_return;
    }
    const LeagueTier* const tier = LeagueViews::CurrentTier();
    // Logged but not fatal: the list is drawn with a null tier.
    if (!tier) {
        Log.Error("Failed to find current tier");
    }
    LeaderboardContents->RenderLeaderboard(members, loaded, tier);
    LeaderboardContents->ScrollToMyPosition(false);
    if (overlay) {
        overlay->Dismiss();
        co_await LoadingScreen::Hide();
    }
}

void LeagueDialog::OnLeaderboardReplaced() {
    // A hidden tab ignores the replacement; Display loads the board when the tab shows again.
    if (!IsDestroyed() && ActiveInHierarchy()) {
        WrapErrors(BeginLoad());
    }
}

void LeagueDialog::Update() {
    // Render stamps lastUpdated itself, so a call from Display also puts off the next timed one.
    if (Clock::Realtime() > lastUpdated + RenderSeconds) {
        Render();
    }
}

// Half the visible width is taken off so that the item lands in the middle. With 300 visible of a
// strip of 1000, an item at 500 gives 350; one at 100 gives -50, held at 0; one at 950 gives 800,
// held at 700.
float LeagueDialog::TierStripOffset(float itemX, float visibleWidth, float stripWidth) {
    const float x = itemX - visibleWidth / 2;
    if (x < 0) {
        return 0;
    }
    return x > stripWidth - visibleWidth ? stripWidth - visibleWidth : x;
}

void LeagueDialog::Render() {
    lastUpdated = Clock::Realtime();
    SafeSetText(RemainingTime, LeagueViews::TimeLeftText(Loc::alize("leagues_time_soon")));
    RenderBooster();
    // The icon follows the league as the tier strip does: a season that ends while the tab shows moves both.
    const std::string league = LeagueViews::CurrentLeague();
    for (GameObject* icon : LeagueIcons) {
        icon->SetActive(icon->Name() == league);
    }
    const int current = LeagueViews::TierIndex(league);
    for (int index = 0; index < static_cast<int>(LeagueTiers.size()); ++index) {
        LeagueTiers[index]->SetState((index < current    ? TierLook::Prev
                                      : index == current ? TierLook::Current
                                                         : TierLook::Next)
                                         .Name());
    }
    // A league beyond the strip's switches has no item to centre on, and the strip stays where it
    // is.
    if (LeagueTiersContainer && current < static_cast<int>(LeagueTiers.size())) {
        const Ref<GameObject> visible = LeagueTiersContainer->Parent();
        const GameObject& item = *LeagueTiers[current];
        // The item's centre along the strip, from the strip's left edge.
        const float itemX = item.LocalPosition().X + LeagueTiersContainer->Size().X / 2;
        const float x = TierStripOffset(itemX, visible->Size().X, LeagueTiersContainer->Size().X);
        // The strip moves left under its window, so an offset of 350 is set as -350.
        LeagueTiersContainer->SetAnchoredPosition({-x, 0});
    }
}

void LeagueDialog::RenderBooster() {
    if (!BoosterTier) {
        return;
    }
    BoosterTier->SetActive(Feature::IsUnlocked(KnownETs::FeatureLeaguesBooster));
    // Asks for the state just set, so that a locked booster is not rendered and logs no error
    // about its tuning.
    if (BoosterTier->ActiveSelf()) {
        BoosterTier->RenderEmbedded();
    }
}

void LeagueDialog::OnPointsInfoClicked() {
    WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = HowToWinCupsFlag, .FlagValue = 1})));
    // Hidden at once, without waiting for the command that saves the flag.
    PointsBadge->SetActive(false);
    WrapErrors(LeagueActionsDialog::Display());
}

void LeagueDialog::OnDivisionsInfoClicked() {
    WrapErrors(LeagueDivisionsDialog::Display());
}

void LeagueDialog::OnLeaguesTutorialClicked() {
    WrapErrors(LeagueTutorialDialog::Display());
}

} // namespace glimmer
