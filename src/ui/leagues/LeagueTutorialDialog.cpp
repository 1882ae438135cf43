/*
 * Runs the league tutorial from opening to the answer its caller waits for. Showing it reads the
 * tutorial flag; the button then saves that flag and logs the league action, but only on a first
 * view. Closing is a coroutine that waits for the celebration and the logged action before the
 * base dialog closes.
 */
#include "ui/leagues/LeagueTutorialDialog.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/analytics/Stats.h"
#include "commands/account/FlagCommands.h"
#include "game/leagues/GameLeagueManager.h"
#include "monetization/ads/MainAdBanner.h"
#include "player/Player.h"
#include "services/social/leagues/LeagueConfiguration.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"
#include "ui/framework/UIManager.h"
#include "ui/leagues/LeagueDialog.h"
#include "ui/leagues/LeagueViews.h"
#include "ui/lobby/LobbyScreenView.h"

namespace glimmer {

GLIMMER_SCRIPT(LeagueTutorialDialog);

Task<bool> LeagueTutorialDialog::Display() {
    return Open({AssetName}, {}, false);
}

// A dynamic_cast of a null pointer gives null, so an empty dialog stack answers false, as a
// missing UI manager does.
bool LeagueTutorialDialog::IsOnTop() {
    return ServiceLocator::UI && dynamic_cast<LeagueTutorialDialog*>(ServiceLocator::UI->TopDialog().Get());
}

void LeagueTutorialDialog::Show() {
    if (MainAdBanner::Instance) {
        // The banner's earlier state is kept so that closing lifts only a suppression this dialog
        // made; one that was already there stays.
        _isBannerSuppressed = MainAdBanner::Instance->Suppress();
        MainAdBanner::Instance->SetSuppress(true);
    }
    Init();
}

void LeagueTutorialDialog::Init() {
    // An unset flag reads as -1 and counts as a first view; the 1 that LogLeagueAction saves does
    // not.
    FirstTimeView = GameState::Player->GetFlag(LeagueDialog::TutorialFlag, -1) < 1;
    if (FirstTimeView) {
        Stats::Count(StatsAction::leagues_start_tutorial);
    }
}

void LeagueTutorialDialog::OnGotItButtonClicked() {
    // Must come before Close, because BeginClose chooses the award path by DidAward.
    OnComplete();
    Close();
}

void LeagueTutorialDialog::OnComplete() {
    if (!FirstTimeView || DidAward) {
        return;
    }
    Stats::Count(StatsAction::leagues_complete_tutorial);
    // The task is kept so that AwardAndClose can wait for it before it opens the leagues tab.
    _logLeagueActionPromise = LogLeagueAction();
    DidAward = true;
}

Task<> LeagueTutorialDialog::LogLeagueAction() {
    // Saved before the points go: a tutorial that a crash took back would be new again, and pay a second time.
    co_await EnqueueAndSave(SetFlagCommand::Create({.FlagName = LeagueDialog::TutorialFlag, .FlagValue = 1}));
    if (GameLeagueManager* const leagues = LeagueViews::Game()) {
        co_await leagues->LogLeagueAction(LeagueScoringAction::CompleteLeagueTutorial, 1);
    }
}

void LeagueTutorialDialog::Close() {
    // The exchange lets one call through. Later ones do nothing, even while BeginClose is still
    // waiting on the celebration.
    if (!std::exchange(_isClosing, true) && !IsClosed()) {
        WrapErrors(BeginClose());
    }
}

Task<> LeagueTutorialDialog::BeginClose() {
    // The caller is answered by the base close, with true, once the award and its celebration are over.
    if (DidAward) {
        co_await AwardAndClose();
    }
    Result() = true;
    if (!_isBannerSuppressed && MainAdBanner::Instance) {
        MainAdBanner::Instance->SetSuppress(false);
    }
    // The base version is named because this class's own Close would return at once, with
    // _isClosing already set.
    BaseDialog::Close();
}

Task<> LeagueTutorialDialog::AwardAndClose() {
    SetActive(false);
    const GameLeagueManager* const leagues = LeagueViews::Game();
    // An action worth 0 points skips the sound and the celebration, but the logged action is still
    // awaited and the tab still opens.
    if (leagues && leagues->GetLeaguePointsForAction(LeagueScoringAction::CompleteLeagueTutorial, 1, false) > 0) {
        ServiceLocator::Sound->PlayClip("CashRegister");
        game::Grant grant;
        grant.set_grant_type(game::LeagueScoreGrant);
        grant.set_grant_subject(LeagueScoringAction::CompleteLeagueTutorial);
        co_await IAPCelebrationDialog::Display({grant}, false);
    }
    if (_logLeagueActionPromise) {
        co_await *_logLeagueActionPromise;
        _logLeagueActionPromise.reset();
    }
    if (const Ref<LobbyScreenView> lobby = LobbyScreenView::Active()) {
        lobby->OpenTab("leagues", "league_tutorial");
    }
}

} // namespace glimmer
