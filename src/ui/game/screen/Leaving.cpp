#include "ui/game/GameScreenView.h"

#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/events/ScoreEventCommands.h"
#include "commands/teamevents/TeamEventCommands.h"
#include "game/ZorbickGameManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "player/experiments/ExperimentNames.h"
#include "services/matches/Match.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/dialogs/rewards/ChestDialogs.h"
#include "ui/dueljourney/DuelJourneyDialogs.h"

namespace glimmer {
namespace {

Task<bool> ConfirmGivingUp(bool isCancel) {
    if (isCancel) {
        return ConfirmDialog::DisplayAsync(ConfirmDisposition::Warning, Loc::alize("cancel_confirm_header"),
                                           Loc::alize("cancel_confirm_body"), Loc::alize("cancel_confirm_btn"),
                                           Loc::alize(LocalizationSheet::Embedded, "no"));
    }
    return ConfirmDialog::DisplayAsync(ConfirmDisposition::Neutral, Loc::alize("concede_confirm_header"),
                                       Loc::alize("concede_confirm_body"), Loc::alize("concede_confirm_btn"));
}

} // namespace

void GameScreenView::OnSettingsTapped() {
    SettingsOverlay->Display(*this);
    HideMRecAd();
}

void GameScreenView::OnSkipTurn() {
    if (IsIdle() && _letterAreaActive) {
        Run(BeginSkipTurn());
    }
}

Task<> GameScreenView::BeginSkipTurn() {
    {
        const ScopeGuard skipping = BeginAction(GameScreenActionState::Submitting);
        SetReaminingTurnTime();
        const bool confirmed = co_await Step(
            ConfirmDialog::DisplayAsync(ConfirmDisposition::Neutral, Loc::alize("skip_turn_confirm_header"),
                                        Loc::alize("skip_turn_confirm_body"), Loc::alize("skip_turn_confirm_btn")));
        if (confirmed) {
            co_await SkipTurn();
        }
    }
    co_await ContinueAfterTurn();
}

Task<> GameScreenView::SkipTurn() {
    const bool wasRecorded = co_await Step(ServiceLocator::ZorbickGameManager->SkipPlayerTurn(_match));
    RefreshMatch();
    if (!wasRecorded) {
        co_return;
    }
    Board->IncrementMyTurnsSkipped();
    ToggleLetterArea(false);
    OnLetterStageUpdated(/*clear=*/true, /*skipWordSlots=*/true);
    RefreshMyWordSlots(NoWordSlot);
    CleanUpGameLetters();
    RenderScoreboard();
    if (!co_await Step(CheckMatchEnd(/*onDisplay=*/false))) {
        InitGameLetters();
        RenderOpponentStatus();
        RenderZorbick();
    }
}

void GameScreenView::OnConcede() {
    if (IsIdle() && !_hasEnded) {
        Run(BeginConcede());
    }
}

Task<> GameScreenView::BeginConcede() {
    const ScopeGuard conceding = BeginAction(GameScreenActionState::Conceding);
    const bool isCancel = !_match->HaveBothMoved();
    if (!co_await Step(ConfirmGivingUp(isCancel)) || _match->IsComplete()) {
        co_return;
    }
    const bool isEarly = MyTurnCount() < 1;
    const auto rewards = co_await Step(ServiceLocator::ZorbickGameManager->ConcedeMatch(_match, isEarly, isCancel));
    if (!_match->IsComplete()) {
        // The service kept the match open: it goes on where the player left it.
        co_await Step(AlertDialog::Display(Loc::alize("oops"), Loc::alize("concede_failed_body")));
    } else if (isEarly) {
        ZorbickGameManager::ForgetBookedRewards(_match->UniqueId); // a match cancelled so early shows no end
        BackForce();
    } else if (!MatchEndOverlay->ActiveSelf()) {
        // The other side's last move may have ended the match while the resignation was on its way, and its end is
        // showing already: shown again, it would start over and leave the first showing without its buttons.
        ShowMatchEnd(rewards);
    }
}

bool GameScreenView::OnEscapePressed() {
    if (SettingsOverlay->ActiveSelf()) {
        SettingsOverlay->Hide();
        return true;
    }
    // Over the end of a game the key waits for the overlay's own buttons. An event game's try has counted by then, so
    // giving it up is no longer to be asked.
    const bool isHeld = IsFtueMatch() || MatchEndOverlay->ActiveSelf() || DailyChallengeCompleteOverlay->ActiveSelf() ||
                        EventGameEndOverlay->ActiveSelf() || (_match && !ChestHelpDialog::HasSeen());
    return isHeld || ScreenView::OnEscapePressed();
}

void GameScreenView::Back(TransitionType) {
    if (!IsIdle() || Tutorial::IsScriptActive() || MatchStartOverlay->ActiveSelf() ||
        DailyChallengeStartOverlay->ActiveSelf()) {
        return;
    }
    // A finished day has no letter left to hint at: its back key only leaves.
    if (IsDailyChallenge() && Variant(ExperimentNames::DailyChallengeAddOns) >= 1 && !_hasEnded) {
        Run(PromptDailyChallengeHintBack());
    } else if (IsEventGame() && !_hasEnded) {
        // Only a try in progress can be given up: one that has ended has been scored.
        Run(ConfirmEventBack());
    } else if (IsDuelJourneyMatch() && !_match->IsComplete()) {
        Run(ConfirmDuelJourneyBack());
    } else {
        CountTurnBack();
        NotMyTurnOverlay->Hide();
        BackForce();
    }
}

void GameScreenView::CountTurnBack() const {
    if (IsDailyChallenge()) {
        Stats::Count(StatsAction::turn_back, StatsProp::game_mode, GetGameMode());
    } else if (!_match->IsComplete() && TurnState()) {
        Stats::Count(StatsAction::turn_back,
                     {{StatsProp::free_swaps_left, GetNumFreeSwapsLeft()}, {StatsProp::round, GetRoundNumber()}});
    }
}

/// Leaving a journey match loses it, so the player is asked first; the dialog books the loss.
Task<> GameScreenView::ConfirmDuelJourneyBack() {
    if (!co_await Step(DuelJourneyConceedMatchDialog::Display())) {
        co_return;
    }
    CountTurnBack();
    NotMyTurnOverlay->Hide();
    BackForce();
}

Task<> GameScreenView::ConfirmEventBack() {
    const bool confirmed = co_await Step(ConfirmDialog::DisplayAsync(
        ConfirmDisposition::Warning, Loc::alize("event_game_back_header"), Loc::alize("event_game_back_body"),
        Loc::alize(LocalizationSheet::Embedded, "yes"), Loc::alize(LocalizationSheet::Embedded, "no")));
    if (!confirmed) {
        co_return;
    }
    // The try is ended in the save before its loss is reported: a crash a moment later would otherwise offer the
    // given-up game to play on, and report its end again.
    if (IsHighScoreEvent()) {
        co_await EnqueueAndSave(
            EventHighScoreFinishCommand::Create({.EventId = _matchGameState->high_score_event_id()}));
    } else if (IsTotalScoreEvent()) {
        co_await EnqueueAndSave(
            EventTotalScoreFinishCommand::Create({.EventId = _matchGameState->total_score_event_id()}));
    } else if (IsTeamHighScoreEvent()) {
        co_await EnqueueAndSave(
            TeamEventHighScoreFinishCommand::Create({.EventId = _matchGameState->team_high_score_event_id()}));
    }
    Stats::Count(IsHighScoreEvent()       ? StatsAction::high_score_event_lose
                 : IsTeamHighScoreEvent() ? StatsAction::team_high_score_event_lose
                                          : StatsAction::total_score_event_lose,
                 {{StatsProp::words_left, RoundCount() - MyTurnCount()}, {StatsProp::words_set, MyTurnCount()}});
    BackForce();
}

} // namespace glimmer
