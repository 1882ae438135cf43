#include "ui/game/GameScreenView.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "common/Text.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "events/ViewEventBus.h"
#include "game/ZorbickGameManager.h"
#include "game/lobby/LobbyMatches.h"
#include "monetization/ads/AdMediationManager.h"
#include "platform/HeapUsage.h"
#include "player/Player.h"
#include "services/matches/Match.h"
#include "ui/dialogs/prompts/AnnouncementDialogs.h"
#include "ui/framework/UIManager.h"
#include "ui/prizewheel/MatchWheels.h"
#include "ui/tutorial/FtueDialogs.h"

namespace glimmer {
namespace {

constexpr Logger Log{"GameScreenView"};

// The recap, in seconds.
constexpr float ThinkingPause = 1;
constexpr float PauseBeforeLetters = 0.1f;
constexpr float PauseAfterScore = 0.5f;

constexpr float TheirLetterStartScale = 1.3f;

} // namespace

Task<> GameScreenView::OnDisplayed() {
    const ScopeGuard opening([this, visit = Ref<Object>(_visit)] { _hasOpened = _hasOpened || visit; });
    co_await PlayStartOverlay();
    if (co_await Step(CheckMatchEnd(/*onDisplay=*/true)) || _hasEnded) {
        co_return;
    }
    if (IsDailyChallenge()) {
        co_await Step(BeginDailyChallengeTimer());
        co_await BeginMyPlayerTurn();
    } else {
        co_await RecapOpponentMoveIfNecessary();
    }
}

Task<> GameScreenView::PlayStartOverlay() {
    if (IsDailyChallenge()) {
        co_await Step(PlayDailyChallengeStart());
    } else if (MatchStartOverlay->ActiveSelf()) {
        co_await Step(MatchStartOverlay->Play());
        MatchStartOverlay->SetActive(false);
        if (Feature::IsUnlocked(KnownETs::FeatureFreecash)) {
            co_await Step(FreecashSignUpDialog::Display("match"));
        }
    }
}

Task<> GameScreenView::BeginMyPlayerTurn() {
    co_await Step(Board->ShowGameboard(/*mine=*/true, /*immediate=*/false));
    ToggleLetterArea(true);
    RenderTurnButtons();
    FindHintWord();
    if (IsWaitingForRoll()) {
        ToggleLetterContainers(false);
        // The ad view lies above every layer, so it waits while a dialog is up: one that opened before the screen
        // did is not announced to it.
        if (CanShowMRec() && !ServiceLocator::UI->IsDialogOpen()) {
            ServiceLocator::Ads->RenderMRecAd();
        }
    }
    Board->SetInteractable(true);
    RenderHeaderButtons();
    ResetTurnTimerPanel();
    _turnStartedAt = Clock::Realtime(); // A quick player may be done before the lessons are.

    const int turnCount = MyTurnCount();
    co_await Step(StartScripts());
    ServiceLocator::ViewEvents->Raise(game::PlayerTurnStartedViewEvent());
    if (MyTurnCount() == turnCount) {
        _turnStartedAt = Clock::Realtime();
    }
    CountTurnStarted();
    co_await StartTurnTimer();
}

void GameScreenView::CountTurnStarted() const {
    StatsProperties properties{{StatsProp::game_mode, GetGameMode()},
                               {StatsProp::source, _gameScreenArgs.StatsSource},
                               {StatsProp::round, GetRoundNumber()}};
    if (_match) {
        properties[StatsProp::opponent] = _match->IsBotMatch ? "bot" : "friend";
        properties[StatsProp::game_id] = _match->UniqueId;
    }
    Stats::Count(StatsAction::turn_started, std::move(properties));
}

Task<> GameScreenView::ShowRoundIntro() {
    const int played = std::min(MyTurnCount(), GetNumTurnsForPlayer(*_matchGameState, _match->OpponentId()));
    co_await Step(RoundStartOverlay->Display(BoardComponent(), played + 1, RoundCount()));
    RoundStartOverlay->Hide();
    RenderRounds();
}

Task<> GameScreenView::RecapOpponentMoveIfNecessary() {
    if (!IsIdle()) {
        co_return;
    }
    _hasMatchNews = false;
    if (_letterAreaActive && MyTurnCount() > Board->GetMyTurnsRendered()) {
        co_await CatchUpWithMyTurn();
    }
    const bool isOver = _match->IsComplete();
    if (_hasEnded || (_letterAreaActive && !isOver)) {
        co_return;
    }
    if (IsSolo()) {
        RenderRounds();
        co_await BeginMyPlayerTurn();
        co_return;
    }
    if (!isOver && !_match->IsLocalPlayersTurn()) {
        co_await RecapTurnTheyPlayOnFrom();
        WaitForOpponent();
        co_return;
    }

    ScopeGuard recapping = BeginAction(GameScreenActionState::Recapping);
    NotMyTurnOverlay->Hide();
    if (Board->GetTheirTurnsRendered() < Board->GetMyTurnsRendered()) {
        co_await RecapOpponentTurn();
    }
    if (co_await Step(CheckMatchEnd(/*onDisplay=*/false))) {
        co_return;
    }
    RenderOpponentStatus(OpponentStatus::State());
    co_await ShowRoundIntro();
    // The turn must be open before any further news is looked at.
    co_await Step(Board->ShowGameboard(/*mine=*/true, /*immediate=*/false));
    recapping.Release();
    co_await BeginMyPlayerTurn();
}

// The other side's turn of a round that I have played shows as it comes, also when they move again after it.
Task<> GameScreenView::RecapTurnTheyPlayOnFrom() {
    if (Board->GetTheirTurnsRendered() >= Board->GetMyTurnsRendered() || !GetOpponentTurnForRecap()) {
        co_return;
    }
    const ScopeGuard recapping = BeginAction(GameScreenActionState::Recapping);
    co_await RecapOpponentTurn();
    RenderRounds();
    RenderHeaderButtons();
}

// The turn that is still open here has reached the service after all: only the answer was lost.
Task<> GameScreenView::CatchUpWithMyTurn() {
    const ScopeGuard submitting = BeginAction(GameScreenActionState::Submitting);
    co_await Step(ServiceLocator::ZorbickGameManager->FinishInterruptedTurn(_match));
    RefreshMatch();
    ToggleLetterArea(false);
    OnLetterStageUpdated(/*clear=*/true, /*skipWordSlots=*/true);
    CleanUpGameLetters();
    RenderPlayableGame();
}

void GameScreenView::WaitForOpponent() {
    Board->SetInteractable(true);
    RenderOpponentStatus();
    if (!IsFtueMatch() && !NotMyTurnOverlay->ActiveSelf()) {
        NotMyTurnOverlay->Display(_match);
    }
}

Task<> GameScreenView::RecapOpponentTurn() {
    const std::optional<game::MatchGameStateTurn> turn = GetOpponentTurnForRecap();
    if (!turn) {
        if (!_match->Conceded && !_match->TimedOut) {
            Log.Error("null last opponent turn for recap");
        }
        co_return;
    }
    SettingsOverlay->Hide();
    BackButton->SetActive(false);
    SettingsButton->SetActive(false);
    Board->SetInteractable(false);
    RenderOpponentStatus(OpponentStatus::Thinking);
    co_await Pause(ThinkingPause);
    RenderOpponentStatus(OpponentStatus::State());
    co_await Step(Board->ShowGameboard(/*mine=*/false, /*immediate=*/false));

    if (turn->skipped_turn()) {
        co_await Step(SkippedOverlay->Play(Loc::alize("turn_passed", {{"screenName", _match->OpponentDisplayName()}})));
        Board->IncrementTheirTurnsSkipped();
        co_return;
    }
    co_await Pause(PauseBeforeLetters);
    co_await FlyTheirWord(*turn);

    const int slot = turn->word_slot_index();
    _wordSlotData.at(slot).TheirTurn = GetTurnForWordSlot(slot, /*myTurn=*/false, /*excludeLastTurn=*/false);
    RenderBothSides(slot);
    co_await Step(Board->TheirWordSlots[slot]->PlayScoredAnimation(/*myScore=*/false));
    co_await AnimateScoreboard(/*mine=*/false);
    co_await Pause(PauseAfterScore);
}

Task<> GameScreenView::FlyTheirWord(game::MatchGameStateTurn turn) {
    ServiceLocator::Sound->PlayClip("FlyTheirWord");
    Tweens::PunchScale(Scoreboard->TheirProfile, /*punch=*/0.2f, /*duration=*/0.5f, /*vibrato=*/5);

    const int slot = turn.word_slot_index();
    const auto& cells = Board->TheirWordSlots[slot]->Cells;
    const std::vector<std::string> letters = SplitLetters(turn.word());
    std::vector<AnyTask> flights;
    for (int index = 0; index < std::min<int>(std::ssize(letters), WordSlotLength(slot)); ++index) {
        const int points = GetPointsForLetter(letters[index], index, turn.round_number(), slot).Points;
        flights.push_back(cells[index]->FlyTheirLetter(Scoreboard->TheirProfile, TheirLetterStartScale,
                                                       LetterFlightSeconds, letters[index], points,
                                                       LetterScoredSeconds));
        co_await Pause(LetterStaggerSeconds);
    }
    co_await Step(WhenAll(std::move(flights)));
}

// A duel that cannot be made leaves the player on the finished solo game, from which the back key does not lead: so
// once the player has read why, the dialog offers the way on again, until the duel can be made.
Task<> GameScreenView::StartDuelAfterSoloFtue() {
    while (!co_await ServiceLocator::ZorbickGameManager->BeginPlayNewMatch(/*forceBotMatch=*/true, "ftue")) {
        co_await WaitUntil([] { return !ServiceLocator::UI->TopDialog(); });
        co_await FtueSoloCompleteDialog::Display();
    }
}

Task<bool> GameScreenView::CheckMatchEnd(bool onDisplay) {
    return IsDailyChallenge() ? CheckDailyChallengeEnd() : IsSolo() ? CheckSoloEnd() : CheckDuelEnd(onDisplay);
}

Task<bool> GameScreenView::CheckSoloEnd() {
    if (Board->GetMyTurnsRendered() < RoundCount()) {
        co_return false;
    }
    _hasEnded = true;
    const auto rewards = co_await Step(ServiceLocator::ZorbickGameManager->ProcessMatchEnd(_match));
    if (IsSoloFtueMatch()) {
        co_await Step(GameFinishedPrizeWheelDialog::DisplayIfShould());
        co_await Step(FtueSoloCompleteDialog::Display());
        WrapErrors(StartDuelAfterSoloFtue());
    } else {
        EventGameEndOverlay->Display(_match, rewards);
    }
    co_return true;
}

Task<bool> GameScreenView::CheckDuelEnd(bool onDisplay) {
    const bool isAllShown = Board->GetMyTurnsRendered() + Board->GetTheirTurnsRendered() == 2 * RoundCount();
    const bool wasCutShort = !IsMatchComplete(*_matchGameState);
    if (!isAllShown && !(_match->IsComplete() && (onDisplay || wasCutShort))) {
        co_return false;
    }
    _hasEnded = true;
    // The recap of the other side's last move and the screen's own check may both get here: the match ends once, and
    // its features hear of it once.
    if (_isEndingMatch) {
        co_return true;
    }
    const ScopeGuard ending = HoldFlag(_isEndingMatch);
    if (IsMatchResolved()) {
        // Booked as the service's end of it reached the device, while the screen showed the match.
        if (const auto booked = ZorbickGameManager::BookedRewards(_match->UniqueId)) {
            ShowMatchEnd(booked);
        }
        co_return true;
    }
    if (_match->TimedOut && LobbyMatches::IsComplete(*_match)) {
        co_await ServiceLocator::ZorbickGameManager->ProcessMatchEnd(_match);
        co_return true;
    }
    if (onDisplay && Board->GetTheirTurnsRendered() < Board->GetMyTurnsRendered()) {
        co_await RecapOpponentTurn();
    }
    CoinWidget->HoldAmount(); // The match-end overlay flies the reward into a counter of its own.
    const auto rewards = co_await Step(ServiceLocator::ZorbickGameManager->ProcessMatchEnd(_match));
    if (!IsDuelJourneyMatch()) {
        co_await Step(GameFinishedPrizeWheelDialog::DisplayIfShould());
    }
    ShowMatchEnd(rewards);
    co_return true;
}

void GameScreenView::ShowMatchEnd(const std::optional<game::ResolvedMatchCommandResult>& rewards) {
    _hasEnded = true;
    ZorbickGameManager::ForgetBookedRewards(_match->UniqueId);
    // A match that ended before its last round shows the other side's turns of the rounds that I did not play: the
    // board counts what the end counts.
    if (_match->IsComplete() && MyTurnCount() < RoundCount()) {
        RenderWordSlots(/*onDisplay=*/false);
        RenderScoreboard();
    }
    CleanUpGameLetters();
    ToggleLetterArea(false);
    SettingsOverlay->Hide();
    NotMyTurnOverlay->Hide();
    MatchEndOverlay->Display(_match, rewards);
    // The turns' searches are over: the room they leave free, some megabytes at the top of the heap, goes back now,
    // and not only at the next switch of screens, dialog closed or rest of the loop.
    HeapUsage::ReleaseFreePagesSoon();
}

void GameScreenView::OnViewCompletedGame() {
    _hasEnded = true;
    _stagedWord.clear();
    RenderWordSlots(/*onDisplay=*/false);
    RenderZorbick();
    RenderScoreboard();
    RenderRounds();
    RenderOpponentStatus(OpponentStatus::State());
    Board->SetInteractable(true);
    NotMyTurnOverlay->Display(_match);
    BackButton->SetActive(true);
}

} // namespace glimmer
