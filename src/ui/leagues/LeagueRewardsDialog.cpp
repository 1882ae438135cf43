/*
 * Walks the player through a finished league season as a chain of fading slides, and reports the
 * outcome to analytics and attribution. Init resets the view, starts BeginLoad, which fills the
 * slides and fades in the intro, and calls FireLeagueEvents. From there each continue button goes
 * through LeaveSlide, which lets one tap through, and then a coroutine that hides the old slide
 * and picks the next by whether there is a board or a prize. The paths meet in FinishSeason, which
 * marks the result as seen. Since the dialog can be destroyed during a wait, the slide coroutines
 * check IsDestroyed before they go on.
 */
#include "ui/leagues/LeagueRewardsDialog.h"

#include "base/GameState.h"
#include "base/HapticsManager.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/analytics/Attribution.h"
#include "base/analytics/Stats.h"
#include "commands/account/FlagCommands.h"
#include "commands/leagues/LeagueCommands.h"
#include "engine/animation/Tween.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "game/leagues/GameLeagueManager.h"
#include "monetization/ads/MainAdBanner.h"
#include "player/Player.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/rewards/ChestOpenedRewardItem.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/helpers/SafeSet.h"
#include "ui/leagues/LeagueDivisions.h"
#include "ui/leagues/LeagueList.h"
#include "ui/leagues/LeagueViews.h"
#include "ui/lobby/LobbyScreenView.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LeagueRewardsDialog"};
constexpr float FadeSeconds = 0.5f;
constexpr auto ChampionFlag = "previous_league_champion";
/// The last season whose end was reported to the attribution service.
constexpr auto ReportedSeasonFlag = "league_end_reported_season";
// Positions count from 0, so 4 is fifth place.
constexpr int TopFivePosition = 4;

// What arriving in NewLeague reports: Reached for the arrival itself, and CreditedBelow as the
// league in which a top-five place is counted. CreditedBelow must match a name in TopFive, or no
// top-five event is found for it.
struct LeagueEvents {
    std::string_view NewLeague;
    std::string_view Reached;
    std::string_view CreditedBelow;
};

// Beginner1 has no entry, as no league lies below it to be credited; ending up there yields no
// events.
constexpr std::array Arrivals{
    LeagueEvents{"Beginner2", AdjustEvent::league_beginner2, "Beginner1"},
    LeagueEvents{"Beginner3", AdjustEvent::league_beginner3, "Beginner2"},
    LeagueEvents{"Rookie1", AdjustEvent::league_rookie1, "Beginner3"},
    LeagueEvents{"Rookie2", AdjustEvent::league_rookie2, "Rookie1"},
    LeagueEvents{"Rookie3", AdjustEvent::league_rookie3, "Rookie2"},
    LeagueEvents{"Pro1", AdjustEvent::league_pro1, "Rookie3"},
    LeagueEvents{"Pro2", AdjustEvent::league_pro2, "Pro1"},
    LeagueEvents{"Pro3", AdjustEvent::league_pro3, "Pro2"},
    LeagueEvents{"Genius", AdjustEvent::league_genius1, "Pro3"},
    LeagueEvents{"Genius2", AdjustEvent::league_genius2, "Genius"},
    LeagueEvents{"Genius3", AdjustEvent::league_genius3, "Genius2"},
    LeagueEvents{"Champion", AdjustEvent::league_champion, "Genius3"},
};

constexpr std::array<std::pair<std::string_view, std::string_view>, 13> TopFive{{
    {"Beginner1", AdjustEvent::top_5_beginner_1},
    {"Beginner2", AdjustEvent::top_5_beginner_2},
    {"Beginner3", AdjustEvent::top_5_beginner_3},
    {"Rookie1", AdjustEvent::top_5_rookie_1},
    {"Rookie2", AdjustEvent::top_5_rookie_2},
    {"Rookie3", AdjustEvent::top_5_rookie_3},
    {"Pro1", AdjustEvent::top_5_professional_1},
    {"Pro2", AdjustEvent::top_5_professional_2},
    {"Pro3", AdjustEvent::top_5_professional_3},
    {"Genius", AdjustEvent::top_5_genius_1},
    {"Genius2", AdjustEvent::top_5_genius_2},
    {"Genius3", AdjustEvent::top_5_genius_3},
    {"Champion", AdjustEvent::top_5_champion},
}};

} // namespace

GLIMMER_SCRIPT(LeagueRewardsDialog);

// Works from the new league alone, without looking at the completed one. NewLeague "Pro1" at
// position 2 gives league_pro1 once and top_5_rookie_3 every time; at position 7 only league_pro1
// is left. Champion at position 0 gives top_5_genius_3 when the earlier flag is 0, but
// top_5_champion and top_1_champion when it is 1.
LeagueRewardsDialog::AttributionEvents LeagueRewardsDialog::EventsFor(const LeagueReward& reward,
                                                                      int previousChampionFlag) {
    AttributionEvents events;
    std::string_view credited;
    for (const LeagueEvents& arrival : Arrivals) {
        if (arrival.NewLeague != reward.NewLeague) {
            continue;
        }
        events.ReachedOnce = arrival.Reached;
        credited = arrival.CreditedBelow;
        // Only these two leagues write the flag: Champion sets it and Genius3 clears it. Other
        // leagues leave it unset here, so the stored value stays as it was.
        if (arrival.NewLeague == "Genius3") {
            events.ChampionFlag = 0;
        } else if (arrival.NewLeague == "Champion") {
            events.ChampionFlag = 1;
            // A flag already set means that an earlier season also led to Champion, so the place
            // is credited to Champion itself and not to Genius3.
            if (previousChampionFlag > 0) {
                credited = "Champion";
            }
        }
    }
    // The arrival event is already filled in by now, so a place below the top five still reports
    // it.
    if (credited.empty() || reward.Position > TopFivePosition) {
        return events;
    }
    for (const auto& [league, token] : TopFive) {
        if (league == credited) {
            events.EveryTime.push_back(token);
        }
    }
    if (credited == "Champion" && reward.Position == 0) {
        events.EveryTime.push_back(AdjustEvent::top_1_champion);
    }
    return events;
}

Task<bool> LeagueRewardsDialog::Display(LeagueRewardPtr details, bool openLeagueDialogOnClose) {
    return Open({AssetName}, {std::move(details), openLeagueDialogOnClose}, false);
}

void LeagueRewardsDialog::Show() {
    Stats::Count(StatsAction::leagues_view_end_sequence);
    if (MainAdBanner::Instance) {
        MainAdBanner::Instance->SetSuppress(true);
    }
    Init();
}

void LeagueRewardsDialog::Init() {
    FinalLeaderboardCanvas->SetBlocksInput(false);
    SetActive(true);
    _performance = Parameters().RewardTier;
    _didClaimReward = false;
    _shownSlide = nullptr;
    if (_performance) {
        Stats::CountOnce(StatsAction::view_end_of_league_sequence, {{StatsProp::next_league, _performance->NewLeague}});
    }
    // Alpha starts at 0 so that ShowSlide has something to fade up from.
    for (GameObject* canvas : Canvases) {
        canvas->SetActive(false);
        canvas->SetAlpha(0);
    }
    WrapErrors(BeginLoad());
    FireLeagueEvents();
}

// Asks only whether a reward is present. One with an empty list of grants still counts, and its
// chest slide is shown.
bool LeagueRewardsDialog::HasPrize() const {
    return _performance && _performance->Reward.has_value();
}

Task<> LeagueRewardsDialog::BeginLoad() {
    if (!_performance) {
        co_return;
    }
    // A local copy keeps the whole load on one reward across the waits below.
    const LeagueRewardPtr reward = _performance;
    PromotedState->SetActive(reward->DidPromote);
    DemotedState->SetActive(reward->DidDemote);
    StayState->SetActive(!reward->DidPromote && !reward->DidDemote);
    Confetti->SetActive(false);
    DivisionsView->RenderDivisions(reward);
    Log.Info("Showing league rewards for season {}", reward->Season);

    if (const std::shared_ptr<EventLeaderboard> board = reward->FinalLeaderboard) {
        // Hides the overlay however the load ends, so that an error never leaves the dialog covered.
        std::optional<ScopeGuard> overlay;
        const Ref<ProfileManager> profiles = ServiceLocator::Social->Profiles();
        std::vector<int64_t> ids;
        bool allCached = true;
        for (const EventLeaderboardMember& member : board->Members) {
            ids.push_back(member.PlayerId);
            allCached = allCached && profiles->HasPlayerProfileCached(member.PlayerId);
        }
        // Decides later whether the intro leads to the board or goes past it.
        HasLeaderboard = true;
        if (!allCached) {
            // The guard is set before the wait for the overlay, so that a failure in that wait
            // hides it too. With every profile cached, no overlay appears.
            overlay.emplace(&LoadingScreen::HideImmediate);
            co_await LoadingScreen::Display();
        }
        const ProfileMap loaded = co_await profiles->LoadPlayerProfiles(std::move(ids));
        if (IsDestroyed()) {
            co_return;
        }
        // The board belongs to the season that ended, hence the tier of the completed league and
        // not of the new one.
        const LeagueTier* const tier = LeagueViews::Tier(reward->CompletedLeague);
        if (!tier) {
            Log.Error("Failed to get tier config");
        }
        // Kept for FinishSeason, which passes it on when marking the result as seen; 0 when the
        // board has no row for me.
        MyScore = board->Me ? board->Me->Score : 0;
        LeaderboardContents->RenderLeaderboard(board->Members, loaded, tier, /*seasonOver=*/true);
        // The load went well, so the guard's immediate hide is called off and the overlay leaves
        // through the awaited Hide instead.
        if (overlay) {
            overlay->Dismiss();
            co_await LoadingScreen::Hide();
        }
    }
    if (reward->Reward && !reward->Reward->Rewards.empty()) {
        SetRewardChestIcon(*reward->Reward);
    }
    co_await ShowSlide(*IntroCanvas);
    ServiceLocator::Sound->PlayClip("DailyPuzzleCollect");
}

void LeagueRewardsDialog::SetRewardChestIcon(const EventRewardTier& performanceReward) {
    // A chest named outside the packaged chests shows the layout's own.
    const std::string closed = LeagueViews::Asset("Chests", performanceReward.IconPrefab);
    if (closed.empty()) {
        return;
    }
    game::AssetRef asset;
    asset.set_path(closed);
    SafeSetIcon(RewardClosedChest, asset);
    // The opened chest is found by name: its path is the closed one with "_Open" added, so the two
    // pictures must be packaged as a pair.
    asset.set_path(closed + "_Open");
    SafeSetIcon(RewardOpenedChest, asset);
}

Task<> LeagueRewardsDialog::ShowSlide(GameObject& slide) {
    // Set before the fade, so the slide's button already works while it is fading in.
    _shownSlide = &slide;
    slide.SetActive(true);
    co_await Tweens::Fade(slide, 1, FadeSeconds);
}

Task<> LeagueRewardsDialog::HideSlide(GameObject& slide) {
    // The slide may be destroyed during the fade, and the plain reference would then dangle; the
    // Ref can be tested afterwards.
    const Ref<GameObject> fading = &slide;
    co_await Tweens::Fade(slide, 0, FadeSeconds);
    // Faded out, it is gone, and its buttons with it.
    if (fading) {
        fading->SetActive(false);
    }
}

// The mark is cleared at once, before any fade starts. A second tap during the fade finds no shown
// slide and gets false, so the next step is not started twice.
bool LeagueRewardsDialog::LeaveSlide(const GameObject& slide) {
    if (!_shownSlide || !_shownSlide->IsSameObject(slide)) {
        return false;
    }
    _shownSlide = nullptr;
    return true;
}

void LeagueRewardsDialog::OnIntroContinueClicked() {
    if (LeaveSlide(*IntroCanvas)) {
        WrapErrors(BeginIntroNextSlide());
    }
}

// The board comes first if there is one, then the chest if there is a prize; with neither, the
// season finishes straight away.
Task<> LeagueRewardsDialog::BeginIntroNextSlide() {
    co_await HideSlide(*IntroCanvas);
    if (IsDestroyed()) {
        co_return;
    }
    if (HasLeaderboard) {
        // Init turned this off so that the board's canvas would not catch taps meant for other
        // slides; it takes input only while it is the current slide.
        FinalLeaderboardCanvas->SetBlocksInput(true);
        LeaderboardContents->Init();
        LeaderboardContents->ScrollToMyPosition(false);
        co_await ShowSlide(*FinalLeaderboardCanvas);
    } else if (HasPrize()) {
        co_await ShowSlide(*RewardPreviewCanvas);
    } else {
        FinishSeason();
    }
}

void LeagueRewardsDialog::OnLeaderboardSlideContinueClicked() {
    if (LeaveSlide(*FinalLeaderboardCanvas)) {
        WrapErrors(BeginLeaderboardNextSlide());
    }
}

Task<> LeagueRewardsDialog::BeginLeaderboardNextSlide() {
    // Given up before the fade, so the vanishing board no longer blocks input.
    FinalLeaderboardCanvas->SetBlocksInput(false);
    co_await HideSlide(*FinalLeaderboardCanvas);
    if (IsDestroyed()) {
        co_return;
    }
    if (HasPrize()) {
        co_await ShowSlide(*RewardPreviewCanvas);
    } else {
        FinishSeason();
    }
}

void LeagueRewardsDialog::OnTapRewardChest() {
    ServiceLocator::Haptics->PlayExpression(HapticsExpression::NotificationSuccess);
    WrapErrors(BeginClaimChest());
}

Task<> LeagueRewardsDialog::BeginClaimChest() {
    if (!_performance || !_performance->Reward) {
        co_return;
    }
    // Guards the sound and the extra haptic only; the command below is sent for each tap. If the
    // claim throws, the chest stays the shown slide and another tap tries again.
    if (!_didClaimReward) {
        ServiceLocator::Sound->PlayClip("CashRegister");
        ServiceLocator::Haptics->PlayExpression(HapticsExpression::NotificationSuccess);
    }
    _didClaimReward = true;
    const LeagueRewardPtr reward = _performance;
    const game::PlayerCommandResult result =
        co_await Enqueue(ClaimLeagueRewardsCommand::Create({.SeasonId = reward->Season,
                                                            .Position = reward->Position,
                                                            .Note = reward->Note,
                                                            .BaseGrants = reward->Reward->Rewards}));
    // Every tap claims, but only the first leaves the chest for its items.
    if (IsDestroyed() || !LeaveSlide(*RewardPreviewCanvas)) {
        co_return;
    }
    // A repeated claim pays nothing and lists nothing: the items of the first stay as they were shown.
    if (result.has_claim_league_rewards_result() && !result.claim_league_rewards_result().already_claimed()) {
        const auto& grants = result.claim_league_rewards_result().grants();
        _shownGrants.assign(grants.begin(), grants.end());
    }
    // Clears the whole set first, so that items without a grant stay hidden. With 3 grants and 5
    // items, items 0 to 2 are drawn; grants beyond the last item are not.
    for (ChestOpenedRewardItem* item : Rewards) {
        item->SetActive(false);
    }
    for (std::size_t index = 0; index < _shownGrants.size() && index < Rewards.size(); ++index) {
        Rewards[index]->SetActive(true);
        Rewards[index]->Render(_shownGrants[index], false);
    }
    co_await HideSlide(*RewardPreviewCanvas);
    if (!IsDestroyed()) {
        co_await ShowSlide(*RewardDetailsCanvas);
    }
}

void LeagueRewardsDialog::OnRewardsNextClicked() {
    if (LeaveSlide(*RewardDetailsCanvas)) {
        WrapErrors(OnRewardsNextClickedAsync());
    }
}

Task<> LeagueRewardsDialog::OnRewardsNextClickedAsync() {
    co_await HideSlide(*RewardDetailsCanvas);
    if (IsDestroyed()) {
        co_return;
    }
    FinishSeason();
    // FinishSeason does not wait for its slide, so the confetti starts while the next season is
    // still fading in. Only this path, by way of the chest, turns it on.
    Confetti->SetActive(_performance && _performance->DidPromote);
}

// Three paths end here: after the intro, after the board and after the chest's items. The exchange
// lets only the first call through, so the result is marked and the last slide started once.
// Closing the dialog earlier skips the marking.
void LeagueRewardsDialog::FinishSeason() {
    if (std::exchange(_isSeasonFinished, true)) {
        return;
    }
    if (GameLeagueManager* const leagues = LeagueViews::Game()) {
        WrapErrors(leagues->MarkLeagueRewardSeen(_performance, MyScore));
    }
    WrapErrors(AnimateNextSeason());
}

Task<> LeagueRewardsDialog::AnimateNextSeason() {
    // Awaited in full, so the marker on the pyramid moves only once the slide is completely
    // visible.
    co_await ShowSlide(*NextSeasonCanvas);
    if (!IsDestroyed()) {
        co_await DivisionsView->AnimatePerformance();
    }
}

void LeagueRewardsDialog::OnNextSeasonOkClicked() {
    Close();
}

void LeagueRewardsDialog::FireLeagueEvents() {
    if (!_performance || _performance->NewLeague.empty()) {
        return;
    }
    // A season's end is reported once: the dialog shows again until its prize is claimed, after a crash too, and the
    // season is saved as reported, with the champion's mark, before the events leave.
    const int season = _performance->Season;
    // The default of -1 lets season 0 be reported. The comparison relies on season numbers that
    // rise: with 12 stored, 12 and anything earlier are skipped and 13 goes through.
    if (GameState::Player->GetFlag(ReportedSeasonFlag, -1) >= season) {
        return;
    }
    // The champion flag is read here, before the marks below overwrite it; read afterwards, a
    // first arrival in Champion would look like a repeated one.
    AttributionEvents events = EventsFor(*_performance, GameState::Player->GetFlag(ChampionFlag, 0));
    std::vector<game::PlayerCommand> marks;
    if (events.ChampionFlag) {
        marks.push_back(SetFlagCommand::Create({.FlagName = ChampionFlag, .FlagValue = *events.ChampionFlag}));
    }
    marks.push_back(SetFlagCommand::Create({.FlagName = ReportedSeasonFlag, .FlagValue = season}));
    // The marks are built first because the events are moved into the callback here. The callback
    // owns them, so it can run after this method has returned; its tokens are views of constants
    // and stay valid.
    WrapErrors(MarkThenReport(std::move(marks), [events = std::move(events)] {
        if (!events.ReachedOnce.empty()) {
            Attribution::LogEventOnce(events.ReachedOnce);
        }
        for (const std::string_view token : events.EveryTime) {
            Attribution::LogEvent(token);
        }
    }));
}

void LeagueRewardsDialog::Close() {
    // A second call must not open the lobby's tab again.
    if (IsClosed()) {
        return;
    }
    if (MainAdBanner::Instance) {
        MainAdBanner::Instance->SetSuppress(false);
    }
    if (Parameters().OpenLeagueDialogOnClose) {
        // Without an active lobby the tab is skipped, and the dialog closes all the same.
        if (const Ref<LobbyScreenView> lobby = LobbyScreenView::Active()) {
            lobby->OpenTab("leagues", "end_week_sequence");
        }
    }
    Result() = true;
    Dialog::Close();
}

} // namespace glimmer
