#include "base/Feature.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "game/ZorbickGameManager.h"
#include "game/achievements/AchievementsManager.h"
#include "game/dueljourney/DuelJourneyManager.h"
#include "meta/temple/TempleManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "services/matches/Match.h"
#include "ui/MainScene.h"
#include "ui/dialogs/rewards/KeepStreakDialog.h"
#include "ui/dueljourney/DuelJourneyView.h"
#include "ui/framework/UIManager.h"
#include "ui/friends/FriendsListManager.h"
#include "ui/matchend/MatchEndOverlay.h"
#include "ui/seasonal/SeasonalAchievementViews.h"

namespace glimmer {
namespace {

constexpr float ButtonsFadeSeconds = 0.3f;

/// One variant of the tutorial leads on to the daily challenge.
bool IsFirstDailyChallengeDue(const Player& player) {
    return player.GetExperimentVariant(ExperimentNames::FtueDailyChallenge) > 0 &&
           Feature::IsUnlocked(KnownETs::FeatureDailyChallenge) &&
           !player.IsUXScriptComplete(KnownETs::FtueDailyChallenge) &&
           player.Record().daily_challenge_state().daily_challenge_index() == 0;
}

} // namespace

Task<> MatchEndOverlay::RenderButtons() {
    RewardsContainer->SetActive(false);
    const bool isTutorial = IsInTutorialMode();
    ButtonsContainer->SetActive(!isTutorial && !IsDuelJourneyPromptShown());
    FtueButton->SetActive(isTutorial);
    ViewBoardButton->SetActive(!isTutorial && !_match->IsDuelJourneyMatch());
    // A journey's match goes on through its own panel.
    NormalPlayButtons->SetActive(!_match->IsDuelJourneyMatch());
    RenderAddFriendButton();
    if (_match->IsDuelJourneyMatch()) {
        RenderDuelJourney();
    } else {
        if (!isTutorial) {
            Tutorial::LookForAndStartScripts(game::MatchEndContextAchievements);
        }
        if (!co_await RenderSeasonalMatchEndPanel(SeasonalContainer)) {
            co_await RenderDailyGoals();
        }
    }
    ButtonsCanvasGroup->SetActive(true);
    ButtonsCanvasGroup->SetAlpha(0);
    ButtonsCanvasGroup->SetInteractable(false);
    co_await Tweens::Fade(ButtonsCanvasGroup, 1, ButtonsFadeSeconds);
    ButtonsCanvasGroup->SetInteractable(true);
}

void MatchEndOverlay::HideSidePanels() {
    SeasonalContainer->SetActive(false);
    DailyGoalsContainer->SetActive(false);
}

/// The daily goals' cell of the achievements list, less the goals already reached. False when it shows no goal.
Task<bool> MatchEndOverlay::RenderDailyGoals() {
    if (!ServiceLocator::Achievements || !Feature::IsUnlocked(KnownETs::FeatureDailyGoals)) {
        co_return false;
    }
    DailyGoalsContainer->SetActive(true);
    DailyGoalsContainer->SetAlpha(0);
    // Without a claim callback a goal's cell claims by itself.
    DailyGoalsContainer->Setup(std::make_shared<AchievementUICellData>());
    const AchievementsManager& achievements = *ServiceLocator::Achievements;
    const std::array groups{achievements.GetAchievementGroup(KnownETs::AchievementGroupDaily, true),
                            achievements.GetAchievementGroup(KnownETs::AchievementGroupDaily2, true)};
    bool shown = false;
    for (std::size_t slot = 0; slot < groups.size() && slot < DailyGoalViews.size(); ++slot) {
        const game::EntityTemplate* goal = groups[slot] ? groups[slot]->ActiveAchievementEt() : nullptr;
        if (!goal) {
            continue;
        }
        const bool reached = achievements.IsAchievementComplete(*goal);
        DailyGoalViews[slot]->SetActive(!reached);
        shown = shown || !reached;
    }
    if (!shown) {
        co_return false;
    }
    co_await Tweens::Fade(DailyGoalsContainer, 1, ButtonsFadeSeconds);
    co_await Delay(std::chrono::milliseconds(300));
    co_return true;
}

bool MatchEndOverlay::IsInTutorialMode() const {
    return _matchGameState.is_ftue_match() || IsFirstDailyChallengeDue(*GameState::Player);
}

void MatchEndOverlay::RenderAddFriendButton() {
    if (!_match->IsDuelJourneyMatch() && !_matchGameState.is_ftue_match() && FriendsListManager::IsFeatureUnlocked()) {
        FriendAddingStateSwitch.Set(FriendsListManager::IsPlayerFriend(_match->OpponentId()) ? Friendship::Friends
                                                                                             : Friendship::NotFriends);
    }
}

Task<> MatchEndOverlay::AddFriend() {
    FriendAddingStateSwitch.Clear();
    const ScopeGuard answered([this] { RenderAddFriendButton(); });
    co_await ServiceLocator::FriendsListManager->TryAddNewFriend(_match->OpponentId(), "match_end_view",
                                                                 /*canPlayNow=*/true);
}

Task<> MatchEndOverlay::ShowKeepStreakIfNecessary() {
    const game::PlayerStatistics& stats = GameState::Player->Record().player_stats();
    const bool brokeStreak = _outcome == Outcome::Lose && stats.prev_win_streak() > 1 && stats.current_win_streak() < 1;
    // Where there is a ladder, that makes the offer.
    if (brokeStreak && !_match->IsDuelJourneyMatch() && Feature::IsUnlocked(KnownETs::FeatureKeepStreak) &&
        !Feature::IsUnlocked(KnownETs::FeatureWinStreakLadder)) {
        co_await KeepStreakDialog::Display(stats.prev_win_streak());
    }
}

void MatchEndOverlay::OnHomeClicked() {
    RunAction([this] { return HomeAsync(); });
}

void MatchEndOverlay::OnRematchClicked() {
    RunAction([this] { return RematchAsync(); });
}

void MatchEndOverlay::OnViewBoardClicked() {
    RunAction([this] { return ViewBoard(); });
}

Task<> MatchEndOverlay::HomeAsync(bool goToDj) {
    co_await ShowKeepStreakIfNecessary();
    if (IsDuelJourneyPromptShown() && ServiceLocator::DuelJourney) {
        ServiceLocator::DuelJourney->LogDuelJourneyViewEndMatchAccepted(goToDj);
    }
    if (goToDj || _match->IsDuelJourneyMatch()) {
        DuelJourneyView::StatsSource = "end_match";
        ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::DuelJourneyScreenViewId, {}, {.Back = true});
        co_return;
    }
    if (ServiceLocator::Temple && TempleManager::ShouldForceShow()) {
        co_await ServiceLocator::Temple->BeginPlay("auto", /*back=*/true);
        co_return;
    }
    ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::LobbyScreenViewId, {}, {.Back = true});
}

Task<> MatchEndOverlay::RematchAsync() {
    co_await ShowKeepStreakIfNecessary();
    co_await ServiceLocator::ZorbickGameManager->BeginRematch(_match, StatsSource);
}

Task<> MatchEndOverlay::NewGameAsync() {
    co_await ShowKeepStreakIfNecessary();
    co_await BaseCompleteOverlay::NewGameAsync();
}

Task<> MatchEndOverlay::NextGameAsync() {
    co_await ShowKeepStreakIfNecessary();
    co_await BaseCompleteOverlay::NextGameAsync();
}

Task<> MatchEndOverlay::ViewBoard() {
    ViewBoardClicked.Raise();
    Hide();
    return CompletedTask();
}

} // namespace glimmer
