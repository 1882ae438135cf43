#include "ui/game/GameScreenView.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/analytics/Stats.h"
#include "commands/account/SessionCommands.h"
#include "commands/match/SwapCommand.h"
#include "common/ExactMath.h"
#include "common/Text.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "engine/core/Waits.h"
#include "events/ViewEvents.h"
#include "game/ZorbickGameManager.h"
#include "game/achievements/AchievementReports.h"
#include "game/leaderboards/DailyLeaderboardManager.h"
#include "game/racemode/RaceModeManager.h"
#include "game/rules/TurnRules.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "services/matches/Match.h"
#include "simulation/Enqueue.h"
#include "simulation/ISimulationManager.h"
#include "ui/game/parts/Milestones.h"
#include "ui/game/parts/TurnDialogs.h"
#include "ui/tutorial/FtueDialogs.h"

namespace glimmer {
namespace {

// Seconds
constexpr float PauseAfterLetters = 0.2f;
constexpr float BallSweep = 0.3f;
constexpr float BallFlight = 0.4f;
constexpr float MeterFill = 0.3f;

} // namespace

/// A word that is being played, as things stood before it.
struct GameScreenView::Submission {
    int SlotIndex;
    std::string Word;
    int Score;
    int Round;
    int NumFreeSwapsLeft;
};

Task<> GameScreenView::SubmitWordAsync(int slotIndex) {
    SetReaminingTurnTime();
    if (IsDailyChallenge()) {
        co_await SubmitWordDailyChallenge(slotIndex);
        co_return;
    }
    if (ShouldOfferReplayTurn(slotIndex) && co_await OfferReplayTurn()) {
        co_return;
    }
    {
        const ScopeGuard submitting = BeginAction(GameScreenActionState::Submitting);
        if (co_await PlayWord(
                {slotIndex, _stagedWord, GetStagedWordScore(slotIndex), GetRoundNumber(), GetNumFreeSwapsLeft()})) {
            SubmitWordCompletedViewEvent::Raise();
        }
    }
    co_await ContinueAfterTurn();
}

// If the turn could not be handed over, it goes on with the time that was left.
Task<> GameScreenView::ContinueAfterTurn() {
    return _letterAreaActive ? StartTurnTimer() : RecapOpponentMoveIfNecessary();
}

bool GameScreenView::ShouldOfferReplayTurn(int slotIndex) const {
    return IsZorbickPossible(*_matchGameState, GameState::Player->Id()) &&
           Utf16Length(_stagedWord) < WordSlotLength(slotIndex) && Feature::IsUnlocked(KnownETs::FeatureReplayTurn);
}

Task<bool> GameScreenView::OfferReplayTurn() {
    ScopeGuard deciding = BeginAction(GameScreenActionState::Submitting);
    const ReplayTurnPayment payment = co_await Step(
        ReplayTurnDialog::Display({.ZorbickFillPct = GetZorbickFillPercentage(),
                                   .SwapIsFree = IsNextSwapFree(),
                                   .HeldSwap = ChooseSwapState() == SwapLook::Resource ? SwapUnitsText(1) : ""}));
    if (payment == ReplayTurnPayment::Declined) {
        co_return false;
    }
    deciding.Release();
    ReturnAllStagedLettersToTray();
    if (payment == ReplayTurnPayment::FreeSwap) {
        co_await OnSwapAsync(SwapPaymentType::Free);
    } else if (payment == ReplayTurnPayment::HeldSwap) {
        co_await OnSwapAsync(SwapPaymentType::SwapResource);
    } else {
        co_await OnSwapAsync(SwapPaymentType::ReplayTurn, {}, /*sentBackForGems=*/payment == ReplayTurnPayment::Gems);
    }
    co_return true;
}

Task<bool> GameScreenView::PlayWord(Submission turn) {
    const int slot = turn.SlotIndex;
    const bool wasRecorded =
        co_await Step(ServiceLocator::ZorbickGameManager->SubmitPlayerTurn(_match, turn.Score, slot, turn.Word));
    RefreshMatch();
    if (!wasRecorded) {
        co_return false;
    }
    // What the word counts towards the achievements is scored as soon as the turn is kept, and saved with it, not
    // after the screens that follow: a kill while they play would lose it. The board is filled when the bonus is
    // still possible with the turn on it and every slot of mine has a turn.
    const bool fillsTheBoard =
        IsZorbickPossible(*_matchGameState, GameState::Player->Id()) && MyTurnCount() == RoundCount();
    co_await SubmitWordAchievements(turn, fillsTheBoard);
    SaveNow();
    // The day's best turn is sent as soon as the turn is kept, not after the screens that follow it: a kill while a
    // chest is open would lose it.
    if (!IsSolo() && !IsDuelJourneyMatch() && ServiceLocator::DailyLeaderboardManager) {
        WrapErrors(ServiceLocator::DailyLeaderboardManager->SubmitLeaderboardScore(game::DailyLeaderboardType_BestTurn,
                                                                                   turn.Score));
    }
    CountTurnFinished(turn, RecordTimePlayed());
    Milestones::FireTurnsUAStat();
    SubmitWordViewEvent::Raise(turn.Word);

    co_await LandStagedWord(slot);
    _wordSlotData.at(slot).MyTurn = GetTurnForWordSlot(slot, /*myTurn=*/true, /*excludeLastTurn=*/false);
    RenderBothSides(slot);
    co_await Step(Board->MyWordSlots[slot]->PlayScoredAnimation(/*myScore=*/true));
    const bool isZorbickAchieved = co_await AdvanceZorbick(slot);
    co_await AnimateScoreboard(/*mine=*/true);
    if (!isZorbickAchieved) {
        co_await PlayPraise();
    }
    co_await RewardTurn(turn);

    if (!co_await Step(CheckMatchEnd(/*onDisplay=*/false))) {
        InitGameLetters();
        RenderOpponentStatus();
        co_await PromptMatchInterstitial("turn_submit");
    }
    co_return true;
}

Task<> GameScreenView::RewardTurn(Submission turn) {
    co_await HandleTurnProgressChest();
    if (IsSoloFtueMatch() && Variant(ExperimentNames::FtueRewards) >= 1) {
        co_await Step(FtueRewardDialog::Display(turn.Round - 1));
    }
    if (ServiceLocator::RaceMode && ServiceLocator::RaceMode->ShouldShowStatePopup()) {
        co_await ShowRaceModeState();
    }
}

Task<> GameScreenView::ShowRaceModeState() {
    RaceModeContainer->SetActive(true);
    const ScopeGuard hide([this] { RaceModeContainer->SetActive(false); });
    co_await Step(RaceModeView->Show());
}

Task<> GameScreenView::SubmitWordAchievements(Submission turn, bool isZorbickAchieved) {
    // A square is a bonus square whether the board or a bought booster put it there.
    int bonusTiles = 0;
    for (int index = 0; const std::string& letter : SplitLetters(turn.Word)) {
        const LetterScore points = GetPointsForLetter(letter, index++, turn.Round, turn.SlotIndex);
        bonusTiles += points.Modifier != SlotModifier::None ? 1 : 0;
    }
    const std::vector<CollectableType> covered =
        _wordSlotData.at(turn.SlotIndex).GetScoredCollectables(Utf16Length(turn.Word));
    const bool coveredSeasonalTile = std::ranges::find(covered, CollectableType::Seasonal) != covered.end();
    const int turnPoints =
        turn.Score + (isZorbickAchieved ? EarnedZorbickBonus(*_matchGameState, GameState::Player->Id()) : 0);
    co_await Step(AchievementReports::Report(
        game::SubmitTurn, AchievementReports::WordValues(turn.Word, bonusTiles, turnPoints, coveredSeasonalTile)));
    co_await Step(AchievementReports::Report(game::ScorePoints, std::nullopt, turnPoints));
}

void GameScreenView::SaveNow() {
    if (ServiceLocator::SimulationManager) {
        ServiceLocator::SimulationManager->ForceSave();
    }
}

int GameScreenView::RecordTimePlayed() {
    const int seconds = RoundToInt(Clock::Realtime() - _turnStartedAt);
    if (seconds >= 1) {
        WrapErrors(Enqueue(PlayerHistoryTimePlayedCommand::Create({.SecondsPlayed = seconds})));
    }
    return seconds;
}

void GameScreenView::CountTurnFinished(const Submission& turn, int seconds) const {
    StatsProperties properties{{StatsProp::elapsed_time, seconds},
                               {StatsProp::word_slot_length, WordSlotLength(turn.SlotIndex)}};
    if (IsSoloFtueMatch() && turn.Round <= 2) {
        Stats::Count(turn.Round == 1 ? StatsAction::ftue_forced_1st_turn : StatsAction::ftue_forced_2nd_turn,
                     std::move(properties));
        return;
    }
    properties.insert({{StatsProp::points_scored, turn.Score},
                       {StatsProp::round, turn.Round},
                       {StatsProp::word_length, Utf16Length(turn.Word)},
                       {StatsProp::num_free_swaps, turn.NumFreeSwapsLeft}});
    if (FtueMatchTuning()) {
        properties[StatsProp::game] = IsSoloFtueMatch() ? 1 : 2;
        Stats::Count(StatsAction::ftue_turn_finished, std::move(properties));
        return;
    }
    properties.insert({{StatsProp::game_mode, GetGameMode()},
                       {StatsProp::opponent, _match->IsBotMatch ? "bot" : "friend"},
                       {StatsProp::game_id, _match->UniqueId}});
    Stats::Count(_matchGameState->hard_bot_match_etid() > 0 ? StatsAction::hard_labeled_turn_finished
                                                            : StatsAction::turn_finished,
                 std::move(properties));
}

Task<> GameScreenView::LandStagedWord(int slotIndex) {
    Board->MyWordSlots[slotIndex]->SetScoreButtonInteractable(false);
    ToggleLetterArea(false);
    OnLetterStageUpdated(/*clear=*/true, /*skipWordSlots=*/true);
    RefreshMyWordSlots(slotIndex);
    ServiceLocator::Sound->PlayClip("FlyMyWord");
    return SubmitWordFlyLetters(slotIndex);
}

Task<> GameScreenView::SubmitWordFlyLetters(int slotIndex) {
    std::vector<AnyTask> flights;
    for (int index = 0; const Ref<GameLetter>& tile : _stagedLetters) {
        flights.push_back(FlyLetter(tile, Board->MyWordSlots[slotIndex]->Cells[index],
                                    static_cast<float>(index) * LetterStaggerSeconds));
        ++index;
    }
    co_await Step(WhenAll(std::move(flights)));
    co_await Pause(PauseAfterLetters);
    CleanUpGameLetters();
}

Task<> GameScreenView::FlyLetter(Ref<GameLetter> letter, Ref<GameboardWordSlotLetter> cell, float delay) {
    const Ref<Object> visit = _visit;
    co_await DelaySeconds(delay);
    if (visit) {
        co_await letter->FlyToWordSlotLetter(cell, LetterFlightSeconds, LetterScoredSeconds);
    }
    if (visit) {
        co_await cell->PlaySeasonalAchievementScoreAnim();
    }
}

Task<bool> GameScreenView::AdvanceZorbick(int slotIndex) {
    if (!IsZorbickPossible(*_matchGameState, GameState::Player->Id())) {
        RenderZorbick();
        co_return false;
    }
    co_await Step(Board->MyWordSlots[slotIndex]->PlayWordOverlayAnimation());
    co_await FlyZorbickBall(slotIndex);
    RenderZorbick(/*animate=*/true, MeterFill);
    co_await Pause(MeterFill);
    const bool isAchieved = MyTurnCount() == RoundCount();
    if (isAchieved) {
        co_await PlayDorizFeedbackOverlayText();
    }
    co_return isAchieved;
}

// A firefly sweeps along the word, and then up to where the meter is about to reach.
Task<> GameScreenView::FlyZorbickBall(int slotIndex) {
    const auto& cells = Board->MyWordSlots[slotIndex]->Cells;
    const Rect bar = Board->ZorbickBar->WorldRect();
    const Vector2 target{bar.Min.X + bar.Size.X * GetZorbickFillPercentage(), bar.Center().Y};
    GameObject& ball = GameboardDorizAnimationBall;
    const ScopeGuard shown([&ball] { ball.SetActive(false); });
    ball.SetActive(true);
    ball.SetWorldPosition(cells[0]->WorldPosition());
    ServiceLocator::Sound->PlayClip("DorizWoosh");
    co_await Step(Sequence(ball)
                      .Append(Tweens::WorldX(ball, cells[WordSlotLength(slotIndex) - 1]->WorldPosition().X, BallSweep))
                      .Append(Tweens::WorldY(ball, target.Y, BallFlight).SetEase(Ease::InSine))
                      .Join(Tweens::WorldX(ball, target.X, BallFlight).SetEase(Ease::OutSine))
                      .Finished());
}

} // namespace glimmer
