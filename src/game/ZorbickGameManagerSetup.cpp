#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "commands/account/FlagCommands.h"
#include "common/ExactMath.h"
#include "common/ProtoContainers.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "game/ZorbickGameManager.h"
#include "game/bots/FeatureHardBotManager.h"
#include "game/events/ScoreEventManager.h"
#include "game/rules/BoardGeneration.h"
#include "game/rules/LetterGeneration.h"
#include "game/rules/MatchTunings.h"
#include "game/teamevents/TeamEventManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

/// The last running experiment that has letters of its own wins.
std::string ScriptedLetters(const game::ZorbickFtueMatchLetters& letters) {
    std::string chosen = letters.match_letters();
    const auto offer = [&chosen](std::string_view experiment, const std::string& sequence) {
        if (!sequence.empty() && GameState::Player->GetExperimentVariant(experiment) > 0) {
            chosen = sequence;
        }
    };
    offer(ExperimentNames::FtueForcedVeska, letters.match_letters_experiment_veska_forced());
    offer(ExperimentNames::FtueBoard, letters.match_letters_experiment_ftue_board());
    offer(ExperimentNames::FtueLettersV3, letters.match_letters_experiment_ftue_v3());
    return chosen;
}

void SetUpFtueMatch(game::MatchGameState& state, const game::ZorbickFtueMatchTuning& tuning) {
    const Player& player = *GameState::Player;
    state.set_is_ftue_match(true);
    state.set_ftue_match_index(player.Record().ftue_matches_played());
    if (const auto* letters = FindOrNull(tuning.letters_by_locale(), state.locale())) {
        state.set_match_letters(ScriptedLetters(*letters));
    }
    const bool overridesLengths =
        !tuning.has_use_override_word_lengths() ||
        RequirementManager::CheckRequirement(tuning.use_override_word_lengths(), player, GameTime::Now());
    *state.mutable_board_state() = GenerateFtueBoardState(
        tuning.is_solo(), overridesLengths ? AsWordLengths(tuning.override_word_lengths()) : WordLengths());
}

void AssignHardBot(game::MatchGameState& state) {
    state.set_hard_bot_match_etid(ServiceLocator::FeatureHardBotManager->GetNextHardBotEtid());
    if (state.hard_bot_match_etid() > 0) {
        WrapErrors(
            Enqueue(SetCounterCommand::Create({.Counter = FeatureHardBotManager::Counter_HardBotOffer, .Amount = 1})));
    }
}

/// The running event of the manager's kind, when the match is one of its games.
EventInstancePtr RunningEvent(bool isWanted, const ScoreEventManager* manager) {
    return isWanted && manager ? manager->HasActiveLeaderboard() : nullptr;
}

EventInstancePtr RunningTeamHighScoreEvent(bool isWanted) {
    return isWanted && ServiceLocator::TeamEventManager
               ? ServiceLocator::TeamEventManager->TryGetActiveEvent(EventScopeConfiguration::EventType::TeamEventBest,
                                                                     EventActionType::TeamEventBest)
               : nullptr;
}

void LayOutBoard(game::MatchGameState& state, MatchKind kind) {
    const auto& board = GetBoardComponent(state.board_etid());
    const Player& player = *GameState::Player;
    if (const EventInstancePtr event =
            RunningEvent(kind.IsHighScoreEvent, ServiceLocator::HighScoreEventManager.Get())) {
        state.set_high_score_event_id(event->UniqueId);
        *state.mutable_board_state() = GenerateHighScoreEventBoardState(
            board, player.RequireEntityTemplate(KnownETs::FeatureHighScoreEvent).components().high_score_event(),
            WrapToInt(event->UniqueId));
    } else if (const EventInstancePtr event =
                   RunningEvent(kind.IsTotalScoreEvent, ServiceLocator::TotalScoreEventManager.Get())) {
        state.set_total_score_event_id(event->UniqueId);
        *state.mutable_board_state() = GenerateTotalScoreEventBoardState(
            player.RequireEntityTemplate(KnownETs::FeatureTotalScoreEvent).components().total_score_event(),
            WrapToInt(event->UniqueId));
    } else if (const EventInstancePtr event = RunningTeamHighScoreEvent(kind.IsTeamHighScoreEvent)) {
        state.set_team_high_score_event_id(event->UniqueId);
        *state.mutable_board_state() = GenerateHighScoreEventBoardState(
            board, player.RequireEntityTemplate(KnownETs::FeatureHighScoreEvent).components().high_score_event(),
            WrapToInt(event->UniqueId));
    } else {
        *state.mutable_board_state() = GenerateBoardState(board, ChooseWordLengths(board));
    }
}

void SetUpRegularMatch(game::MatchGameState& state, MatchKind kind) {
    state.set_is_level_match(kind.IsLevelMatch && !kind.IsHighScoreEvent && !kind.IsTotalScoreEvent &&
                             !kind.IsHardBotMatch && !kind.IsTeamHighScoreEvent);
    if (kind.IsHardBotMatch) {
        AssignHardBot(state);
    }
    LayOutBoard(state, kind);
}

} // namespace

game::MatchGameState ZorbickGameManager::CreateMatchGameState(const std::string& matchId, const std::string& locale,
                                                              MatchKind kind) const {
    game::MatchGameState state;
    state.set_match_id(matchId);
    state.set_locale(MatchLocaleOrDefault(locale));
    state.set_match_letters_etid(GetLettersConfig());
    state.set_board_etid(GetBoardConfig());
    if (const auto* ftueTuning = GetNextFtueMatchTuning()) {
        SetUpFtueMatch(state, *ftueTuning);
    } else {
        SetUpRegularMatch(state, kind);
    }
    if (state.match_letters().empty()) {
        state.set_match_letters(GenerateMatchGameLetters(state.match_letters_etid(), state.locale()));
    }
    return state;
}

} // namespace glimmer
