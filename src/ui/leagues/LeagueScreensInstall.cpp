/*
 * Registers the leagues' entry points with the lobby tabs, the feature bar, the home pills and the
 * interstitial planner. An interstitial comes in two halves under one name: a candidate that
 * decides from the current league state whether there is anything to offer, and a presentation
 * that shows it. Both halves name the same feature etid, the candidate in what it wraps and the
 * presentation in its Templates, so keep them in step. The state may change between the choice and
 * the showing, so the rewards and reminder presentations look it up again.
 */
#include "base/Feature.h"
#include "base/GameState.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "game/leagues/GameLeagueManager.h"
#include "player/Player.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/leagues/LeagueManager.h"
#include "ui/featurebar/FeatureBarButtons.h"
#include "ui/framework/ScreenView.h"
#include "ui/framework/UIManager.h"
#include "ui/interstitials/InterstitialOffers.h"
#include "ui/leagues/LeagueHudButton.h"
#include "ui/leagues/LeagueReminderDialog.h"
#include "ui/leagues/LeagueRewardsDialog.h"
#include "ui/leagues/LeagueTutorialDialog.h"
#include "ui/leagues/LeagueViews.h"
#include "ui/lobby/LobbyOffers.h"
#include "ui/lobby/home/HomeOffers.h"

namespace glimmer {

// LeagueMatchEnd.cpp
void OfferLeagueMatchEnd();

namespace {

using Planner = InterstitialPlanner;

/// A flag that was never set reads below any value it is compared with.
constexpr int AbsentFlag = -1;

// The three prompts below test their features here; the lobby tab's own condition goes through
// Feature::IsUnlocked.
bool IsUnlocked(int featureEtid) {
    return RequirementManager::CheckFeature(featureEtid);
}

InterstitialChoice GetLeagueRewardsPrompt(const std::string& context) {
    const GameLeagueManager* leagues = ServiceLocator::Leagues.Get();
    // The null test stands before the calls through the pointer. A reward must also be waiting, so
    // the unlocked feature alone offers nothing.
    if (!IsUnlocked(KnownETs::FeatureLeagues) || !leagues || !leagues->IsEnabled() || !leagues->IsRegistered() ||
        !leagues->GetFirstUnclaimedReward()) {
        return std::nullopt;
    }
    return Planner::Wrap({true, "League rewards"}, context, KnownETs::FeatureLeagues);
}

InterstitialChoice GetLeagueAutoTutorialPrompt(const std::string& context) {
    const GameLeagueManager* leagues = ServiceLocator::Leagues.Get();
    // An unset flag reads as -1, so it still offers the tutorial, as a stored 0 does; 1 or more
    // ends the offers. The player is read last and without a null check, so it must exist by the
    // time leagues are registered.
    if (!IsUnlocked(KnownETs::FeatureLeagues) || !IsUnlocked(KnownETs::FeatureLeaguesTutorialPrompt) || !leagues ||
        !leagues->IsEnabled() || !leagues->IsRegistered() ||
        GameState::Player->GetFlag(GameLeagueManager::TutorialAutoPromptFlag, AbsentFlag) >= 1) {
        return std::nullopt;
    }
    return Planner::Wrap({true, "League Tutorial Prompt"}, context, KnownETs::FeatureLeaguesTutorialPrompt);
}

InterstitialChoice GetLeagueReminderPrompt(const std::string& context) {
    const GameLeagueManager* leagues = ServiceLocator::Leagues.Get();
    // Each step falls back to null, so a board proves that the service and the manager exist, and
    // the condition below uses the manager without testing it again.
    const LeagueManager* service = leagues ? leagues->Service() : nullptr;
    const std::shared_ptr<EventLeaderboard> board = service ? service->LeagueLeaderboard() : nullptr;
    // Three members are the fewest that qualify. DisplayLeagueReminderDialog repeats the limit, so
    // the two must change together.
    if (!IsUnlocked(KnownETs::FeatureLeaguesReminder) || !board || !leagues->CurrentTier() ||
        board->Members.size() <= 2) {
        return std::nullopt;
    }
    return Planner::WrapPaced(context, KnownETs::FeatureLeaguesReminder);
}

/// The first season's result that waits, which leads to the leagues tab when it closes; nothing without one.
Task<InterstitialPresented> ShowLeagueRewards() {
    const GameLeagueManager* const leagues = ServiceLocator::Leagues.Get();
    // Fetched anew, since the candidate only reported that a reward was waiting and passed none
    // on.
    LeagueRewardPtr reward = leagues ? leagues->GetFirstUnclaimedReward() : nullptr;
    if (!reward) {
        co_return InterstitialPresented{};
    }
    co_return InterstitialPresented{.Accepted = co_await LeagueRewardsDialog::Display(std::move(reward), true)};
}

/// The league's reminder with the rows that it shows beside mine; nothing without them.
///
/// The rows' players are asked for first. An answer that comes once the player has gone into a game, or has opened
/// something over the screen that asked, opens nothing over it.
Task<> DisplayLeagueReminderDialog() {
    const std::shared_ptr<EventLeaderboard> board = LeagueViews::Leaderboard();
    const LeagueTier* const tier = LeagueViews::CurrentTier();
    if (!board || !tier || board->Members.size() <= 2) {
        co_return;
    }
    // Copied because the coroutine waits below and still needs the tier afterwards, when a pointer
    // into the service's data may no longer hold.
    const LeagueTier shownTier = *tier;
    std::optional<LeagueReminderDialog::Choice> choice =
        LeagueReminderDialog::Choose(board->Members, shownTier, LeagueViews::MyId());
    if (!choice) {
        co_return;
    }
    std::vector<int64_t> ids;
    for (const EventLeaderboardMember& member : choice->Members) {
        ids.push_back(member.PlayerId);
    }
    const Ref<ScreenView> asking = ServiceLocator::UI->ShownScreen();
    co_await ServiceLocator::Social->Profiles()->LoadPlayerProfiles(std::move(ids));
    // Without the first test, having no screen both before and after the wait would compare as
    // equal and let the dialog open.
    if (!asking || ServiceLocator::UI->ShownScreen() != asking || ServiceLocator::UI->IsDialogOpen()) {
        co_return;
    }
    co_await LeagueReminderDialog::Display(std::move(choice->Members), choice->State, shownTier);
}

// The dialog hands back no answer, so each finished run counts as accepted, even one that ended
// before it opened anything.
Task<InterstitialPresented> RemindOfLeague() {
    co_await DisplayLeagueReminderDialog();
    co_return InterstitialPresented{.Accepted = true};
}

} // namespace

void InstallLeagueScreens(Installation& /*install*/) {
    OfferLeagueMatchEnd();
    // LeagueTutorialDialog opens this tab by the name "leagues", so both places must change
    // together. The tab starts outside the bar, and IsInBar ties its place there to the feature's
    // lock.
    LobbyTabs.Offer("Leagues", {.Name = "leagues",
                                .Emoji = "🏆",
                                .Key = "General/tab_leagues",
                                .Page = "UI/Leagues/LeaguesTab",
                                .StartsInBar = false,
                                .PageWaitsToOpen = true,
                                .Feature = KnownETs::FeatureLeagues,
                                .IsInBar = [] { return Feature::IsUnlocked(KnownETs::FeatureLeagues); },
                                .Replaces = "Shop"});
    // One button class serves both the feature bar and the home pill, with InitOnFeatureBar here
    // and Init for the pill below.
    FeatureBarButtons::Offer<LeagueHudButton>({
        .Slot = FeatureBarSlot::League,
        .Layout = LeagueHudButton::Layout,
        .Init = [](LeagueHudButton& button) { button.InitOnFeatureBar(); },
        .IsShown = &LeagueHudButton::IsShown,
        .Refresh = [](LeagueHudButton& button) { button.Render(); },
    });
    InterstitialCandidates.Offer("LeagueRewards", {.Choose = &GetLeagueRewardsPrompt});
    InterstitialCandidates.Offer("LeagueAutoTutorial", {.Choose = &GetLeagueAutoTutorialPrompt});
    InterstitialCandidates.Offer("LeagueReminder", {.Choose = &GetLeagueReminderPrompt});
    InterstitialPresentations.Offer(
        "LeagueAutoTutorial",
        {.Templates = {KnownETs::FeatureLeaguesTutorialPrompt}, .Present = [](const InterstitialResult&) {
             return InterstitialPresented::Taken(LeagueTutorialDialog::Display(), true);
         }});
    InterstitialPresentations.Offer("LeagueRewards",
                                    {.Templates = {KnownETs::FeatureLeagues},
                                     .Present = [](const InterstitialResult&) { return ShowLeagueRewards(); }});
    InterstitialPresentations.Offer("LeagueReminder",
                                    {.Templates = {KnownETs::FeatureLeaguesReminder},
                                     .Present = [](const InterstitialResult&) { return RemindOfLeague(); }});
    HomeBottomLeftPills.Offer(
        "Leagues", HomePill::WhileUnlocked<LeagueHudButton>("UI/Leagues/LeagueHudPill", "leagueHudButton",
                                                            KnownETs::FeatureLeagues, &LeagueHudButton::Init));
}

} // namespace glimmer
