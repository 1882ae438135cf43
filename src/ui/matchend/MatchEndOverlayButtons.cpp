/*
 * Brings on the buttons that lead away from a finished duel, and runs what a tap on them starts. A
 * tap goes through RunAction into a coroutine; the ones that leave for home or for another game
 * first offer to restore a broken streak. The parts are asked in their order at each step: they
 * can hold the buttons back, fill the side panel or take over the way home. The match, its state
 * and the outcome come from Display, which has to run first.
 */
#include "base/Feature.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "game/ZorbickGameManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "services/matches/Match.h"
#include "ui/MainScene.h"
#include "ui/dialogs/rewards/KeepStreakDialog.h"
#include "ui/framework/UIManager.h"
#include "ui/matchend/MatchEndOverlay.h"

namespace glimmer {
namespace {

constexpr float ButtonsFadeSeconds = 0.3f;

/// One variant of the tutorial leads on to the daily challenge.
bool IsFirstDailyChallengeDue(const Player& player) {
    // Once the script is complete or the challenge index has left 0, this no longer makes a match
    // end like a tutorial.
    return player.GetExperimentVariant(ExperimentNames::FtueDailyChallenge) > 0 &&
           Feature::IsUnlocked(KnownETs::FeatureDailyChallenge) &&
           !player.IsUXScriptComplete(KnownETs::FtueDailyChallenge) &&
           player.Record().daily_challenge_state().daily_challenge_index() == 0;
}

} // namespace

Task<> MatchEndOverlay::RenderButtons() {
    RewardsContainer->SetActive(false);
    const bool isTutorial = IsInTutorialMode();
    // The tutorial swaps the usual buttons for the FTUE button, whose tap runs the same way home.
    ButtonsContainer->SetActive(!isTutorial && !IsWayOnHeld());
    FtueButton->SetActive(isTutorial);
    ViewBoardButton->SetActive(!isTutorial && !_match->IsDuelJourneyMatch());
    for (const std::shared_ptr<MatchEndPart>& part : _parts) {
        part->RenderWayOn();
    }
    if (!_match->IsDuelJourneyMatch()) {
        if (!isTutorial) {
            for (const std::function<void()>* startLessons : MatchEndLessons.InOrder()) {
                (*startLessons)();
            }
        }
        // The first part that answers true has the side panel, and the parts after it are not
        // asked.
        for (const std::shared_ptr<MatchEndPart>& part : _parts) {
            if (co_await part->RenderSidePanel()) {
                break;
            }
        }
    }
    // Active but transparent and locked, so that a tap during the 0.3 seconds of the fade starts
    // nothing.
    ButtonsCanvasGroup->SetActive(true);
    ButtonsCanvasGroup->SetAlpha(0);
    ButtonsCanvasGroup->SetInteractable(false);
    co_await Tweens::Fade(ButtonsCanvasGroup, 1, ButtonsFadeSeconds);
    ButtonsCanvasGroup->SetInteractable(true);
}

bool MatchEndOverlay::IsWayOnHeld() const {
    return std::ranges::any_of(_parts, &MatchEndPart::HoldsTheWayOn);
}

bool MatchEndOverlay::IsInTutorialMode() const {
    return _matchGameState.is_ftue_match() || IsFirstDailyChallengeDue(*GameState::Player);
}

Task<> MatchEndOverlay::ShowKeepStreakIfNecessary() {
    // A loss that ended a streak of 5 leaves 5 as the previous streak and 0 as the current one, so
    // the dialog opens with 5. A previous streak of 1 brings no offer.
    const game::PlayerStatistics& stats = GameState::Player->Record().player_stats();
    // A draw leaves the streak as it stands, so a streak that an earlier loss broke is offered again after one.
    const bool brokeStreak = _outcome != Outcome::Win && stats.prev_win_streak() > 1 && stats.current_win_streak() < 1;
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

Task<> MatchEndOverlay::HomeAsync(bool toJourney) {
    co_await ShowKeepStreakIfNecessary();
    // A part that answers true has led the player elsewhere, so neither the later parts nor the
    // lobby get a turn.
    for (const std::shared_ptr<MatchEndPart>& part : _parts) {
        if (co_await part->LeadAway(toJourney)) {
            co_return;
        }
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

// Nothing is awaited here: the board's listeners are told and the overlay is hidden within the
// call, and the finished task is there to suit RunAction.
Task<> MatchEndOverlay::ViewBoard() {
    ViewBoardClicked.Raise();
    Hide();
    return CompletedTask();
}

} // namespace glimmer
