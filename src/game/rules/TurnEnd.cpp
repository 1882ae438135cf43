#include "base/GameState.h"
#include "commands/economy/ResourceCommands.h"
#include "commands/match/TurnCommands.h"
#include "commands/racemode/RaceModeCommands.h"
#include "common/ProtoContainers.h"
#include "common/Text.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "game/racemode/RaceModeManager.h"
#include "game/rules/Collectables.h"
#include "game/rules/Scoring.h"
#include "game/rules/TurnRules.h"
#include "meta/temple/TempleManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"TurnEnd"};

const game::PlayerTurnState* TurnStateOf(const game::MatchGameState& state) {
    return FindOrNull(GameState::Player->Record().player_turn_states(), state.match_id());
}

std::vector<LetterSlotModifier> CoveredModifiers(const game::MatchGameState& state,
                                                 const game::MatchGameStateTurn& turn) {
    if (turn.skipped_turn()) {
        return {};
    }
    auto modifiers = GetUsedSlotModifiers(state, turn.word_slot_index(), RequireMyPlayer(state));
    modifiers.resize(static_cast<size_t>(Utf16Length(turn.word())), SlotModifier::None);
    return modifiers;
}

bool EarnsTheBonus(const game::MatchGameState& state, const game::MatchGameStateTurn& turn) {
    return turn.round_number() == WordSlotCount(state) && DidZorbick(state, turn.player_id());
}

/// What the turn added to the score: a booking that waited past the day of the turn books the bonus of that day.
int BonusEarnedBy(const game::MatchGameState& state, const game::MatchGameStateTurn& turn) {
    return EarnsTheBonus(state, turn) ? EarnedZorbickBonus(state, turn.player_id()) : 0;
}

game::PlayerCommand CreateTurnEnd(const game::MatchGameState& state, const game::MatchGameStateTurn& turn) {
    const auto covered = [modifiers = CoveredModifiers(state, turn)](LetterSlotModifier modifier) {
        return static_cast<int>(std::ranges::count(modifiers, modifier));
    };
    return MatchPlayerTurnEndCommand::Create({.MatchId = state.match_id(),
                                              .MatchLetters = state.match_letters(),
                                              .DoubleLetterPlayed = covered(SlotModifier::DoubleLetter),
                                              .TripleLetterPlayed = covered(SlotModifier::TripleLetter),
                                              .DoubleWordPlayed = covered(SlotModifier::DoubleWord),
                                              .TripleWordPlayed = covered(SlotModifier::TripleWord),
                                              .TurnScore = turn.score(),
                                              .TurnWord = turn.word(),
                                              .SkipChestProgress = SkipProgressChest(state),
                                              .TurnScoreZorbick = BonusEarnedBy(state, turn),
                                              .IsEventGame = IsEventMatch(state),
                                              .Locale = state.locale()});
}

Task<std::vector<game::PlayerCommandResult>> AwaitEach(std::vector<Task<game::PlayerCommandResult>> commands) {
    std::vector<game::PlayerCommandResult> results;
    results.reserve(commands.size());
    for (const Task<game::PlayerCommandResult>& command : commands) {
        results.push_back(co_await command);
    }
    co_return results;
}

/// The turn state's round index counts the turns that have been booked.
bool AwaitsBooking(const game::MatchGameState& state, const game::MatchGameStateTurn& turn) {
    const auto* turnState = TurnStateOf(state);
    return turn.player_id() == GameState::Player->Id() && turnState && turn.round_number() > turnState->round_index();
}

/// A match resolved meanwhile has no turn record left: its state keeps the index it had rather than starting over.
void CopyLetterIndex(game::MatchGameState& state) {
    if (const auto* turnState = TurnStateOf(state)) {
        GetPlayer(state, RequireMyPlayer(state).player_id())->set_letter_index(turnState->letter_index());
    }
}

} // namespace

Task<game::MatchGameState> EndPlayerTurns(game::MatchGameState state) {
    for (const auto& turn : state.turns()) {
        if (!AwaitsBooking(state, turn)) {
            continue;
        }
        std::vector<game::PlayerCommand> booking;
        booking.push_back(CreateTurnEnd(state, turn));
        const int gems = EarnsTheBonus(state, turn) ? GetZorbickBonusGemsAt(ToDateTime(turn.played_at())) : 0;
        if (gems > 0) {
            booking.push_back(GrantResourceCommand::Create(
                {.ResourceEtid = KnownETs::Coins, .Amount = gems, .Source = "doriz_golden"}));
        }
        // The pickaxes that the word reached go with the turn too, however its booking comes: after the hand-over's
        // answer, or at the next start from the service's copy when a kill took that answer.
        const int pickaxes = PickaxesWonBy(state, turn);
        if (pickaxes > 0) {
            booking.push_back(TempleManager::PickaxesOfAMatch(pickaxes));
        }
        // A turn that pays something beside its own booking is saved at once, so that what the screen and the reports
        // then tell of it is what a kill leaves.
        const bool pays = booking.size() > 1;
        // The race's score grows in the turn's own batch, so that a kill keeps both or neither, and a copy of the
        // player that runs the same commands runs the same race.
        if (!turn.skipped_turn() && ServiceLocator::RaceMode) {
            booking.push_back(RaceModeTurnScoredCommand::Create(
                {.PlayerTurnScore = turn.score(), .ZorbickScore = BonusEarnedBy(state, turn)}));
        }
        const std::vector<game::PlayerCommandResult> booked =
            pays ? co_await EnqueueTogetherAndSave(std::move(booking))
                 : co_await AwaitEach(EnqueueTogether(std::move(booking)));
        if (!booked.front().successful()) {
            // The turn stays unbooked, so the next hand-over or the match end books it; later turns wait behind it.
            Log.Warn("The end of turn {} of match {} was refused", turn.round_number(), state.match_id());
            break;
        }
        if (gems > 0 && booked.at(1).successful()) {
            ZorbickBonusGemsBooked.Raise(state.match_id(), gems);
        }
        if (pickaxes > 0 && booked.at(gems > 0 ? 2 : 1).successful()) {
            TempleManager::LogTempleEarnAxe(pickaxes);
        }
        if (!turn.skipped_turn()) {
            CopyLetterIndex(state);
        }
    }
    co_return state;
}

Task<game::MatchGameState> SubmitTurn(game::MatchGameState state, PlayedWord word, bool logTurnEnd) {
    RecordPlayerTurn(state, word);
    if (logTurnEnd) {
        co_return co_await EndPlayerTurns(std::move(state));
    }
    CopyLetterIndex(state);
    co_return state;
}

Task<game::MatchGameState> SkipTurn(game::MatchGameState state) {
    RecordSkippedTurn(state);
    co_return co_await EndPlayerTurns(std::move(state));
}

} // namespace glimmer
