/*
 * Writes boards as text and reads them back, so that tests can set up a duel or compare a
 * generated board as one string. `Describe` and `DuelOn` share one table of signs, and
 * `AddBooster` adds to a player of such a match.
 */
#pragma once

#include "common/Text.h"
#include "content/KnownETs.h"
#include "game/rules/MatchState.h"

// Boards as text: slots parted by blanks, with "." for a plain square, "d" and "t" for double and triple letter, and
// "D" and "T" for double and triple word.
namespace glimmer::test {

// A sign's position is the modifier's numeric value, so "d" stands for 1 and "T" for 4. The order
// must follow `LetterSlotModifier`.
inline constexpr std::string_view ModifierSigns = ".dtDT";
inline constexpr int64_t OpponentId = 99;

inline std::string Describe(const game::MatchGameBoardState& board) {
    std::vector<std::string> slots;
    for (const auto& slot : board.word_slots()) {
        std::string& text = slots.emplace_back();
        for (const int modifier : slot.letter_slots()) {
            text += ModifierSigns.at(static_cast<size_t>(modifier));
        }
    }
    return Join(slots, " ");
}

// The given player comes first and the opponent second. The board may hold only signs from
// `ModifierSigns`.
inline game::MatchGameState DuelOn(std::string_view board, int64_t playerId) {
    game::MatchGameState state;
    state.set_match_id("duel");
    state.set_match_letters("abcdefghijklmnopqrstuvwxyz");
    state.set_board_etid(KnownETs::ZorbickBoardDefault);
    state.add_players()->set_player_id(playerId);
    state.add_players()->set_player_id(OpponentId);
    for (const std::string& text : Split(board, ' ')) {
        auto& slot = *state.mutable_board_state()->add_word_slots();
        for (const char sign : text) {
            slot.add_letter_slots(static_cast<LetterSlotModifier>(ModifierSigns.find(sign)));
        }
    }
    return state;
}

inline void AddBooster(game::MatchGamePlayer& player, int slot, int position, LetterSlotModifier modifier) {
    auto& booster = *player.mutable_extra_booster_data()->add_boosters();
    booster.set_word_slot_index(slot);
    booster.set_letter_slot_index(position);
    booster.set_slot_modifier(modifier);
}

} // namespace glimmer::test
