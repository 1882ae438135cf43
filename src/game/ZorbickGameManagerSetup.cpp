/*
 * Builds the state that a new match starts from: its locale, letters and board.
 * CreateMatchGameState first fills in the id, the locale and the configured letters and board,
 * then takes one of two branches: a first-time match laid out from its tuning, or a regular one
 * shaped by the set-up steps and the event boards. Both branches write into the same state, and
 * letters are generated at the end only if it still has none.
 */
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "common/ProtoContainers.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "game/MatchSetUpOffers.h"
#include "game/ZorbickGameManager.h"
#include "game/rules/BoardGeneration.h"
#include "game/rules/LetterGeneration.h"
#include "game/rules/MatchTunings.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"

namespace glimmer {
namespace {

/// The last running experiment that has letters of its own wins.
std::string ScriptedLetters(const game::ZorbickFtueMatchLetters& letters) {
    std::string chosen = letters.match_letters();
    // Each accepted offer overwrites the one before, so the order of the calls below is the
    // priority. An empty sequence or a variant of 0 leaves the earlier choice standing.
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
    // A locale without scripted letters leaves them empty here, and CreateMatchGameState then
    // generates them.
    if (const auto* letters = FindOrNull(tuning.letters_by_locale(), state.locale())) {
        state.set_match_letters(ScriptedLetters(*letters));
    }
    // A tuning that names no requirement overrides the lengths unconditionally.
    const bool overridesLengths =
        !tuning.has_use_override_word_lengths() ||
        RequirementManager::CheckRequirement(tuning.use_override_word_lengths(), player, GameTime::Now());
    *state.mutable_board_state() = GenerateFtueBoardState(
        tuning.is_solo(), overridesLengths ? AsWordLengths(tuning.override_word_lengths()) : WordLengths());
}

void LayOutBoard(game::MatchGameState& state, MatchKind kind) {
    for (const EventBoard* event : EventBoards.InOrder()) {
        // The first event that returns true ends the search; the configured board is generated
        // only when all decline.
        if (event->LayOut(state, kind)) {
            return;
        }
    }
    const auto& board = GetBoardComponent(state.board_etid());
    *state.mutable_board_state() = GenerateBoardState(board, ChooseWordLengths(board));
}

void SetUpRegularMatch(game::MatchGameState& state, MatchKind kind) {
    // An event or hard bot flag outweighs IsLevelMatch when both are set.
    state.set_is_level_match(kind.IsLevelMatch && !kind.IsHighScoreEvent && !kind.IsTotalScoreEvent &&
                             !kind.IsHardBotMatch && !kind.IsTeamHighScoreEvent);
    for (const auto* step : MatchSetUpSteps.InOrder()) {
        (*step)(state, kind);
    }
    // Comes after the steps, so the board_etid read here is the one they leave behind.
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
    // A pending first-time match wins over the requested kind, which that branch never looks at.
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
