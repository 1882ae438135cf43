/*
 * Answers questions about a match from its protobuf state alone, apart from the local player's id,
 * which comes from GameState::Player. Player lookups go through FindPlayer, and the Require
 * variants turn its null into an exception. Slot and turn helpers build on the board's slot count,
 * on which the end of the match depends too. IsWellFormed is the check to run on a state before
 * the index-based helpers are used on it. Returned pointers and references point into the state
 * and last only as long as the entries they refer to.
 */
#include "game/rules/MatchState.h"

#include "base/GameState.h"
#include "common/Containers.h"
#include "player/Player.h"

namespace glimmer {
namespace {

// Comparing the match result with `other` flips the search. With players 7 and 9 and playerId 7,
// the first is found when `other` is false; when it is true, 7 is rejected and 9 is found. The
// deduced return type keeps const states const.
template <class Players>
auto* FindPlayer(Players& players, int64_t playerId, bool other) {
    const auto found = std::find_if(players.begin(), players.end(),
                                    [&](const auto& player) { return (player.player_id() == playerId) != other; });
    return found == players.end() ? nullptr : &*found;
}

const game::MatchGamePlayer& Require(const game::MatchGamePlayer* player, const game::MatchGameState& state) {
    if (!player) {
        throw std::out_of_range("A player is missing from match " + state.match_id());
    }
    return *player;
}

// The slot count is the exclusive upper bound, so NoWordSlot is never a slot.
bool HasSlot(const game::MatchGameState& state, int wordSlotIndex) {
    return wordSlotIndex >= 0 && wordSlotIndex < WordSlotCount(state);
}

bool HasBoostersOnBoard(const game::MatchGameState& state, const game::MatchGamePlayer& player) {
    return std::ranges::all_of(player.extra_booster_data().boosters(), [&](const auto& booster) {
        // The slot is checked first, since WordSlotLength throws for an index outside the board. A
        // player without boosters passes.
        return HasSlot(state, booster.word_slot_index()) && booster.letter_slot_index() >= 0 &&
               booster.letter_slot_index() < WordSlotLength(state, booster.word_slot_index());
    });
}

} // namespace

std::string MatchLocaleOrDefault(std::string_view locale) {
    // Only an empty locale is replaced; an unsupported one is returned as it is and left for the
    // caller to deal with.
    return std::string(locale.empty() ? DefaultMatchLocale : locale);
}

const game::MatchGamePlayer* GetPlayer(const game::MatchGameState& state, int64_t playerId, bool other) {
    return FindPlayer(state.players(), playerId, other);
}

game::MatchGamePlayer* GetPlayer(game::MatchGameState& state, int64_t playerId, bool other) {
    return FindPlayer(*state.mutable_players(), playerId, other);
}

const game::MatchGamePlayer* MyPlayer(const game::MatchGameState& state) {
    return GetPlayer(state, GameState::Player->Id());
}

const game::MatchGamePlayer* OpponentPlayer(const game::MatchGameState& state) {
    // Whoever is not the local player counts as the opponent, so this gives the first other player
    // in the list.
    return GetPlayer(state, GameState::Player->Id(), /*other=*/true);
}

const game::MatchGamePlayer& RequireMyPlayer(const game::MatchGameState& state) {
    return Require(MyPlayer(state), state);
}

const game::MatchGamePlayer& RequireOpponentPlayer(const game::MatchGameState& state) {
    return Require(OpponentPlayer(state), state);
}

const game::MatchGameStateTurn* LastTurn(const game::MatchGameState& state) {
    return state.turns().empty() ? nullptr : &*state.turns().rbegin();
}

const game::MatchGameStateTurn* LastPlayerTurn(const game::MatchGameState& state) {
    const auto& turns = state.turns();
    // Turns are stored oldest first, so searching from the back gives the player's newest turn,
    // even when the opponent has moved since.
    const auto found = std::find_if(turns.rbegin(), turns.rend(),
                                    [](const auto& turn) { return turn.player_id() == GameState::Player->Id(); });
    return found == turns.rend() ? nullptr : &*found;
}

int GetNumTurnsForPlayer(const game::MatchGameState& state, int64_t playerId) {
    return static_cast<int>(std::ranges::count(state.turns(), playerId, &game::MatchGameStateTurn::player_id));
}

int WordSlotCount(const game::MatchGameState& state) {
    return state.board_state().word_slots_size();
}

int WordSlotLength(const game::MatchGameState& state, int wordSlotIndex) {
    return At(state.board_state().word_slots(), wordSlotIndex).letter_slots_size();
}

std::vector<LetterSlotModifier> GetUsedSlotModifiers(const game::MatchGameState& state, int wordSlotIndex,
                                                     const game::MatchGamePlayer& player) {
    std::vector<LetterSlotModifier> modifiers;
    for (const int modifier : At(state.board_state().word_slots(), wordSlotIndex).letter_slots()) {
        modifiers.push_back(static_cast<LetterSlotModifier>(modifier));
    }
    for (const auto& booster : player.extra_booster_data().boosters()) {
        if (booster.word_slot_index() == wordSlotIndex) {
            // A booster replaces the square's modifier instead of stacking with it: None,
            // DoubleLetter, None with a TripleWord booster at 1 becomes None, TripleWord, None. Of
            // two boosters on one square the later in the list wins, and one beyond the slot's end
            // throws.
            At(modifiers, booster.letter_slot_index()) = booster.slot_modifier();
        }
    }
    return modifiers;
}

bool IsEventMatch(const game::MatchGameState& state) {
    // The two score events are known by their ids in the state, the duel journey only by its fixed
    // match id.
    return state.high_score_event_id() > 0 || state.total_score_event_id() > 0 ||
           state.match_id() == LocalMatchIds::DuelJourney;
}

bool SkipProgressChest(const game::MatchGameState& state) {
    return IsEventMatch(state);
}

bool IsMatchComplete(const game::MatchGameState& state) {
    // Every turn is counted, whoever took it and whether or not it was skipped: a board of 5 slots
    // is complete at 10 turns.
    return state.turns_size() >= 2 * WordSlotCount(state);
}

// Compares the current scores without checking that the match is over, so in a running match this
// is whoever leads. Throws while either player is missing.
int64_t GetWinningPlayer(const game::MatchGameState& state) {
    const auto& me = RequireMyPlayer(state);
    const auto& opponent = RequireOpponentPlayer(state);
    if (me.score() == opponent.score()) {
        return 0;
    }
    return (me.score() > opponent.score() ? me : opponent).player_id();
}

bool IsWellFormed(const game::MatchGameState& state) {
    const auto isOnBoard = [&](const auto& turn) {
        // A skipped turn has no slot, so its index is not checked.
        return turn.skipped_turn() || HasSlot(state, turn.word_slot_index());
    };
    // A match without slots would count as over, and drawn, before either player had a turn.
    return WordSlotCount(state) > 0 && std::ranges::all_of(state.turns(), isOnBoard) &&
           std::ranges::all_of(state.players(), [&](const auto& player) { return HasBoostersOnBoard(state, player); });
}

} // namespace glimmer
