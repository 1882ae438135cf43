#include "ui/game/GameScreenView.h"

#include "base/GameState.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "common/ProtoContainers.h"
#include "engine/core/Waits.h"
#include "game/ZorbickGameManager.h"
#include "game/rules/MatchTunings.h"
#include "monetization/ads/AdMediationManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "services/matches/Match.h"

namespace glimmer {
namespace {

Task<> IgnoringCancellation(Task<> flow) {
    try {
        co_await flow;
    } catch (const CancelledError&) {
        // The player has left the game that it belonged to.
    }
}

} // namespace

ScopeGuard GameScreenView::BeginAction(GameScreenActionState action) {
    using enum GameScreenActionState;
    _currentActionState = action;
    // A tile that moved during one of these would spell a word that is not the rack's, or not the lesson's.
    LetterArea->SetInteractable(action != Submitting && action != Swapping && action != Rolling &&
                                action != AwaitingLesson);
    return ScopeGuard([this, visit = Ref<Object>(_visit)] {
        if (visit) {
            _currentActionState = None;
            LetterArea->SetInteractable(true);
        }
    });
}

void GameScreenView::Run(Task<> flow, std::source_location startedAt) {
    WrapErrors(IgnoringCancellation(std::move(flow)), startedAt);
}

Task<> GameScreenView::Pause(float seconds) {
    return Step(DelaySeconds(seconds));
}

void GameScreenView::AdoptMatch(MatchPtr match) {
    _match = std::move(match);
    _matchGameState = ServiceLocator::ZorbickGameManager->GetGameState(_match);
}

// Every answer of the service makes a new record.
void GameScreenView::RefreshMatch() {
    const MatchPtr current = ServiceLocator::ZorbickGameManager->GetMatch(_match->UniqueId);
    AdoptMatch(current ? current : _match);
}

const game::MatchGameState* GameScreenView::BoardGameState() const {
    return _matchGameState ? &*_matchGameState : nullptr;
}

const game::PlayerTurnState* GameScreenView::TurnState() const {
    return _match ? FindOrNull(GameState::Player->Record().player_turn_states(), _match->UniqueId) : nullptr;
}

const game::ZorbickFtueMatchTuning* GameScreenView::FtueMatchTuning() const {
    return _matchGameState ? GetFtueMatchTuning(*_matchGameState) : nullptr;
}

const game::ZorbickBoardComponent& GameScreenView::BoardComponent() const {
    return _matchGameState ? GetBoardComponent(_matchGameState->board_etid()) : DefaultBoardComponent();
}

std::string GameScreenView::Locale() const {
    // A day of the daily challenge is played in the language of its letters, whatever the player chose since.
    const std::string own = IsDailyChallenge() ? DailyChallengeLocale()
                            : _matchGameState  ? _matchGameState->locale()
                                               : std::string();
    return own.empty() ? ServiceLocator::Preferences->Locale() : own;
}

bool GameScreenView::IsHighScoreEvent() const {
    return _matchGameState && _matchGameState->high_score_event_id() > 0;
}

bool GameScreenView::IsTotalScoreEvent() const {
    return _matchGameState && _matchGameState->total_score_event_id() > 0;
}

bool GameScreenView::IsTeamHighScoreEvent() const {
    return _matchGameState && _matchGameState->team_high_score_event_id() > 0;
}

bool GameScreenView::IsEventGame() const {
    return IsHighScoreEvent() || IsTotalScoreEvent() || IsTeamHighScoreEvent();
}

bool GameScreenView::IsFtueMatch() const {
    return _matchGameState && _matchGameState->is_ftue_match();
}

bool GameScreenView::IsSoloFtueMatch() const {
    return _matchGameState && IsSoloMatch(*_matchGameState);
}

bool GameScreenView::IsSolo() const {
    return IsSoloFtueMatch() || IsEventGame();
}

bool GameScreenView::IsDuelJourneyMatch() const {
    return _match && _match->IsDuelJourneyMatch();
}

std::string GameScreenView::GetGameMode() const {
    if (!_match) {
        return "daily_challenge";
    }
    return IsHighScoreEvent()       ? "high_score"
           : IsTotalScoreEvent()    ? "total_score"
           : IsTeamHighScoreEvent() ? "team_high_score"
                                    : _match->ModeStatString();
}

int GameScreenView::MyTurnCount() const {
    return IsDailyChallenge() ? static_cast<int>(DailyChallengeEnteredWords().size())
                              : GetNumTurnsForPlayer(_matchGameState.value(), GameState::Player->Id());
}

int GameScreenView::RoundCount() const {
    return IsDailyChallenge() ? static_cast<int>(DailyChallengeSlotLengths().size())
                              : WordSlotCount(_matchGameState.value());
}

int GameScreenView::GetRoundNumber() const {
    return std::min(MyTurnCount() + 1, RoundCount());
}

int GameScreenView::WordSlotLength(int wordIndex) const {
    if (wordIndex >= RoundCount()) {
        return 0;
    }
    return IsDailyChallenge() ? DailyChallengeSlotLengths().at(wordIndex)
                              : glimmer::WordSlotLength(*_matchGameState, wordIndex);
}

bool GameScreenView::IsRoundUntouched() const {
    const game::PlayerTurnState* const turn = TurnState();
    return turn && turn->used_swaps() == 0 && !turn->rolled_by_round().contains(turn->round_index());
}

// The roll opens the rounds of a duel against somebody. The tutorial's matches never teach it, and a solo game has
// nobody to roll against, so their trays are dealt at once and their swap keeps its own name.
bool GameScreenView::RollsItsRounds() const {
    return Variant(ExperimentNames::RollButton) > 0 && !IsSolo() && !IsFtueMatch();
}

bool GameScreenView::IsWaitingForRoll() const {
    return IsRoundUntouched() && RollsItsRounds();
}

int GameScreenView::Variant(std::string_view experiment) {
    return GameState::Player->GetExperimentVariant(experiment);
}

bool GameScreenView::IsHighValueAdReady() {
    return ServiceLocator::Ads && ServiceLocator::Ads->IsHighCPMRewardedAdSlotReady();
}

void GameScreenView::HideMRecAd() {
    if (ServiceLocator::Ads) {
        ServiceLocator::Ads->HideMRecAd();
    }
}

} // namespace glimmer
